// Text exchange between the option dialogs' fields and the settings file, which holds code page
// 932 bytes. Every procedure that depends on the platform is templated over the text unit:
// char16_t on the wide-text platform (lengths in UTF-16 units), char on the byte-text platform
// (lengths in code page 932 bytes).
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "stored_text.h"
#include "unusable_characters.h"
#include "window_text.h"

namespace zelmar {

// A field holds a character that code page 932, and so the settings file, has no form for.
inline constexpr std::u16string_view kNotStorableTail = u"に保存できない文字が含まれています";

// What no password may hold (the engine's rule of unusable characters): the tail of the message
// that names the field, or empty text for a text that passes. Spaces alone look like nothing.
template <TextUnit Unit>
std::u16string_view unusableTextTail(std::basic_string_view<Unit> text) {
    if (holdsUnusableCharacter<Unit>(text)) {
        return u"に見えない文字や制御文字が含まれています";
    }
    if (isSpacesOnly<Unit>(text)) {
        return u"が空白だけになっています";
    }
    return {};
}

// Shows stored code page 932 bytes in a field: decoded explicitly on the wide-text platform, so
// that it shows what the settings file holds whatever the system's code page.
template <TextUnit Unit>
void showStoredText(HWND field, std::string_view bytes) {
    if constexpr (std::is_same_v<Unit, char16_t>) {
        setWindowText<char16_t>(field, decodeStoredText(bytes));
    } else {
        setWindowText<char>(field, bytes);
    }
}

// True when the text reaches the settings file unchanged; byte text is code page 932 already.
bool isStorable(std::u16string_view text);
inline bool isStorable(std::string_view) {
    return true;
}

// The text as code page 932 bytes for the settings file, at most maxBytes of whole characters.
inline std::string storedBytes(std::u16string_view text, std::size_t maxBytes) {
    return encodeStoredText(text, maxBytes);
}
inline std::string storedBytes(std::string_view text, std::size_t maxBytes) {
    return std::string(wholeCharacterPrefix(text, maxBytes));
}

// "「label」" followed by tail: how every option dialog names a field in its messages.
std::u16string fieldMessage(std::u16string_view label, std::u16string_view tail);

}  // namespace zelmar
