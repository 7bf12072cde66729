// Windows and controls: sending to them and waiting for their threads, the dialogs a window owns,
// texts, buttons, keys, the focus, spin controls and trackbars.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelmar::driver {

// The control with this id; records a failure when there is none.
HWND control(HWND dialog, int id);
// Polls for a control that is created after the dialog opens.
HWND waitForControl(HWND dialog, int id);

// Sends the message and waits at most kTimeout for the answer: nullopt without one, after a
// failure that names the message and the dialogs of the window's process (whose program is then
// ended, see above), or that says that the window no longer exists. A null window gives nullopt
// without a failure of its own (control() has reported the missing control).
std::optional<LRESULT> send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Waits until the window's thread has handled everything sent to it and is idle in a message
// loop (a dialog's, or a message box's). Messages posted to it may still wait: see fence().
bool settle(HWND window);

// Waits until the window's thread has handled every message posted to it before this call (to
// any of its windows): clicks and keys posted by the driver, and whatever their handlers did
// without returning to the message loop, such as opening a message box. The fence is a message
// to an edit control, which the thread must have (the window itself, one of its controls, or
// another window of the thread).
bool fence(HWND window);

// Dialogs (message boxes included) owned by owner: visible top-level #32770 windows whose
// GW_OWNER is owner.
std::vector<HWND> ownedDialogs(HWND owner);
HWND waitForOwnedDialog(HWND owner);
// Waits until owner's thread has handled what was posted to it so far, and what that handling
// posted in turn (a key's WM_CHAR), then passes when owner owns no dialog, shown or not yet.
bool handledWithoutOwnedDialog(HWND owner);
bool waitUntilGone(HWND window);

// Text by WM_GETTEXT/WM_SETTEXT: UTF-16, or code page 932 bytes through the A messages.
std::u16string text(HWND window);
std::u16string text(HWND dialog, int id);
std::string textBytes(HWND window);
std::string textBytes(HWND dialog, int id);
bool setText(HWND window, std::u16string_view value);
bool setText(HWND dialog, int id, std::u16string_view value);
bool setTextBytes(HWND window, std::string_view value);
bool setTextBytes(HWND dialog, int id, std::string_view value);
// Types the text as WM_CHAR messages, so that the control's own input filter applies, and waits
// until they have been handled.
bool typeText(HWND window, std::u16string_view value);
// Polls until the window's text satisfies the test; returns the last text read.
std::optional<std::u16string> waitForText(HWND window,
                                          const std::function<bool(std::u16string_view)>& test,
                                          std::string_view what);
std::optional<std::u16string> waitForText(HWND window, std::u16string_view expected);

// Buttons. click() returns whether the program answered (see Sending above).
bool click(HWND button);
bool click(HWND dialog, int id);
void clickPosted(HWND button);
void clickPosted(HWND dialog, int id);
bool isChecked(HWND button);
bool isChecked(HWND dialog, int id);
bool isEnabled(HWND window);
bool isEnabled(HWND dialog, int id);

// Keys as a user presses them: moves the focus to the control (WM_NEXTDLGCTL), then posts the
// key down and up to it. The dialog manager maps Enter to the default button (or to the focused
// push button) and Escape to id 2.
void pressKey(HWND dialog, HWND focus, UINT virtualKey);
void pressEnter(HWND dialog, int focusId);
void pressEscape(HWND dialog, int focusId);

// The control with the keyboard focus in the window's thread, or nullptr when none shows within
// a second. Tests in parallel share one display and a thread whose window is not in the
// foreground may report no focus, so the window is brought to the foreground first; the dialog
// manager then gives the focus back to the control that had it.
HWND focusedControl(HWND window);

// Close box: posts WM_SYSCOMMAND SC_CLOSE.
void closeWindow(HWND window);

// Spin controls (UDM_GETPOS32/UDM_SETPOS32) and trackbars (TBM_GETPOS/TBM_SETPOS). The set
// messages do not notify the dialog, as a user's change would.
int spinPosition(HWND spin);
void setSpinPosition(HWND spin, int position);
int trackbarPosition(HWND trackbar);
void setTrackbarPosition(HWND trackbar, int position);
std::pair<int, int> trackbarRange(HWND trackbar);

}  // namespace zelmar::driver
