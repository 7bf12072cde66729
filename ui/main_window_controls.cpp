/*
 * Carries the main window's choices from the stored settings into its controls and back, and works
 * out which controls are open. Loading sets positions, checks and text; showRuleState then derives
 * the enabled states from those checks, so it has to run after a load and again whenever the rule
 * switch changes. Saving reads the checks and field texts, not the enabled states, so a greyed
 * control's choice is still written.
 */
#include "main_window_controls.h"

#include <commctrl.h>

#include <cstdint>
#include <string>
#include <variant>

#include "character_classes.h"
#include "class_controls.h"
#include "dialog_platform.h"
#include "length_fields.h"
#include "stored_rule.h"
#include "stored_text.h"
#include "text_unit.h"
#include "window_text.h"

namespace zelmar {
namespace {

// The spin control holds the position within 1 to 99 and writes it into its field.
void loadLengthPosition(HWND mainWindow, int spinId, std::int32_t stored) {
    const std::int16_t position = lengthPosition(stored);
    SendDlgItemMessageW(mainWindow, spinId, UDM_SETPOS, 0, MAKELPARAM(position, 0));
}

// A field's text as the file keeps it: code page 932, at most room - 1 bytes.
std::string fieldBytes(HWND mainWindow, int id, std::size_t room) {
    // The room must be at least 1: it is unsigned, so 0 would wrap round to a huge limit.
    return encodeStoredText(wholeWindowText<char16_t>(GetDlgItem(mainWindow, id)), room - 1);
}

}  // namespace

bool shownRuleSwitch(const StoredSettings& stored) {
    // The rule is parsed only when the switch is stored as on. A switch stored on beside a refused
    // rule shows as off, and the next save then writes it as off.
    return stored.ruleSwitch.isOn() &&
           std::holds_alternative<SiteRule>(parseStoredRule(stored.ruleText));
}

void loadMainWindowControls(HWND mainWindow, const StoredSettings& stored) {
    loadLengthPosition(mainWindow, IDC_LENGTH_FIRST_SPIN, stored.firstLength);
    loadLengthPosition(mainWindow, IDC_LENGTH_SECOND_SPIN, stored.secondLength);

    if (stored.randomMethod.isOn()) {
        CheckDlgButton(mainWindow, IDC_METHOD_RANDOM, BST_CHECKED);
    } else {
        CheckDlgButton(mainWindow, IDC_METHOD_REARRANGE, BST_CHECKED);
        enableLengthFields(mainWindow, false);
    }

    for (const CharacterClass& c : kCharacterClasses) {
        // A class stored as off is skipped, not unchecked: its button keeps the state it already
        // had.
        if (!stored.classSwitches[c.order].isOn()) {
            continue;
        }
        CheckDlgButton(mainWindow, controlsOf(c).buttonId, BST_CHECKED);
        if (c.order == kFreeClass) {
            EnableWindow(GetDlgItem(mainWindow, IDC_FREE_TEXT), TRUE);
        }
    }

    if (shownRuleSwitch(stored)) {
        CheckDlgButton(mainWindow, IDC_RULE_SWITCH, BST_CHECKED);
    }

    setWindowText<char16_t>(GetDlgItem(mainWindow, IDC_FREE_TEXT),
                            decodeStoredText(stored.freeText));
}

bool saveMainWindowControls(HWND mainWindow, const SettingsStore& settings) {
    bool stored = settings.WriteString(
        schema::kFirstLength, fieldBytes(mainWindow, IDC_LENGTH_FIRST, schema::kLengthTextRoom));
    // Unlike &&, &= evaluates its right side even after an earlier failure, so one failed write
    // does not keep the later keys from being tried.
    stored &= settings.WriteString(
        schema::kSecondLength, fieldBytes(mainWindow, IDC_LENGTH_SECOND, schema::kLengthTextRoom));
    // One button stands for both methods: when random is not checked, the switch is stored as off,
    // which loads as rearrange.
    stored &= settings.WriteString(schema::kMethod,
                                   storedSwitchText(isChecked(mainWindow, IDC_METHOD_RANDOM)));
    for (const CharacterClass& c : kCharacterClasses) {
        stored &=
            settings.WriteString(schema::classSwitch(c),
                                 storedSwitchText(isChecked(mainWindow, controlsOf(c).buttonId)));
    }
    stored &= settings.WriteString(schema::kRuleSwitch,
                                   storedSwitchText(isChecked(mainWindow, IDC_RULE_SWITCH)));
    stored &= settings.WriteString(schema::kFreeText,
                                   fieldBytes(mainWindow, IDC_FREE_TEXT, schema::kFreeTextRoom));
    return stored;
}

void showRuleState(HWND mainWindow) {
    const bool ruleOn = isChecked(mainWindow, IDC_RULE_SWITCH);
    const bool wide = isWideTextPlatform();
    for (const CharacterClass& c : kCharacterClasses) {
        const bool offered = wide || isOfferedOnPath<char>(c);
        EnableWindow(GetDlgItem(mainWindow, controlsOf(c).buttonId), !ruleOn && offered);
    }
    // Derived from the class's check, not from the field's earlier state, so turning the rule off
    // reopens the field exactly when the free class is still checked.
    EnableWindow(GetDlgItem(mainWindow, IDC_FREE_TEXT),
                 !ruleOn && isChecked(mainWindow, IDC_CLASS_FREE));
    EnableWindow(GetDlgItem(mainWindow, IDC_METHOD_RANDOM), !ruleOn);
    EnableWindow(GetDlgItem(mainWindow, IDC_METHOD_REARRANGE), !ruleOn);
    // With rearrange checked, rule on gives true || false and the fields open; rule off gives
    // false || false and they close.
    enableLengthFields(mainWindow, ruleOn || isChecked(mainWindow, IDC_METHOD_RANDOM));
}

}  // namespace zelmar
