// FormatMessageW's text, in the user's language.
#include <windows.h>

#include "system_error.h"
#include "utf8_text.h"

namespace zelmar::cli {

std::string systemErrorText(std::uint32_t code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&text),
        0, nullptr);
    if (length == 0 || text == nullptr) {
        return "error " + std::to_string(code);
    }
    std::u16string units(reinterpret_cast<const char16_t*>(text), length);
    LocalFree(text);
    // The system's texts end with a line end, and most with a full stop.
    while (!units.empty() &&
           (units.back() == u'\r' || units.back() == u'\n' || units.back() == u' ' ||
            units.back() == u'.' || units.back() == u'。')) {
        units.pop_back();
    }
    return utf8FromUtf16(units);
}

}  // namespace zelmar::cli
