#include "text_stream.h"

#include "cp932.h"
#include "secure_wipe.h"
#include "utf8_text.h"

namespace zelmar::cli {
namespace {

constexpr std::size_t kFlushAt = 64 * 1024;
// A UTF-16 unit takes at most three bytes in UTF-8 (a pair of surrogates four), two in code
// page 932.
constexpr std::size_t kMostBytesPerUnit = 3;

// Room for `most` more bytes (or units, to a console) without the buffer moving, which would
// free the old storage unwiped: what waits is written first when the text might not fit.
void makeRoom(TextStream& out, std::size_t most) {
    const auto ensure = [&](auto& buffer) {
        if (buffer.capacity() - buffer.size() < most) {
            flushTextStream(out);
            buffer.reserve(most);
        }
    };
    if (out.console) {
        ensure(out.units);
    } else {
        ensure(out.bytes);
    }
}

void appendUnits(TextStream& out, std::u16string_view text) {
    if (out.console) {
        out.units += text;
    } else if (out.encoding == OutputEncoding::Cp932) {
        appendCp932(out.bytes, text);
    } else {
        appendUtf8(out.bytes, text);
    }
}

void appendLineEnd(TextStream& out) {
    if (out.console) {
        for (const char c : kLineEnd) {
            out.units += static_cast<char16_t>(c);
        }
    } else {
        out.bytes += kLineEnd;
    }
}

void flushWhenFull(TextStream& out) {
    if (out.bytes.size() >= kFlushAt || out.units.size() >= kFlushAt) {
        flushTextStream(out);
    }
}

}  // namespace

TextStream openTextStream(StandardStream stream, OutputEncoding encoding, std::string charset) {
    TextStream out;
    out.stream = stream;
    out.console = isConsole(stream);
    out.encoding = encoding;
    out.charset = std::move(charset);
    if (out.console) {
        out.units.reserve(kFlushAt + 4096);
    } else {
        out.bytes.reserve(kFlushAt + 4096);
    }
    return out;
}

TextStream::~TextStream() {
    dropTextStream(*this);
}

void writeLine(TextStream& out, std::u16string_view line) {
    makeRoom(out, line.size() * kMostBytesPerUnit + kLineEnd.size());
    appendUnits(out, line);
    appendLineEnd(out);
    flushWhenFull(out);
}

void writeText(TextStream& out, std::string_view utf8) {
    // Each byte gives at most one unit or byte, and a line feed a line end.
    makeRoom(out, utf8.size() * kLineEnd.size());
    while (!utf8.empty()) {
        const std::size_t feed = utf8.find('\n');
        const std::string_view part = utf8.substr(0, feed);
        if (!out.console && !out.charset.empty() && out.encoding == OutputEncoding::Utf8) {
            out.bytes += inCharset(part, out.charset);
        } else if (!out.console && out.encoding == OutputEncoding::Utf8) {
            out.bytes += part;
        } else {
            appendUnits(out, utf16FromUtf8(part).value_or(u"?"));
        }
        if (feed == std::string_view::npos) {
            break;
        }
        appendLineEnd(out);
        utf8.remove_prefix(feed + 1);
    }
    flushWhenFull(out);
}

bool flushTextStream(TextStream& out) {
    if (!out.failed) {
        if (!out.bytes.empty() && !writeBytes(out.stream, out.bytes)) {
            out.failed = true;
        }
        if (!out.units.empty() && !writeConsole(out.stream, out.units)) {
            out.failed = true;
        }
    }
    dropTextStream(out);
    return !out.failed;
}

void dropTextStream(TextStream& out) {
    wipeAndClear(out.bytes);
    wipeAndClear(out.units);
}

}  // namespace zelmar::cli
