// The output file of a batch, Zelmarquintos.txt in the current directory: opened once per batch
// and streamed through a fixed buffer, one password and CR LF per line. Written in binary with the
// CR added here, so that the bytes are the same on every platform.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

#include "cp932.h"

namespace zelmar {

inline constexpr std::size_t kOutputBufferSize = 64 * 1024;

struct OutputFile {
    std::FILE* stream = nullptr;
    bool failed = false;
    std::unique_ptr<char[]> buffer;
    std::size_t used = 0;
    const Cp932Table* table = nullptr;

    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Writes out and closes a file left open, without reporting; closeOutputFile is the checked
    // close.
    ~OutputFile();
};

// Adds one line: the password, code page 932 on the wide-text path ('?' for a unit without a
// form), its bytes unchanged on the byte-text path, then CR LF. The first call of a batch opens
// the file, emptying it. False once the file could not be opened or written.
template <class Unit>
bool writePasswordLine(OutputFile& file, std::basic_string_view<Unit> password);

// Writes out the buffer and closes the file; false when that or an earlier write failed.
bool closeOutputFile(OutputFile& file);

}  // namespace zelmar
