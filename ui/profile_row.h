// The main window's profile row: the list of profiles (with an entry for the current choices,
// which no profile holds), saving the current choices under a name and deleting a profile.
// Choosing a profile makes its choices the current ones, in the settings file's current sections
// and the controls; the list then marks the profile while the current choices differ from it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "settings_store.h"

namespace zelmar {

struct ProfileRow {
    std::vector<std::u16string> names;     // as the list shows them, after its first entry
    std::optional<std::u16string> chosen;  // spelt as the file does
    bool changed = false;                  // the list's mark
};

// Fills the list from the file, with [Setting] Profile chosen when it names a profile.
void openProfileRow(HWND mainWindow, const SettingsStore& settings, ProfileRow& row);

// The list's choice, the marked profile again included, which gives its choices back: a profile's
// choices into the current sections and the controls, and [Setting] Profile. True when the controls
// were loaded (the window then shows what follows from them: the greying, the strength, a stored
// rule that is refused).
bool chooseListedProfile(HWND mainWindow, const SettingsStore& settings, ProfileRow& row);

// The list's notification makes a choice: its selection moved (CBN_SELCHANGE), or it closed on
// the chosen profile while the list marks it (CBN_SELENDOK, which no selection change follows).
bool isProfileChoice(HWND mainWindow, int notification, const ProfileRow& row);

// The save and delete buttons. The window then shows the mark (showProfileChange).
void saveChosenProfile(HWND mainWindow, const SettingsStore& settings, ProfileRow& row);
void deleteChosenProfile(HWND mainWindow, const SettingsStore& settings, ProfileRow& row);

// After any change of the choices, in the controls or the option dialogs: the mark follows.
void showProfileChange(HWND mainWindow, const SettingsStore& settings, ProfileRow& row);

}  // namespace zelmar
