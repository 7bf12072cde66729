// The GenerationRequest of one generate command, gathered afresh from the main window's controls
// and the settings file: UTF-16 on the wide-text path, code page 932 bytes on the byte-text path.
#pragma once

#include <windows.h>

#include "generation.h"
#include "settings_store.h"

namespace zelmar {

// settings is the main window's store, over the settings path it fixed when it opened.
template <class Unit>
BasicGenerationRequest<Unit> gatherRequest(HWND mainWindow, const SettingsStore& settings);

}  // namespace zelmar
