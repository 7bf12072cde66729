// Loading the main window's controls from the settings file and saving them back.
#pragma once

#include <windows.h>

#include "settings_store.h"
#include "stored_settings.h"

namespace zelmar {

// Length positions, method, class switches and the free field's text. Runs after the length
// fields exist.
void loadMainWindowControls(HWND mainWindow, const StoredSettings& stored);

// Number1, Number2, Method, the twelve class switches in class order, then the free text. False
// when the file did not take every key (all are still tried).
bool saveMainWindowControls(HWND mainWindow, const SettingsStore& settings);

}  // namespace zelmar
