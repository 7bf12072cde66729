// The skeleton that the option dialogs share: opened modally from the program's template, centred,
// loaded from the settings file; OK validates and saves and then ends it, while Cancel, Esc and
// the close box end it with nothing written. Each dialog brings only what makes it different.
#pragma once

#include <windows.h>

#include "main_window_ids.h"
#include "settings_store.h"
#include "stored_settings.h"

namespace zelmar {

struct OptionDialog {
    int templateId;
    // Fills the controls from the settings file, read as the dialog opens (after centring).
    void (*load)(HWND dialog, const StoredSettings& stored);
    // Checks the controls before anything is written; false after telling the user why, and the
    // dialog stays open unchanged. Null: nothing to check.
    bool (*validate)(HWND dialog);
    // Writes every key of the dialog; false when the file did not take all of them (all are
    // still tried), and the dialog then reports it and stays open.
    bool (*save)(HWND dialog, const SettingsStore& settings);
    // The dialog's other commands; false for those it leaves to the dialog manager. Null: none.
    bool (*command)(HWND dialog, const SettingsStore& settings, int id);
};

// Shows the dialog modally, owned by owner, over the opener's settings store.
void runOptionDialog(const OptionDialog& dialog, HWND owner, const SettingsStore& settings);

}  // namespace zelmar
