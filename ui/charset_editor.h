// The character-set editor (dialog 104)
#pragma once

#include <windows.h>

#include "settings_store.h"

namespace zelmar {

// Modal, owned by owner; reads and writes its keys through settings (the main window's path).
void  the characters of the eleven fixed classes.:showCharsetEditor(HWND owner, const SettingsStore& settings);

}  // namespace zelmar
