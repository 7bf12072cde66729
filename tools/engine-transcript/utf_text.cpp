/*
 * Converts between UTF-8 and UTF-16 by way of whole code points: those from U+10000 up are split
 * into surrogate pairs in one direction and joined from them in the other. Neither direction
 * reports an error; decoding counts on valid input, and encoding replaces what it cannot express.
 */
#include "utf_text.h"

#include <cstdint>

namespace zelmar::transcript {

std::u16string utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow: 0xE3 is below 0xF0, so two. In
        // valid text a continuation byte never stands in this place.
        const std::size_t extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        std::uint32_t code = extra == 0   ? lead
                             : extra == 1 ? lead & 0x1Fu
                             : extra == 2 ? lead & 0x0Fu
                                          : lead & 0x07u;
        for (std::size_t k = 1; k <= extra && i + k < text.size(); ++k) {
            // Each further byte adds six bits: E3 81 82 goes from 0x3 to 0xC1 to 0x3042.
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        i += extra + 1;
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D give 0xD83D and whose lower ten bits
            // 0x200 give 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

namespace {

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string utf8FromUtf16(std::u16string_view text) {
    std::string out;
    // Three bytes per unit is the most that can be needed, as a pair takes four for its two units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUtf8(out, 0x10000 + ((std::uint32_t{unit} - 0xD800) << 10) +
                                (std::uint32_t{text[i + 1]} - 0xDC00));
            // The low half has been used up with the high one.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace zelmar::transcript
