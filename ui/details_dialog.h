// The details dialog (dialog 103): form switch and pattern, batch switch, and the way into the two
// editors.
#pragma once

#include <windows.h>

#include "settings_store.h"

namespace zelmar {

// Modal, owned by owner; reads and writes its keys through settings (the main window's path).
void showDetailsDialog(HWND owner, const SettingsStore& settings);

}  // namespace zelmar
