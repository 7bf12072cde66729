// What every dialog of the program shares: centring, the check state of a button and the
// program's message boxes.
#pragma once

#include <windows.h>

#include <string_view>
#include <type_traits>

#include "cp932.h"
#include "window_messages.h"

namespace zelmar {

// Moves the dialog to the middle of the work area of its owner's monitor, repainting, then shows
// it. A dialog without an owner (the main window) goes to the monitor that holds the cursor.
void centreDialog(HWND dialog);

// A modal message box owned by owner with an OK button and the warning icon.
void showWarningBox(HWND owner, std::u16string_view text, std::u16string_view caption);
void showWarningBox(HWND owner, std::string_view text, std::string_view caption);  // code page 932

// An error box: owned by owner, caption "エラー", warning icon, OK; in the form of the text unit
// (UTF-16, or code page 932 bytes for the byte-text platform's A functions).
template <class Unit>
void showErrorBox(HWND owner, std::u16string_view message) {
    if constexpr (std::is_same_v<Unit, char16_t>) {
        showWarningBox(owner, message, inUnits<Unit>(kErrorCaption));
    } else {
        showWarningBox(owner, toCp932(message), inUnits<Unit>(kErrorCaption));
    }
}

// An error box (as showErrorBox) in the platform's text unit.
void showPlatformError(HWND owner, std::u16string_view message);

// A question box, caption 確認, はい/いいえ with いいえ the default, in the platform's text unit:
// true for はい.
bool askYesNo(HWND owner, std::u16string_view question);

// The one message for settings that did not reach the file, owned by owner, in the form of the
// platform (wide text, or code page 932 bytes on the byte-text platform).
void showSaveFailure(HWND owner);

// Shows a modal dialog from the program's template id; a dialog that cannot be created is
// reported by a message box owned by owner. False in that case.
bool showDialog(int id, HWND owner, DLGPROC procedure, LPARAM parameter);

inline bool isChecked(HWND dialog, int buttonId) {
    return IsDlgButtonChecked(dialog, buttonId) == BST_CHECKED;
}

}  // namespace zelmar
