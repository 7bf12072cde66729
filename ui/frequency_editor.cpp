#include "frequency_editor.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "character_classes.h"
#include "dialog_platform.h"
#include "option_dialog_state.h"
#include "resource_ids.h"

namespace zelmar {
namespace {

constexpr int kLowest = 1;
constexpr int kHighest = 5;

HWND trackbarOf(HWND dialog, const CharacterClass& c) {
    return GetDlgItem(dialog, c.trackbarId);
}

void initialise(HWND dialog) {
    centreDialog(dialog);
    for (const CharacterClass& c : kCharacterClasses) {
        const HWND trackbar = trackbarOf(dialog, c);
        SendMessageW(trackbar, TBM_SETRANGEMAX, TRUE, kHighest);
        SendMessageW(trackbar, TBM_SETRANGEMIN, TRUE, kLowest);
        SendMessageW(trackbar, TBM_SETTICFREQ, 1, 0);
    }
    const SettingsStore& settings = settingsOf(dialog);
    for (const CharacterClass& c : kCharacterClasses) {
        // A stored value outside the range shows at the nearer end, as the trackbar would put it.
        const int stored = settings.GetInt(schema::classFrequency(c));
        SendMessageW(trackbarOf(dialog, c), TBM_SETPOS, TRUE,
                     std::clamp(stored, kLowest, kHighest));
    }
    if (!isWideTextPlatform()) {
        for (const CharacterClass& c : kCharacterClasses) {
            if (!c.offeredOnBytePath) {
                EnableWindow(trackbarOf(dialog, c), FALSE);
            }
        }
    }
}

// False when the file did not take every position (all twelve are still tried).
bool save(HWND dialog) {
    const SettingsStore& settings = settingsOf(dialog);
    bool stored = true;
    for (const CharacterClass& c : kCharacterClasses) {
        const LRESULT position = SendMessageW(trackbarOf(dialog, c), TBM_GETPOS, 0, 0);
        stored &= settings.WriteString(schema::classFrequency(c), std::to_string(position));
    }
    return stored;
}

INT_PTR CALLBACK frequencyProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            keepSettings(dialog, lParam);
            initialise(dialog);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    if (save(dialog)) {
                        EndDialog(dialog, 0);
                    } else {
                        showSaveFailure(dialog);
                    }
                    return TRUE;
                case IDCANCEL:
                    EndDialog(dialog, 0);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace

void showFrequencyEditor(HWND owner, const SettingsStore& settings) {
    showOptionDialog(IDD_FREQUENCY, owner, settings, frequencyProcedure);
}

}  // namespace zelmar
