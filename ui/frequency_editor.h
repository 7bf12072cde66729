// The frequency editor (dialog 105): the twelve class frequencies on trackbars.
#pragma once

#include <windows.h>

#include "settings_store.h"

namespace zelmar {

// Modal, owned by owner; reads and writes its keys through settings (the main window's path).
void showFrequencyEditor(HWND owner, const SettingsStore& settings);

}  // namespace zelmar
