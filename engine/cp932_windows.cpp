// Code page 932 through the Windows converters: best-fit mappings refused, invalid bytes refused.
#include <windows.h>

#include "cp932.h"
#include "utf16_text.h"

namespace zelmar {
namespace {

constexpr UINT kCodePage = 932;

}  // namespace

namespace detail {

// A unit must convert in both directions before its entry is written; otherwise the entry keeps
// size 0. U+3042, for example, becomes the bytes 0x82 0xA0, which decode back to U+3042, so its
// entry gets size 2.
void fillCp932Table(Cp932Table& table) {
    for (std::uint32_t u = 0; u <= 0xFFFF; ++u) {
        const auto unit = static_cast<wchar_t>(u);
        // A surrogate alone has no form: the converter is not asked about one.
        if (isSurrogate(u)) {
            continue;
        }
        // The zero start leaves the second byte 0 for a one-byte form, such as 0x41 for U+0041.
        char bytes[2] = {};
        BOOL usedDefault = FALSE;
        const int size = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &unit, 1, bytes, 2,
                                             nullptr, &usedDefault);
        // A unit without an exact form still converts, to the default character, so usedDefault is
        // what tells it from a real result.
        if (size < 1 || size > 2 || usedDefault) {
            continue;
        }
        wchar_t back = 0;
        if (MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, size, &back, 1) != 1 ||
            back != unit) {
            continue;
        }
        Cp932Code& code = table[u];
        code.size = static_cast<std::uint8_t>(size);
        code.bytes[0] = bytes[0];
        code.bytes[1] = bytes[1];
    }
}

}  // namespace detail

std::optional<std::u16string> fromCp932(std::string_view bytes) {
    // MultiByteToWideChar fails on a length of 0, which the check below would take for invalid
    // bytes.
    if (bytes.empty()) {
        return std::u16string();
    }
    const int inputSize = static_cast<int>(bytes.size());
    // With no output buffer the call only counts the units needed, and returns 0 on invalid bytes.
    const int size =
        MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), inputSize, nullptr, 0);
    if (size <= 0) {
        return std::nullopt;
    }
    std::u16string text(static_cast<std::size_t>(size), u'\0');
    if (MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), inputSize,
                            reinterpret_cast<wchar_t*>(text.data()), size) != size) {
        return std::nullopt;
    }
    return text;
}

std::u16string decodeCp932(std::string_view bytes) {
    const int inputSize = static_cast<int>(bytes.size());
    // Without MB_ERR_INVALID_CHARS, invalid bytes do not stop the conversion. Empty input gives
    // size 0 and so empty text.
    const int size = MultiByteToWideChar(kCodePage, 0, bytes.data(), inputSize, nullptr, 0);
    std::u16string text(static_cast<std::size_t>(size > 0 ? size : 0), u'\0');
    if (size > 0) {
        MultiByteToWideChar(kCodePage, 0, bytes.data(), inputSize,
                            reinterpret_cast<wchar_t*>(text.data()), size);
    }
    return text;
}

}  // namespace zelmar
