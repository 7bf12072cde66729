// The option dialogs keep their one piece of state, the opener's settings store, on the dialog
// window itself: no globals, and nested dialogs each see their own.
#pragma once

#include <windows.h>

#include "dialog_platform.h"
#include "settings_store.h"

namespace zelmar {

// Opens template id modally, owned by owner, with settings as the dialog's state.
inline void showOptionDialog(int id, HWND owner, const SettingsStore& settings, DLGPROC procedure) {
    showDialog(id, owner, procedure, reinterpret_cast<LPARAM>(&settings));
}

// At WM_INITDIALOG: keeps the settings store that showOptionDialog passed.
inline void keepSettings(HWND dialog, LPARAM initParam) {
    SetWindowLongPtrW(dialog, DWLP_USER, initParam);
}

inline const SettingsStore& settingsOf(HWND dialog) {
    return *reinterpret_cast<const SettingsStore*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

}  // namespace zelmar
