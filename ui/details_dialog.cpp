#include "details_dialog.h"

#include <string>

#include "charset_editor.h"
#include "dialog_platform.h"
#include "frequency_editor.h"
#include "option_dialog_state.h"
#include "option_text.h"
#include "resource_ids.h"
#include "window_text.h"

namespace zelmar {
namespace {

// The pattern passes through a room of 2000 bytes, terminator included, both ways.
constexpr std::size_t kPatternBytes = schema::kFormPatternRoom - 1;
constexpr std::size_t kPatternLimit = 100;

constexpr std::u16string_view kPatternTooLong = u"「形式」が100字を超えています";
constexpr std::u16string_view kPatternEmpty = u"「形式」が空欄になっています";
constexpr std::u16string_view kPatternNotStorable = u"「形式」に保存できない文字が含まれています";

bool isChecked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void enablePatternField(HWND dialog) {
    EnableWindow(GetDlgItem(dialog, IDC_FORM_PATTERN), isChecked(dialog, IDC_FORM_SWITCH));
}

template <class Unit>
void loadPattern(HWND dialog, const SettingsStore& settings) {
    const std::string pattern =
        settings.GetString(schema::kFormPattern, std::string_view(), schema::kFormPatternRoom);
    showStoredText<Unit>(GetDlgItem(dialog, IDC_FORM_PATTERN),
                         wholeCharacterPrefix(pattern, kPatternBytes));
}

void initialise(HWND dialog) {
    centreDialog(dialog);
    const SettingsStore& settings = settingsOf(dialog);
    if (settings.GetInt(schema::kFormSwitch) == 1) {
        CheckDlgButton(dialog, IDC_FORM_SWITCH, BST_CHECKED);
        enablePatternField(dialog);
    }
    if (settings.GetInt(schema::kBatchSwitch) == 1) {
        CheckDlgButton(dialog, IDC_BATCH_SWITCH, BST_CHECKED);
    }
    if (isWideTextPlatform()) {
        loadPattern<char16_t>(dialog, settings);
    } else {
        loadPattern<char>(dialog, settings);
    }
}

// Validates the pattern when the form switch is on, then writes all three keys. False when the
// user was told why nothing, or not everything, was written.
template <class Unit>
bool save(HWND dialog, const SettingsStore& settings) {
    const bool formOn = isChecked(dialog, IDC_FORM_SWITCH);
    const std::basic_string<Unit> pattern =
        wholeWindowText<Unit>(GetDlgItem(dialog, IDC_FORM_PATTERN));
    if (formOn) {
        if (pattern.size() > kPatternLimit) {
            showInputError<Unit>(dialog, kPatternTooLong);
            return false;
        }
        if (pattern.empty()) {
            showInputError<Unit>(dialog, kPatternEmpty);
            return false;
        }
        if (!isStorable(pattern)) {
            showInputError<Unit>(dialog, kPatternNotStorable);
            return false;
        }
    }
    bool stored = settings.WriteString(schema::kFormSwitch, formOn ? "1" : "0");
    stored &=
        settings.WriteString(schema::kBatchSwitch, isChecked(dialog, IDC_BATCH_SWITCH) ? "1" : "0");
    stored &= settings.WriteString(schema::kFormPattern, storedBytes(pattern, kPatternBytes));
    if (!stored) {
        showSaveFailure(dialog);
    }
    return stored;
}

void onOk(HWND dialog) {
    const SettingsStore& settings = settingsOf(dialog);
    const bool saved =
        isWideTextPlatform() ? save<char16_t>(dialog, settings) : save<char>(dialog, settings);
    if (saved) {
        EndDialog(dialog, 0);
    }
}

INT_PTR CALLBACK detailsProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            keepSettings(dialog, lParam);
            initialise(dialog);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    onOk(dialog);
                    return TRUE;
                case IDCANCEL:
                    EndDialog(dialog, 0);
                    return TRUE;
                case IDC_FORM_SWITCH:
                    enablePatternField(dialog);
                    return TRUE;
                case IDC_EDIT_CHARACTERS:
                    showCharsetEditor(dialog, settingsOf(dialog));
                    return TRUE;
                case IDC_EDIT_FREQUENCIES:
                    showFrequencyEditor(dialog, settingsOf(dialog));
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace

void showDetailsDialog(HWND owner, const SettingsStore& settings) {
    showOptionDialog(IDD_DETAILS, owner, settings, detailsProcedure);
}

}  // namespace zelmar
