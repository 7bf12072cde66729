// Standard output and standard error as text: a Windows console gets UTF-16 through the
// console (WriteConsoleW), everything else bytes in the chosen encoding. Buffered; a line ends
// with the platform's line end. What waits may be passwords: the buffer is wiped as it is
// written or dropped, and never moves while it holds text.
#pragma once

#include <string>
#include <string_view>

#include "options.h"
#include "platform.h"

namespace zelmar::cli {

struct TextStream {
    StandardStream stream = StandardStream::Output;
    bool console = false;
    OutputEncoding encoding = OutputEncoding::Utf8;
    std::string charset;   // of writeText's UTF-8 when not empty and not a console
    std::string bytes;     // waiting to be written, when not a console
    std::u16string units;  // waiting to be written, to a console
    bool failed = false;

    TextStream() = default;
    TextStream(TextStream&&) = default;
    TextStream& operator=(TextStream&&) = delete;
    ~TextStream();  // drops what waits
};

// charset: the iconv name into which writeText converts its UTF-8 (empty: none); a password's
// line is written in the encoding whatever it says.
TextStream openTextStream(StandardStream stream, OutputEncoding encoding, std::string charset = {});

// One password and a line end. On code page 932 a unit without a form becomes '?'; zelmar
// refuses such texts before it generates.
void writeLine(TextStream& out, std::u16string_view line);

// A message or the help: UTF-8 text whose line feeds become line ends.
void writeText(TextStream& out, std::string_view utf8);

// Writes out what waits; false once anything could not be written.
bool flushTextStream(TextStream& out);

// Wipes what waits without writing it.
void dropTextStream(TextStream& out);

}  // namespace zelmar::cli
