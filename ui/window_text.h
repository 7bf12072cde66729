// Text of a window or control as UTF-16 units (char16_t, the W functions) or ANSI code page bytes
// (char, the A functions).
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "secure_wipe.h"

namespace zelmar {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 windows");

template <class Unit>
concept TextUnit = std::is_same_v<Unit, char16_t> || std::is_same_v<Unit, char>;

// At most capacity - 1 units, as a read into a buffer of that capacity gives.
template <TextUnit Unit>
std::basic_string<Unit> windowText(HWND window, std::size_t capacity) {
    std::basic_string<Unit> text(capacity, Unit(0));
    int length = 0;
    if (capacity > 0) {
        const int room = static_cast<int>(capacity);
        if constexpr (std::is_same_v<Unit, char16_t>) {
            length = GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), room);
        } else {
            length = GetWindowTextA(window, text.data(), room);
        }
    }
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}

// The whole text, however long. (The byte length may be an overestimate for mixed text; the
// read gives the true length.)
template <TextUnit Unit>
std::basic_string<Unit> wholeWindowText(HWND window) {
    const int length = std::is_same_v<Unit, char16_t> ? GetWindowTextLengthW(window)
                                                      : GetWindowTextLengthA(window);
    return windowText<Unit>(window, static_cast<std::size_t>(length > 0 ? length : 0) + 1);
}

// The terminated copy is wiped: the text may be a password.
template <TextUnit Unit>
void setWindowText(HWND window, std::basic_string_view<Unit> text) {
    std::basic_string<Unit> terminated(text);
    if constexpr (std::is_same_v<Unit, char16_t>) {
        SetWindowTextW(window, reinterpret_cast<const wchar_t*>(terminated.c_str()));
    } else {
        SetWindowTextA(window, terminated.c_str());
    }
    wipeAndClear(terminated);
}

}  // namespace zelmar
