/*
 * Reads the main window's controls into one plain value, so that gatherRequest can build a request
 * from it without touching windows.
 */
#include "request_gathering.h"

#include "class_controls.h"
#include "dialog_platform.h"
#include "window_text.h"

namespace zelmar {

template <class Unit>
BasicMainWindowValues<Unit> readMainWindowValues(HWND mainWindow) {
    BasicMainWindowValues<Unit> values;
    for (const CharacterClass& c : kCharacterClasses) {
        // The class's own order picks the slot, not its place in the table.
        values.checkedButtons[c.order] = isChecked(mainWindow, controlsOf(c).buttonId);
    }
    values.freeText = wholeWindowText<Unit>(GetDlgItem(mainWindow, IDC_FREE_TEXT));
    // As the user sees them, whatever the system's code page.
    values.lengthTexts = {wholeWindowText<char16_t>(GetDlgItem(mainWindow, IDC_LENGTH_FIRST)),
                          wholeWindowText<char16_t>(GetDlgItem(mainWindow, IDC_LENGTH_SECOND))};
    // With neither method button checked, this gives Random.
    values.method =
        isChecked(mainWindow, IDC_METHOD_REARRANGE) ? Method::Rearrange : Method::Random;
    values.ruleOn = isChecked(mainWindow, IDC_RULE_SWITCH);
    return values;
}

// The template's body is only in this source file, so callers link against these two
// instantiations.
template MainWindowValues readMainWindowValues<char16_t>(HWND);
template ByteMainWindowValues readMainWindowValues<char>(HWND);

}  // namespace zelmar
