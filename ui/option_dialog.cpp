/*
 * Runs a modal settings dialog whose behaviour comes from a table of functions. Opening reads the
 * settings and hands them to load; OK goes through validate and then save, and closes only if both
 * succeed; Cancel closes without saving. Other command ids go to the table's own handler, if it
 * has one.
 */
#include "option_dialog.h"

#include "dialog_platform.h"

namespace zelmar {
namespace {

// Kept on the dialog window itself (DWLP_USER): no globals, and nested dialogs each see their own.
struct RunningOptionDialog {
    // References suffice because the object lives on the stack of runOptionDialog, which does not
    // return until the modal dialog has ended.
    const OptionDialog& dialog;
    const SettingsStore& settings;
};

const RunningOptionDialog* runningOf(HWND window) {
    return reinterpret_cast<const RunningOptionDialog*>(GetWindowLongPtrW(window, DWLP_USER));
}

void confirm(HWND window, const RunningOptionDialog& running) {
    const OptionDialog& dialog = running.dialog;
    if (dialog.validate != nullptr && !dialog.validate(window)) {
        return;
    }
    // After a failed save the dialog stays open, so the entries are still there for another try or
    // a cancel.
    if (!dialog.save(window, running.settings)) {
        showSaveFailure(window);
        return;
    }
    EndDialog(window, 0);
}

INT_PTR CALLBACK optionDialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Set before load runs, since messages that load causes come back to this procedure and
        // need the pointer.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        const RunningOptionDialog& running = *runningOf(window);
        centreDialog(window);
        running.dialog.load(window, readStoredSettings(running.settings));
        return TRUE;
    }
    // Null for messages that arrive before WM_INITDIALOG, which are left to the dialog manager.
    const RunningOptionDialog* running = runningOf(window);
    if (message != WM_COMMAND || running == nullptr) {
        return FALSE;  // the close box becomes IDCANCEL in the dialog manager
    }
    const int id = LOWORD(wParam);
    switch (id) {
        case IDOK:
            confirm(window, *running);
            return TRUE;
        case IDCANCEL:
            EndDialog(window, 0);
            return TRUE;
        default:
            return running->dialog.command != nullptr &&
                           running->dialog.command(window, running->settings, id)
                       ? TRUE
                       : FALSE;
    }
}

}  // namespace

void runOptionDialog(const OptionDialog& dialog, HWND owner, const SettingsStore& settings) {
    const RunningOptionDialog running{dialog, settings};
    showDialog(dialog.templateId, owner, optionDialogProcedure, reinterpret_cast<LPARAM>(&running));
}

}  // namespace zelmar
