/*
 * Collects text in a TextStream and writes it out once a buffer is full, rather than line by line.
 * The console flag, set at opening, decides which buffer fills: units for a console, encoded bytes
 * for everything else. What remains below the threshold goes out only through flushTextStream, so
 * a caller must end with it and take its result.
 */
#include "text_stream.h"

#include "cp932.h"
#include "utf8_text.h"

namespace zelmar::cli {
namespace {

constexpr std::size_t kFlushAt = 64 * 1024;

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

TextStream openTextStream(StandardStream stream, OutputEncoding encoding) {
    TextStream out;
    out.stream = stream;
    out.console = isConsole(stream);
    out.encoding = encoding;
    out.bytes.reserve(kFlushAt + 4096);
    return out;
}

void writeLine(TextStream& out, std::u16string_view line) {
    appendUnits(out, line);
    appendLineEnd(out);
    flushWhenFull(out);
}

void writeText(TextStream& out, std::string_view utf8) {
    while (!utf8.empty()) {
        const std::size_t feed = utf8.find('\n');
        const std::string_view part = utf8.substr(0, feed);
        // UTF-8 bound for UTF-8 output is copied without a check; on the other routes a part that
        // is not valid UTF-8 becomes a single '?'.
        if (!out.console && out.encoding == OutputEncoding::Utf8) {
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
    // After a failure nothing more is written, yet the buffers are still emptied, so they cannot
    // grow without end.
    if (!out.failed) {
        if (!out.bytes.empty() && !writeBytes(out.stream, out.bytes)) {
            out.failed = true;
        }
        if (!out.units.empty() && !writeConsole(out.stream, out.units)) {
            out.failed = true;
        }
    }
    out.bytes.clear();
    out.units.clear();
    return !out.failed;
}

}  // namespace zelmar::cli
