/*
 * Converts text between UTF-8 and UTF-16 one character at a time. Decoding reads a lead byte,
 * gathers the continuation bytes it calls for and checks the code before appending it, so a single
 * bad sequence discards the whole result. Encoding steps through the UTF-16 by the size of each
 * character and hands its code to a helper that picks the byte length.
 */
#include "utf8_text.h"

#include <cstdint>

#include "utf16_text.h"

namespace zelmar {
namespace {

// Checks neither surrogates nor the upper limit, so the caller must pass a valid code. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void appendCode(std::string& out, std::uint32_t code) {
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

}  // namespace

std::optional<std::u16string> utf16FromUtf8(std::string_view text) {
    // The smallest code of each sequence length, so that an overlong form is refused.
    constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = lead;
        if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            code = lead & 0x07u;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            code = lead & 0x0Fu;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            code = lead & 0x1Fu;
        } else if (lead >= 0x80) {
            return std::nullopt;
        }
        // At least one byte is left here, so the subtraction cannot wrap; the test keeps text[i +
        // k] below within bounds.
        if (text.size() - i <= extra) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return std::nullopt;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        // E0 80 80 decodes to 0, below 0x800, and F4 90 80 80 to 0x110000; both pass the byte
        // checks above and are caught only here.
        if (code < kSmallest[extra] || code > 0x10FFFF || isSurrogate(code)) {
            return std::nullopt;
        }
        i += extra + 1;
        appendUtf16(out, code);
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view text) {
    std::string out;
    // Three bytes a unit is the most needed: a surrogate pair takes four for its two units.
    out.reserve(text.size() * 3);
    appendUtf8(out, text);
    return out;
}

void appendUtf8(std::string& out, std::u16string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf16Character c = utf16CharacterAt(text, at);
        appendCode(out, isSurrogate(c.code) ? 0xFFFD : c.code);
        at += c.size;
    }
}

}  // namespace zelmar
