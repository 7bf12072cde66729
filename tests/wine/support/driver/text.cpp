/*
 * Both directions run the Windows conversion twice, first without a buffer to learn the size and
 * then into a string of that size. The public functions only choose the code page and the flags.
 */
#include "text.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>

namespace zelmar::driver {
namespace {

std::string convertToBytes(UINT codePage, std::u16string_view text, DWORD flags) {
    // WideCharToMultiByte treats a length of zero as an error, so empty text is answered here.
    if (text.empty()) {
        return {};
    }
    const std::wstring source = toWide(text);
    const int size =
        WideCharToMultiByte(codePage, flags, source.data(), static_cast<int>(source.size()),
                            nullptr, 0, nullptr, nullptr);
    // A failed measuring call gives 0 and so ends in an empty string.
    std::string bytes(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(codePage, flags, source.data(), static_cast<int>(source.size()),
                        bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::u16string convertFromBytes(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                        size);
    return fromWide(text);
}

}  // namespace

std::string toCp932(std::u16string_view text) {
    // Without this flag Windows may pick a similar-looking character instead of the default one.
    return convertToBytes(932, text, WC_NO_BEST_FIT_CHARS);
}
std::u16string fromCp932(std::string_view bytes) {
    return convertFromBytes(932, bytes);
}
std::string toUtf8(std::u16string_view text) {
    return convertToBytes(CP_UTF8, text, 0);
}
std::u16string fromUtf8(std::string_view text) {
    return convertFromBytes(CP_UTF8, text);
}

std::wstring toWide(std::u16string_view text) {
    // Copies unit by unit, which suits the 16-bit wchar_t of Windows; a surrogate pair stays two
    // units.
    return std::wstring(text.begin(), text.end());
}
std::u16string fromWide(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

}  // namespace zelmar::driver
