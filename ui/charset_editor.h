// The character-set editor (dialog 104): the characters of the eleven fixed classes.
#pragma once

#include <windows.h>

#include "settings_store.h"

namespace zelmar {

// Modal, owned by owner; reads and writes its keys through settings (the main window's path).
void showCharsetEditor(HWND owner, const SettingsStore& settings);

}  // namespace zelmar
