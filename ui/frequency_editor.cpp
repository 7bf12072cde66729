/*
 * Fills the trackbars from the stored settings when the dialog opens and writes their positions
 * back as decimal text on OK. The two functions are plugged into the option dialog runner through
 * the table at the end and keep no state between them but the controls.
 */
#include "frequency_editor.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "character_classes.h"
#include "class_controls.h"
#include "dialog_platform.h"
#include "option_dialog.h"
#include "resource_ids.h"
#include "text_unit.h"

namespace zelmar {
namespace {

constexpr int kLowest = kLowestFrequency;
constexpr int kHighest = kHighestFrequency;

HWND trackbarOf(HWND dialog, const CharacterClass& c) {
    return GetDlgItem(dialog, controlsOf(c).trackbarId);
}

void loadPositions(HWND dialog, const StoredSettings& stored) {
    for (const CharacterClass& c : kCharacterClasses) {
        const HWND trackbar = trackbarOf(dialog, c);
        SendMessageW(trackbar, TBM_SETRANGEMAX, TRUE, kHighest);
        SendMessageW(trackbar, TBM_SETRANGEMIN, TRUE, kLowest);
        SendMessageW(trackbar, TBM_SETTICFREQ, 1, 0);
    }
    // A trackbar limits a position to the range it has at that moment, so every range is set
    // before the first position.
    for (const CharacterClass& c : kCharacterClasses) {
        // A stored value outside the range shows at the nearer end, as the trackbar would put it.
        SendMessageW(trackbarOf(dialog, c), TBM_SETPOS, TRUE,
                     std::clamp(stored.classFrequencies[c.order], kLowest, kHighest));
    }
    // A disabled trackbar keeps its loaded position, so saving preserves the frequency of a class
    // this platform does not offer.
    withPlatformTextUnit([&]<class Unit>() {
        for (const CharacterClass& c : kCharacterClasses) {
            if (!isOfferedOnPath<Unit>(c)) {
                EnableWindow(trackbarOf(dialog, c), FALSE);
            }
        }
    });
}

// All twelve, the disabled ones included; a trackbar holds nothing to validate.
bool savePositions(HWND dialog, const SettingsStore& settings) {
    bool stored = true;
    for (const CharacterClass& c : kCharacterClasses) {
        const LRESULT position = SendMessageW(trackbarOf(dialog, c), TBM_GETPOS, 0, 0);
        // With &= a failed write is remembered while the remaining classes are still written.
        stored &= settings.WriteString(schema::classFrequency(c), std::to_string(position));
    }
    return stored;
}

}  // namespace

const OptionDialog kFrequencyEditor{IDD_FREQUENCY, loadPositions, nullptr, savePositions, nullptr};

}  // namespace zelmar
