/*
 * Runs a modal prompt around one RunningNameDialog that lives on the stack of
 * runProfileNameDialog. Its address goes through showDialog to WM_INITDIALOG, which keeps it in
 * DWLP_USER, where the later messages find it. On OK, save does the whole job, and its result both
 * decides whether the dialog ends and becomes the caller's return value.
 */
#include "profile_name_dialog.h"

#include <vector>

#include "dialog_platform.h"
#include "list_entries.h"
#include "main_window_controls.h"
#include "profile_texts.h"
#include "profiles.h"
#include "resource_ids.h"

namespace zelmar {
namespace {

// Kept on the dialog window itself (DWLP_USER).
struct RunningNameDialog {
    HWND mainWindow;
    // Borrowed, like initialName: both must outlive the dialog, which they do while the caller
    // waits in runProfileNameDialog.
    const SettingsStore& settings;
    std::u16string_view initialName;
    std::optional<std::u16string> saved;
};

RunningNameDialog* runningOf(HWND dialog) {
    return reinterpret_cast<RunningNameDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// The name back in the field, selected, for the user to mend.
void refocusName(HWND dialog) {
    const HWND field = GetDlgItem(dialog, IDC_PROFILE_NAME);
    // Sent to the dialog instead of calling SetFocus, so that the dialog manager keeps its default
    // button in step with the focus.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    // Start 0 and end -1 select the whole text, so typing replaces it.
    SendMessageW(field, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

// The current choices as the file holds them once the controls are in it: what the profile
// will read back.
std::optional<std::u16string> save(HWND dialog, const RunningNameDialog& running) {
    const std::u16string name = comboText(GetDlgItem(dialog, IDC_PROFILE_NAME));
    if (const ProfileNameProblem problem = profileNameProblem(name);
        problem != ProfileNameProblem::None) {
        showPlatformError(dialog, profileNameProblemText(problem));
        return std::nullopt;
    }
    // Asked before the first write: a declined overwrite leaves the settings file as it was.
    const std::optional<std::u16string> existing =
        findProfileName(listProfiles(running.settings), name);
    if (existing && !askYesNo(dialog, overwriteProfileQuestion(*existing))) {
        return std::nullopt;
    }
    // Must come before readStoredSettings below, which would otherwise put the choices from before
    // the controls' latest changes into the profile.
    if (!saveMainWindowControls(running.mainWindow, running.settings)) {
        showSaveFailure(dialog);
        return std::nullopt;
    }
    const ProfileSaving saving =
        saveProfile(running.settings, name, readStoredSettings(running.settings));
    if (saving != ProfileSaving::Saved) {
        showPlatformError(dialog, profileSavingText(saving, name));
        return std::nullopt;
    }
    // An overwritten profile keeps the file's spelling of its name, not the one typed.
    return existing.value_or(name);
}

void open(HWND dialog, const RunningNameDialog& running) {
    centreDialog(dialog);
    const HWND field = GetDlgItem(dialog, IDC_PROFILE_NAME);
    for (const std::u16string& name : listProfiles(running.settings)) {
        insertListEntry(field, -1, name);
    }
    setComboText(field, running.initialName);
    refocusName(dialog);
}

INT_PTR CALLBACK nameDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        open(dialog, *runningOf(dialog));
        return FALSE;  // the focus is set
    }
    // Null for messages that come before WM_INITDIALOG, such as WM_SETFONT.
    RunningNameDialog* running = runningOf(dialog);
    if (message != WM_COMMAND || running == nullptr) {
        return FALSE;  // the close box becomes IDCANCEL in the dialog manager
    }
    switch (LOWORD(wParam)) {
        case IDOK:
            // A failed save leaves nullopt here, so a Cancel after it still reports nothing saved.
            running->saved = save(dialog, *running);
            if (running->saved) {
                EndDialog(dialog, IDOK);
            } else {
                refocusName(dialog);
            }
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

std::optional<std::u16string> runProfileNameDialog(HWND mainWindow, const SettingsStore& settings,
                                                   std::u16string_view initialName) {
    RunningNameDialog running{mainWindow, settings, initialName, std::nullopt};
    showDialog(IDD_PROFILE_NAME, mainWindow, nameDialogProcedure,
               reinterpret_cast<LPARAM>(&running));
    return running.saved;
}

}  // namespace zelmar
