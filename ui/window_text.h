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

}  // namespace zelmar
