// The GenerationRequest of one generate command, gathered afresh from the main window's controls
// and the settings file: UTF-16 on the wide-text path, code page 932 bytes on the byte-text path.
#pragma once

#include <windows.h>

#include "generation.h"
#include "settings_store.h"

namespace zelmar {

// settings is the main window's byte-form store; the wide-text path also builds its own
// wide-form store from the current directory.
template <class Unit>
BasicGenerationRequest<Unit> gatherRequest(HWND mainWindow, const SettingsStore& settings);

}  // namespace zelmar
