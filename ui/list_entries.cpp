/*
 * Moves text between UTF-16 callers and a combo box. Each function lets withPlatformTextUnit pick
 * the text unit: the wide branch passes UTF-16 through, and the byte branch converts to or from
 * code page 932 at this boundary, so callers handle one encoding.
 */
#include "list_entries.h"

#include "cp932.h"
#include "stored_text.h"
#include "text_unit.h"
#include "window_text.h"

namespace zelmar {

void insertListEntry(HWND combo, int index, std::u16string_view text) {
    withPlatformTextUnit([&]<class Unit>() {
        if constexpr (std::is_same_v<Unit, char16_t>) {
            // CB_INSERTSTRING reads up to a terminating null, which a string_view need not have.
            // SendMessage returns after the combo box has handled the message, so this local copy
            // lives long enough.
            const std::u16string terminated(text);
            SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(terminated.c_str()));
        } else {
            const std::string bytes = toCp932(text);
            SendMessageA(combo, CB_INSERTSTRING, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(bytes.c_str()));
        }
    });
}

std::u16string comboText(HWND combo) {
    return withPlatformTextUnit([&]<class Unit>() -> std::u16string {
        if constexpr (std::is_same_v<Unit, char16_t>) {
            return wholeWindowText<char16_t>(combo);
        } else {
            return decodeStoredText(wholeWindowText<char>(combo));
        }
    });
}

void setComboText(HWND combo, std::u16string_view text) {
    withPlatformTextUnit([&]<class Unit>() {
        if constexpr (std::is_same_v<Unit, char16_t>) {
            setWindowText<char16_t>(combo, text);
        } else {
            setWindowText<char>(combo, toCp932(text));
        }
    });
}

}  // namespace zelmar
