// The bottom row's strength: the entropy of the password that a generate command would make
// from what the main window and the settings file choose now, e.g. "強度 52.4 ビット（弱い）",
// or "強度 —" when it would make none.
#pragma once

#include <windows.h>

#include "main_window_ids.h"
#include "settings_store.h"

namespace zelmar {

// Gathers the request as the generate command does, on the platform's text unit, without
// changing anything, and shows its strength.
// A notice in the row ends with it.
void showStrength(HWND mainWindow, const SettingsStore& settings);

// Says in the row, for a few seconds, that the password was copied and in how many seconds the
// clipboard is emptied (0: it is not), e.g. "コピーしました（30秒後に消去）"; the strength comes
// back at the timer, or at the next change.
void showCopyNotice(HWND mainWindow, int clearSeconds);

// A command of the main window that changes what the strength depends on: a class button, a
// method, or the text of a length field or the free field (a settings file change comes by the
// option dialogs' message).
bool changesStrength(int id, int notification);

}  // namespace zelmar
