/*
 * Moves text between windows and strings, with one specialization per text unit. Reads go through
 * windowText, which wholeWindowText calls with a capacity measured from the window.
 */
#include "window_text.h"

namespace zelmar {

// The casts between char16_t and wchar_t buffers below rely on this.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 windows");

template <>
std::u16string windowText<char16_t>(HWND window, std::size_t capacity) {
    std::u16string text(capacity, u'\0');
    // Capacity includes the terminator: 5 yields at most 4 units. Zero skips the call, as there is
    // no room even for that.
    const int length = capacity == 0
                           ? 0
                           : GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()),
                                            static_cast<int>(capacity));
    // Cuts off the unused zeros; an empty window or a failed read gives an empty string.
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}

template <>
std::string windowText<char>(HWND window, std::size_t capacity) {
    std::string text(capacity, '\0');
    const int length =
        capacity == 0 ? 0 : GetWindowTextA(window, text.data(), static_cast<int>(capacity));
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}

template <>
std::u16string wholeWindowText<char16_t>(HWND window) {
    // One more for the terminator: 8 units need a capacity of 9.
    return windowText<char16_t>(window, static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1);
}

template <>
std::string wholeWindowText<char>(HWND window) {
    // The byte length may be an overestimate for mixed text; the read gives the true length.
    return windowText<char>(window, static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1);
}

template <>
void setWindowText<char16_t>(HWND window, std::u16string_view text) {
    // A view need not end in a zero, which SetWindowTextW requires, so the text is copied first.
    const std::u16string terminated(text);
    SetWindowTextW(window, reinterpret_cast<const wchar_t*>(terminated.c_str()));
}

template <>
void setWindowText<char>(HWND window, std::string_view text) {
    const std::string terminated(text);
    SetWindowTextA(window, terminated.c_str());
}

}  // namespace zelmar
