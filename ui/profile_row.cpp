#include "profile_row.h"

#include <commctrl.h>

#include <algorithm>

#include "class_controls.h"
#include "dialog_platform.h"
#include "length_fields.h"
#include "length_limits.h"
#include "list_entries.h"
#include "main_window_controls.h"
#include "profile_name_dialog.h"
#include "profile_texts.h"
#include "profiles.h"
#include "resource_ids.h"
#include "stored_text.h"
#include "window_text.h"

namespace zelmar {
namespace {

HWND listOf(HWND mainWindow) {
    return GetDlgItem(mainWindow, IDC_PROFILE_LIST);
}

int listIndexOf(const ProfileRow& row) {
    if (!row.chosen) {
        return 0;
    }
    const auto at = std::find(row.names.begin(), row.names.end(), *row.chosen);
    return at == row.names.end() ? 0 : static_cast<int>(at - row.names.begin()) + 1;
}

// The list from the file, with the chosen profile (when the file still has it) selected.
void fillList(HWND mainWindow, const SettingsStore& settings, ProfileRow& row) {
    const HWND list = listOf(mainWindow);
    row.names = listProfiles(settings);
    if (row.chosen) {
        row.chosen = findProfileName(row.names, *row.chosen);
    }
    row.changed = false;
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    insertListEntry(list, -1, kUnnamedChoicesEntry);
    for (const std::u16string& name : row.names) {
        insertListEntry(list, -1, name);
    }
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(listIndexOf(row)), 0);
    EnableWindow(GetDlgItem(mainWindow, IDC_PROFILE_DELETE), row.chosen.has_value());
}

void rememberChosen(HWND mainWindow, const SettingsStore& settings, const ProfileRow& row) {
    if (!writeLastChosenProfile(settings, row.chosen.value_or(std::u16string()))) {
        showSaveFailure(mainWindow);
    }
}

// Every control from the value: loadMainWindowControls checks what is on, so all is off first.
void reloadControls(HWND mainWindow, const StoredSettings& stored) {
    for (const CharacterClass& c : kCharacterClasses) {
        CheckDlgButton(mainWindow, controlsOf(c).buttonId, BST_UNCHECKED);
    }
    CheckDlgButton(mainWindow, IDC_METHOD_RANDOM, BST_UNCHECKED);
    CheckDlgButton(mainWindow, IDC_METHOD_REARRANGE, BST_UNCHECKED);
    CheckDlgButton(mainWindow, IDC_RULE_SWITCH, BST_UNCHECKED);
    enableLengthFields(mainWindow, true);
    loadMainWindowControls(mainWindow, stored);
    showRuleState(mainWindow);
}

// What a length shows in its field once loaded: the spin control holds it within its range.
std::int32_t shownLength(std::int32_t stored) {
    return std::clamp<std::int32_t>(lengthPosition(stored), kShortestLength, kLongestLength);
}

// The field's length as the spin control reads it; 0, which no stored length shows, for a field
// that holds no length.
std::int32_t fieldLength(HWND mainWindow, int spinId) {
    BOOL failed = FALSE;
    const auto position = static_cast<std::int32_t>(SendDlgItemMessageW(
        mainWindow, spinId, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
    return failed ? 0 : position;
}

// The choices as the controls would show them: the same value for a profile and for the
// controls loaded from it. Switches as on or off, lengths as their fields show them, the rule
// switch on only with a rule that may be used, and nothing of the window's own state.
StoredSettings comparable(StoredSettings stored) {
    forEachChoiceKey(stored, []<class Field>(const auto&, Field& field) {
        if constexpr (std::same_as<Field, StoredSwitch>) {
            field = StoredSwitch{field.isOn() ? 1 : 0};
        }
    });
    stored.firstLength = shownLength(stored.firstLength);
    stored.secondLength = shownLength(stored.secondLength);
    stored.ruleSwitch = StoredSwitch{shownRuleSwitch(stored) ? 1 : 0};
    stored.refusedTextKeys.clear();
    stored.warningDismissed = {};
    stored.clipboardClearDelay = 0;
    return stored;
}

// The current choices: the option dialogs' in the file, the main window's in its controls.
StoredSettings currentChoices(HWND mainWindow, const SettingsStore& settings) {
    StoredSettings current = comparable(readStoredSettings(settings));
    current.firstLength = fieldLength(mainWindow, IDC_LENGTH_FIRST_SPIN);
    current.secondLength = fieldLength(mainWindow, IDC_LENGTH_SECOND_SPIN);
    const auto switchOf = [&](int id) { return StoredSwitch{isChecked(mainWindow, id) ? 1 : 0}; };
    current.randomMethod = switchOf(IDC_METHOD_RANDOM);
    for (const CharacterClass& c : kCharacterClasses) {
        current.classSwitches[c.order] = switchOf(controlsOf(c).buttonId);
    }
    current.ruleSwitch = switchOf(IDC_RULE_SWITCH);
    current.freeText =
        encodeStoredText(wholeWindowText<char16_t>(GetDlgItem(mainWindow, IDC_FREE_TEXT)),
                         schema::kFreeTextRoom - 1);
    return current;
}

}  // namespace

void openProfileRow(HWND mainWindow, const SettingsStore& settings, ProfileRow& row) {
    row.chosen = lastChosenProfile(settings);
    fillList(mainWindow, settings, row);
    showProfileChange(mainWindow, settings, row);
}

bool isProfileChoice(HWND mainWindow, int notification, const ProfileRow& row) {
    if (notification == CBN_SELCHANGE) {
        return true;
    }
    return notification == CBN_SELENDOK && row.changed &&
           SendMessageW(listOf(mainWindow), CB_GETCURSEL, 0, 0) == listIndexOf(row);
}

bool chooseListedProfile(HWND mainWindow, const SettingsStore& settings, ProfileRow& row) {
    const auto index = static_cast<int>(SendMessageW(listOf(mainWindow), CB_GETCURSEL, 0, 0));
    std::optional<StoredSettings> profile;
    if (index > 0 && index <= static_cast<int>(row.names.size())) {
        row.chosen = row.names[static_cast<std::size_t>(index - 1)];
        profile = readProfile(settings, *row.chosen);
    }
    if (!profile) {
        row.chosen.reset();  // the current choices stay as they are, in no profile
    }
    fillList(mainWindow, settings, row);  // the file may have changed since the list was filled
    rememberChosen(mainWindow, settings, row);
    if (!profile) {
        return false;
    }
    if (!writeChoices(settings, *profile)) {
        showSaveFailure(mainWindow);
    }
    reloadControls(mainWindow, *profile);
    return true;
}

void saveChosenProfile(HWND mainWindow, const SettingsStore& settings, ProfileRow& row) {
    const std::optional<std::u16string> saved =
        runProfileNameDialog(mainWindow, settings, row.chosen.value_or(std::u16string()));
    if (!saved) {
        return;
    }
    row.chosen = *saved;
    fillList(mainWindow, settings, row);
    rememberChosen(mainWindow, settings, row);
}

void deleteChosenProfile(HWND mainWindow, const SettingsStore& settings, ProfileRow& row) {
    if (!row.chosen || !askYesNo(mainWindow, deleteProfileQuestion(*row.chosen))) {
        return;
    }
    if (!deleteProfile(settings, *row.chosen)) {
        showPlatformError(mainWindow, profileNotDeletedText());
        fillList(mainWindow, settings, row);
        return;
    }
    row.chosen.reset();
    fillList(mainWindow, settings, row);
    rememberChosen(mainWindow, settings, row);
}

void showProfileChange(HWND mainWindow, const SettingsStore& settings, ProfileRow& row) {
    if (!row.chosen) {
        return;
    }
    const std::optional<StoredSettings> profile = readProfile(settings, *row.chosen);
    const bool changed = !profile || comparable(*profile) != currentChoices(mainWindow, settings);
    if (changed == row.changed) {
        return;
    }
    row.changed = changed;
    const HWND list = listOf(mainWindow);
    const int index = listIndexOf(row);
    SendMessageW(list, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    insertListEntry(list, index, profileEntryText(*row.chosen, changed));
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

}  // namespace zelmar
