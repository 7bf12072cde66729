// The GenerationRequest of one generate command, gathered afresh from the main window's controls
// and the settings file: UTF-16 on the wide-text path, code page 932 bytes on the byte-text path.
#pragma once

#include <windows.h>

#include "generation.h"
#include "request_building.h"
#include "settings_store.h"

namespace zelmar {

// What the controls hold now: the free field in the path's text unit.
template <class Unit>
BasicMainWindowValues<Unit> readMainWindowValues(HWND mainWindow);

// settings is the main window's store, over the settings path it fixed when it opened; the file
// is read whole for each command.
template <class Unit>
BasicGenerationRequest<Unit> gatherRequest(HWND mainWindow, const SettingsStore& settings) {
    return buildRequest(readMainWindowValues<Unit>(mainWindow), readStoredSettings(settings));
}

}  // namespace zelmar
