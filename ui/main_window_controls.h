// Loading the main window's controls from the settings file and saving them back.
#pragma once

#include <windows.h>

#include "settings_store.h"
#include "stored_settings.h"

namespace zelmar {

// The rule switch as the controls show it: on only for a stored rule that parses.
bool shownRuleSwitch(const StoredSettings& stored);

// Length positions, method, class switches, the rule switch (shownRuleSwitch) and the free
// field's text. Runs after the length fields exist.
void loadMainWindowControls(HWND mainWindow, const StoredSettings& stored);

// Number1, Number2, Method, the twelve class switches in class order, the rule switch, then the
// free text. False when the file did not take every key (all are still tried).
bool saveMainWindowControls(HWND mainWindow, const SettingsStore& settings);

// While the rule switch is on the rule alone decides the characters: the class buttons, the free
// field and the method are greyed, keeping their states, and the length fields, which the rule
// clamps, are open whatever the method. Off, each is as its own switches say, and the class
// buttons of what the platform's text path offers.
void showRuleState(HWND mainWindow);

}  // namespace zelmar
