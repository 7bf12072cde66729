// Text: conversions between the test's UTF-8 and UTF-16 texts and the program's code page 932
// bytes, whatever the system's code page.
#pragma once

#include <string>
#include <string_view>

namespace zelmar::driver {

// Code page 932 whatever the locale; a character without a code page 932 form becomes '?'.
std::string toCp932(std::u16string_view text);
std::u16string fromCp932(std::string_view bytes);
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

// The same UTF-16 units as the wchar_t text of the Windows functions.
std::wstring toWide(std::u16string_view text);
std::u16string fromWide(std::wstring_view text);

}  // namespace zelmar::driver
