// Text of a window or control as UTF-16 units (char16_t) or ANSI code page bytes (char).
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace zelmar {

// At most capacity - 1 units, as a read into a buffer of that capacity gives.
template <class Unit>
std::basic_string<Unit> windowText(HWND window, std::size_t capacity);

// The whole text, however long.
template <class Unit>
std::basic_string<Unit> wholeWindowText(HWND window);

template <class Unit>
void setWindowText(HWND window, std::basic_string_view<Unit> text);

// Defined for the two text units only (W and A functions).
template <>
std::u16string windowText<char16_t>(HWND window, std::size_t capacity);
template <>
std::string windowText<char>(HWND window, std::size_t capacity);
template <>
std::u16string wholeWindowText<char16_t>(HWND window);
template <>
std::string wholeWindowText<char>(HWND window);
template <>
void setWindowText<char16_t>(HWND window, std::u16string_view text);
template <>
void setWindowText<char>(HWND window, std::string_view text);

}  // namespace zelmar
