#include "main_window.h"

#include <commctrl.h>

#include <cstdio>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

#include "batch_thread.h"
#include "class_controls.h"
#include "clipboard_copy.h"
#include "cp932.h"
#include "details_dialog.h"
#include "dialog_platform.h"
#include "generate.h"
#include "generation.h"
#include "large_batch.h"
#include "length_fields.h"
#include "main_window_controls.h"
#include "main_window_host.h"
#include "main_window_ids.h"
#include "option_dialog.h"
#include "option_text.h"
#include "output_field.h"
#include "profile_row.h"
#include "program_random.h"
#include "refusal.h"
#include "request_gathering.h"
#include "resource_ids.h"
#include "rule_dialog.h"
#include "rule_texts.h"
#include "storable_field.h"
#include "stored_rule.h"
#include "strength_display.h"
#include "text_unit.h"
#include "window_icons.h"
#include "window_messages.h"
#include "window_text.h"

namespace zelmar {
namespace {

// Everything the main window keeps beside its controls, on the window (DWLP_USER).
struct MainWindowState {
    HINSTANCE instance = nullptr;
    ProgramRandom random;  // from the system; the draws a command leaves are dropped at its end
    SettingsStore settings;
    ClipboardCopy copied;
    bool opened = false;              // the opening steps are done: the strength can be shown
    bool savedForSessionEnd = false;  // the session's end wrote the controls already
    BatchThread batch;
    bool generating = false;      // inside the generate command, which takes no other command
    bool closeRequested = false;  // a close that waits for the generate command to end
    ProfileRow profiles;
};

constexpr std::u16string_view kStoppedTitle = u"Zelmarquintos キャンセルしました";

constexpr std::u16string_view kStartupWarningCaption = u"はじめに";
constexpr std::u16string_view kStartupWarningText =
    u"このOSでは全角文字を使用できません\n"
    u"全角文字を使用した場合、文字化けや誤作動の原因となります\n"
    u"\n"
    u"今後このメッセージを表示しないようにしますか？";

// Texts of the settings file that the reading refused (stored_settings.h): named once, as the
// window opens; their defaults stand in until the dialogs save others.
void showRefusedTexts(HWND window, const StoredSettings& stored) {
    if (stored.refusedTextKeys.empty()) {
        return;
    }
    std::u16string message = u"「Zelmarquintos.ini」の";
    for (std::size_t i = 0; i < stored.refusedTextKeys.size(); ++i) {
        message += i == 0 ? u" [" : u"、[";
        message.append(schema::kCharacterSection.begin(), schema::kCharacterSection.end());
        message += u"] ";
        message.append(stored.refusedTextKeys[i].begin(), stored.refusedTextKeys[i].end());
    }
    message += u" に見えない文字や制御文字が含まれているため、既定の値を使います";
    showPlatformError(window, message);
}

// The stored rule, when it is refused: the rule switch turns off, and the message says why.
// Asked as the window opens and before each command under the rule (the file may have been
// changed by hand since); true when the rule may be used.
bool acceptStoredRule(HWND window, const StoredSettings& stored) {
    const SiteRuleOutcome rule = parseStoredRule(stored.ruleText);
    const RuleRefusal* refusal = std::get_if<RuleRefusal>(&rule);
    if (refusal == nullptr) {
        return true;
    }
    CheckDlgButton(window, IDC_RULE_SWITCH, BST_UNCHECKED);
    showRuleState(window);
    std::u16string message = u"「Zelmarquintos.ini」の [";
    message.append(schema::kRuleText.section.begin(), schema::kRuleText.section.end());
    message += u"] ";
    message.append(schema::kRuleText.key.begin(), schema::kRuleText.key.end());
    message += u" のルールは使えないため、ルールをオフにしました\n";
    message += ruleRefusalText(*refusal);
    showRuleError(window, message);
    return false;
}

// A free text that a password must not hold, refused before the command as the engine refuses
// one too long; true when it may go on.
template <class Unit>
bool acceptFreeText(HWND window) {
    if (!isChecked(window, IDC_CLASS_FREE)) {
        return true;
    }
    const std::basic_string<Unit> text = wholeWindowText<Unit>(GetDlgItem(window, IDC_FREE_TEXT));
    const std::u16string_view tail = unusableTextTail<Unit>(std::basic_string_view<Unit>(text));
    if (tail.empty()) {
        return true;
    }
    showErrorBox<Unit>(window, std::u16string(u"フリースペースに入力された文字").append(tail));
    return false;
}

HFONT dialogFont(HWND window) {
    return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

MainWindowState* stateOf(HWND window) {
    return reinterpret_cast<MainWindowState*>(GetWindowLongPtrW(window, DWLP_USER));
}

INT_PTR CALLBACK aboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            centreDialog(dialog);
            return TRUE;
        case WM_COMMAND:
            // OK or Escape (id 2).
            if (LOWORD(wParam) == IDC_ABOUT_OK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, 0);
            }
            return TRUE;
        case WM_CLOSE:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

// Full-width characters cannot be shown by byte-text windows: their buttons are disabled
// (keeping their loaded state, showRuleState) and the user is warned until they answer Yes once.
void prepareBytePlatform(HWND window, const StoredSettings& stored, const SettingsStore& settings) {
    if (stored.warningDismissed.isOn()) {
        return;
    }
    const std::string text = toCp932(kStartupWarningText);
    const std::string caption = toCp932(kStartupWarningCaption);
    if (MessageBoxA(window, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONWARNING) == IDYES &&
        !settings.WriteString(schema::kWarningDismissed, "1")) {
        showSaveFailure(window);
    }
}

void openMainWindow(HWND window, MainWindowState& state) {
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    setWindowIcons(window, state.instance);
    centreDialog(window);
    InitCommonControls();
    createLengthFields(window, state.instance);
    prepareOutputField(GetDlgItem(window, IDC_OUTPUT), dialogFont(window));
    keepFieldStorable(GetDlgItem(window, IDC_FREE_TEXT), kFreeTextLimit);
    state.settings = SettingsStore::forCurrentDirectory();
    const StoredSettings stored = readStoredSettings(state.settings);
    loadMainWindowControls(window, stored);
    showRefusedTexts(window, stored);
    showRuleState(window);  // and the classes that the byte-text path does not offer
    if (!isWideTextPlatform()) {
        prepareBytePlatform(window, stored, state.settings);
    }
    if (stored.ruleSwitch.isOn()) {
        acceptStoredRule(window, stored);
    }
    openProfileRow(window, state.settings, state.profiles);
    state.opened = true;
    showStrength(window, state.settings);
}

// True when a batch was stopped before its end, which makes nothing and says nothing.
template <class Unit>
bool runGeneration(HWND window, MainWindowState& state) {
    if (isChecked(window, IDC_RULE_SWITCH)) {
        if (!acceptStoredRule(window, readStoredSettings(state.settings))) {
            return false;
        }
    } else if (!acceptFreeText<Unit>(window)) {
        return false;
    }
    const BasicGenerationRequest<Unit> request = gatherRequest<Unit>(window, state.settings);
    // An empty password, or a file of empty lines, would look like a success.
    if (nothingToDraw(request)) {
        showWarningBox(window, inUnits<Unit>(kNothingToDrawMessage.text),
                       inUnits<Unit>(kNothingToDrawMessage.caption));
        return false;
    }
    if (!confirmLargeBatch<Unit>(window, request)) {
        return false;
    }
    WindowHost<Unit> host(window);
    ShellBatchOutput output(window, state.batch);
    if (const auto ending = generate(request, state.random, host, output)) {
        host.showOutcome(*ending);
        return false;
    }
    return output.stopped();
}

void saveControls(HWND window, const MainWindowState& state) {
    if (!saveMainWindowControls(window, state.settings)) {
        showSaveFailure(window);
    }
}

// Closing, or the session ending: nothing of the program's stays behind in the output field or
// on the clipboard.
void leave(HWND window, MainWindowState& state) {
    clearOutputField(GetDlgItem(window, IDC_OUTPUT));
    saveControls(window, state);
    clearCopyOnClose(window, state.copied);
}

void closeMainWindow(HWND window, MainWindowState& state) {
    if (!state.savedForSessionEnd) {
        leave(window, state);
    }
    EndDialog(window, 0);
}

// A close during the command stops a batch at once, or one that it has yet to come to, and
// closes when the command has ended.
void requestClose(HWND window, MainWindowState& state) {
    if (!state.generating) {
        closeMainWindow(window, state);
        return;
    }
    state.closeRequested = true;
    state.batch.stopForClosing();
}

void generateCommand(HWND window, MainWindowState& state) {
    const DWORD start = GetTickCount();
    state.generating = true;
    bool stopped = false;
    withPlatformTextUnit([&]<class Unit>() {
        stopped = runGeneration<Unit>(window, state);
        if (stopped) {
            // Not a time, which would read as that of a finished batch.
            if constexpr (std::is_same_v<Unit, char16_t>) {
                setWindowText<char16_t>(window, kStoppedTitle);
            } else {
                setWindowText<char>(window, toCp932(kStoppedTitle));
            }
        }
    });
    state.generating = false;
    if (!stopped) {
        const DWORD elapsed = GetTickCount() - start;
        char title[48];
        std::snprintf(title, sizeof title, "Zelmarquintos %dms", static_cast<int>(elapsed));
        SetWindowTextA(window, title);
    }
    if (state.closeRequested) {
        closeMainWindow(window, state);
    }
}

// Turned on with no rule in the file that parses, the switch opens the rule dialog, and stays
// on only when the dialog stores one.
void ruleSwitched(HWND window, const MainWindowState& state) {
    if (isChecked(window, IDC_RULE_SWITCH) &&
        std::holds_alternative<RuleRefusal>(
            parseStoredRule(readStoredSettings(state.settings).ruleText)) &&
        !runRuleDialog(window, state.settings)) {
        CheckDlgButton(window, IDC_RULE_SWITCH, BST_UNCHECKED);
    }
    showRuleState(window);
    showStrength(window, state.settings);
}

// The rule that the dialog stores is the one to use: the switch turns on.
void editRule(HWND window, const MainWindowState& state) {
    if (runRuleDialog(window, state.settings)) {
        CheckDlgButton(window, IDC_RULE_SWITCH, BST_CHECKED);
    }
    showRuleState(window);
    showStrength(window, state.settings);
}

// A profile's choices, once loaded, show as the stored ones do at the opening.
void profileChosen(HWND window, MainWindowState& state) {
    if (chooseListedProfile(window, state.settings, state.profiles)) {
        const StoredSettings stored = readStoredSettings(state.settings);
        if (stored.ruleSwitch.isOn()) {
            acceptStoredRule(window, stored);
        }
    }
    showStrength(window, state.settings);
}

void command(HWND window, MainWindowState& state, int id) {
    if (state.generating) {
        return;  // a message sent to a control while the window is disabled
    }
    switch (id) {
        case IDC_GENERATE:
            generateCommand(window, state);
            break;
        case IDC_CLASS_FREE:
            EnableWindow(GetDlgItem(window, IDC_FREE_TEXT), isChecked(window, IDC_CLASS_FREE));
            break;
        case IDC_METHOD_RANDOM:
            enableLengthFields(window, true);
            break;
        case IDC_METHOD_REARRANGE:
            enableLengthFields(window, false);
            break;
        case IDC_VERSION_BUTTON:
            showDialog(IDD_ABOUT, window, aboutBoxProc, 0);
            break;
        case IDC_DETAILS_BUTTON:
            runOptionDialog(kDetailsDialog, window, state.settings);
            break;
        case IDC_RULE_SWITCH:
            ruleSwitched(window, state);
            break;
        case IDC_RULE_BUTTON:
            editRule(window, state);
            break;
        case IDC_PROFILE_SAVE:
            saveChosenProfile(window, state.settings, state.profiles);
            break;
        case IDC_PROFILE_DELETE:
            deleteChosenProfile(window, state.settings, state.profiles);
            break;
        case IDC_COPY:
            if (const std::optional<int> clearSeconds =
                    copyPassword(window, state.settings, state.copied)) {
                showCopyNotice(window, *clearSeconds);
            }
            break;
        default:
            break;  // Escape (id 2) included
    }
}

INT_PTR CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        openMainWindow(window, *reinterpret_cast<MainWindowState*>(lParam));
        return TRUE;  // focus on the first tab stop, the output field
    }
    MainWindowState* state = stateOf(window);
    if (state == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_PROFILE_LIST) {
                if (!state->generating &&
                    isProfileChoice(window, HIWORD(wParam), state->profiles)) {
                    profileChosen(window, *state);
                }
                return TRUE;
            }
            command(window, *state, LOWORD(wParam));
            if (state->opened && changesStrength(LOWORD(wParam), HIWORD(wParam))) {
                showStrength(window, state->settings);
            }
            if (state->opened && !state->generating) {
                showProfileChange(window, state->settings, state->profiles);
            }
            return TRUE;
        case kOptionsSavedMessage:
            showStrength(window, state->settings);
            showProfileChange(window, state->settings, state->profiles);
            return TRUE;
        case kBatchEndedMessage:
            state->batch.workerEnded();
            return TRUE;
        case WM_CLOSE:
            requestClose(window, *state);
            return TRUE;
        case WM_SYSCOMMAND:
            // A window disabled for a batch ignores its close box's command.
            if ((wParam & 0xFFF0) == SC_CLOSE && state->generating) {
                requestClose(window, *state);
                return TRUE;
            }
            return FALSE;
        case WM_ENDSESSION:
            // The session ends once this returns, without a close: stop a batch and leave as
            // closing would.
            if (wParam != FALSE && !state->savedForSessionEnd) {
                state->batch.stopForClosing();
                state->batch.waitUntilEnded();
                state->savedForSessionEnd = true;
                leave(window, *state);
            }
            return TRUE;
        case WM_TIMER:
            if (wParam == kClipboardClearTimer) {
                clearCopyOnTimer(window, state->copied);
                return TRUE;
            }
            if (wParam == kStrengthNoticeTimer) {
                showStrength(window, state->settings);
                return TRUE;
            }
            return FALSE;
        case WM_DPICHANGED:
            // FALSE: the dialog manager still rescales the window, its controls and their fonts.
            setWindowIcons(window, state->instance, LOWORD(wParam));
            PostMessageW(window, kDpiChangedAfterMessage, 0, 0);
            return FALSE;
        case kDpiChangedAfterMessage:
            prepareOutputField(GetDlgItem(window, IDC_OUTPUT), dialogFont(window));
            return TRUE;
        case WM_DESTROY:
            destroyWindowIcons(window);
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

bool runMainWindow(HINSTANCE instance) {
    MainWindowState state;
    state.instance = instance;
    return showDialog(IDD_MAIN, nullptr, mainWindowProc, reinterpret_cast<LPARAM>(&state));
}

}  // namespace zelmar
