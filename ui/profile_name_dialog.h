// The profile name dialog (dialog 107): saves the main window's current choices under a name,
// new or that of a profile (which it overwrites after asking).
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "settings_store.h"

namespace zelmar {

// Shows the dialog with the name to begin with. OK writes the main window's controls into the
// current choices and saves every choice under the name; a refused name, an overwrite that is
// not confirmed, or a save that the file does not take is told and keeps the dialog open. The
// profile's name as the file spells it once saved; nullopt for Cancel, Esc or the close box.
std::optional<std::u16string> runProfileNameDialog(HWND mainWindow, const SettingsStore& settings,
                                                   std::u16string_view initialName);

}  // namespace zelmar
