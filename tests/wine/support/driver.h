// Drives a Win32 dialog program from a test under Wine, as a user would: starts it in a fresh
// working directory, finds its windows by process and class, reads and changes its controls with
// window messages, answers its message boxes and reads the files it leaves behind.
//
// Waiting: every wait polls every kPollInterval up to kTimeout. On timeout it records a gtest
// failure saying what it waited for and returns an empty result (nullptr, nullopt, false), so a
// test writes ASSERT_TRUE(...) and stops there.
//
// Sending: every message the driver sends waits at most kTimeout for its answer (send()). A
// program that does not answer in time, most often because the message's handler opened a
// message box that the test did not expect, gets a failure naming the message and the caption
// and text of every dialog the program shows; the driver then ends the program, so that the
// test's later steps fail at once instead of each waiting again.
//
// Clicks: click() sends BM_CLICK and returns after the program has handled it; use clickPosted()
// for a click that opens something modal (a dialog, a message box, the shell), since a sent click
// would only return when that closes, and then wait for what it opens.
//
// Nothing happened: after a posted click or key, handledWithoutOwnedDialog() waits until the
// program has handled it (fence()) and then checks that no dialog opened. It never waits for a
// time in the hope that something would have shown by then.
//
// A typical test:
//     const auto dir = driver::freshWorkDir();
//     driver::Program program = driver::launch(dir, {.settings = "[Setting]\r\nHalNum=1\r\n"});
//     ASSERT_TRUE(program);
//     driver::click(program.window, IDC_GENERATE);
//     EXPECT_EQ(driver::text(program.window, IDC_OUTPUT).size(), 8u);
//     EXPECT_EQ(driver::closeAndWait(program), 0u);
#pragma once

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelmar::driver {

inline constexpr std::chrono::milliseconds kPollInterval{5};
inline constexpr std::chrono::milliseconds kTimeout{5000};

// --- Text ---------------------------------------------------------------------------------------

// Code page 932 whatever the locale; a character without a code page 932 form becomes '?'.
std::string toCp932(std::u16string_view text);
std::u16string fromCp932(std::string_view bytes);
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

// --- Files --------------------------------------------------------------------------------------

inline constexpr char16_t kSettingsFile[] = u"Zelmarquintos.ini";
inline constexpr char16_t kOutputFile[] = u"Zelmarquintos.txt";

// A new, empty directory for the running test, named after it (<suite>.<test>) under the build
// tree's wine-work folder (with .cp<n> after it on a system code page other than 932), or under
// root when given; a directory left by an earlier run is removed first. Kept afterwards for
// inspection.
std::filesystem::path freshWorkDir(const std::filesystem::path& root = {});

bool writeFile(const std::filesystem::path& file, std::string_view bytes);
std::optional<std::string> readFile(const std::filesystem::path& file);  // nullopt when absent

// Zelmarquintos.ini in dir: written from UTF-8 text as code page 932, or as the given bytes.
bool writeSettings(const std::filesystem::path& dir, std::string_view utf8Text);
bool writeSettingsBytes(const std::filesystem::path& dir, std::string_view bytes);
std::optional<std::string> readSettingsBytes(const std::filesystem::path& dir);
// The same file decoded from code page 932 to UTF-8, for readable comparisons.
std::optional<std::string> readSettings(const std::filesystem::path& dir);

// --- The shell ----------------------------------------------------------------------------------

// The prefix opens .txt files with the shell recorder, which appends one entry per request to
// shell-open.log in the opened file's directory.
struct ShellOpen {
    std::u16string file;              // the path the recorder was given, as given
    std::u16string workingDirectory;  // the recorder's current directory
};
std::vector<ShellOpen> readShellOpens(const std::filesystem::path& dir);
// Waits until at least count entries exist; fails (and returns what there is) otherwise.
std::vector<ShellOpen> waitForShellOpens(const std::filesystem::path& dir, std::size_t count = 1);

// --- Programs -----------------------------------------------------------------------------------

enum class Family {
    NT,     // the prefix's normal Windows version: the wide-text platform
    Win98,  // a copy of the exe named <name>98.exe in the working directory, which the prefix
            // runs as Windows 98 (GetVersionExA reports VER_PLATFORM_WIN32_WINDOWS)
};

// A path of the build machine as the test sees it: under Wine /a/b is Z:\a\b (drive Z: is the
// root); a Windows path stays as it is.
std::filesystem::path fromHostPath(std::string_view hostPath);

// Zelmarquintos.exe of this build (or the ZELMAR_PROGRAM environment variable when set).
std::filesystem::path programPath();
// The test build of the program, ZelmarquintosTestSource.exe, whose random source the
// environment chooses (tests/wine/support/test_source.h); see LaunchOptions::testSource.
std::filesystem::path testSourceProgramPath();

// The exit code of a program that the driver ended: one that a test left running, or one that
// stopped answering.
inline constexpr UINT kEndedByDriver = 99;

// A running program and its main window. Move-only; ends the process on destruction if it still
// runs, so that a failed test leaves nothing behind.
struct Program {
    HANDLE process = nullptr;
    DWORD processId = 0;
    HWND window = nullptr;  // the main window: top-level #32770 of the process with no owner

    Program() = default;
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    explicit operator bool() const { return window != nullptr; }
};

// Every member has a default, so that designated initializers may name only what they change:
// launch(dir, {.family = Family::Win98, .settings = "..."}).
struct LaunchOptions {
    Family family = Family::NT;
    std::filesystem::path exe{};  // empty: programPath()
    // Wait for the main window to become visible and idle. Off for programs that show a message
    // box before their main window is idle; call waitForMainWindow yourself then.
    bool waitForWindow = true;
    // The settings file to start with, as UTF-8 text: written to workDir as code page 932
    // (writeSettings) before the start. Empty: the directory is left as it is.
    std::string_view settings{};
    // Not empty: the test build of the program (unless exe names another) with this random
    // source, given to it as ZELMAR_TEST_SOURCE: "mt19937:<seed>" or "fail:<k>".
    std::string_view testSource{};
};

// Starts the program with workDir as its current directory and, unless told otherwise, waits for
// its main window. The start-up warning of a byte-text platform is a message box owned by the
// main window: find it with waitForOwnedDialog(program.window).
Program launch(const std::filesystem::path& workDir, const LaunchOptions& options = {});
HWND waitForMainWindow(Program& program);

// Posts a close like the close box (WM_SYSCOMMAND SC_CLOSE) and waits for the exit code.
std::optional<DWORD> closeAndWait(Program& program);
std::optional<DWORD> waitForExit(Program& program);
bool isRunning(const Program& program);

// --- Windows and controls -----------------------------------------------------------------------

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

// --- Message boxes ------------------------------------------------------------------------------

inline constexpr int kMessageBoxTextId = 0xFFFF;

enum class BoxIcon { None, Warning, Error, Question, Information, Unknown };

struct MessageBoxInfo {
    std::u16string caption;
    std::u16string text;
    std::vector<int> buttons;  // ids of the visible buttons in id order: IDOK 1, IDYES 6, IDNO 7...
    bool hasIcon = false;      // a visible SS_ICON static holding an icon
};
MessageBoxInfo readMessageBox(HWND box);
// Which standard icon the box shows, told apart by its pixels on screen against the four
// standard icons drawn by this process. Unknown when nothing matches well. Tests share the
// display, so the box is moved to the screen's corner for the capture (one test at a time) and
// then put back where it was.
BoxIcon iconOf(HWND box);
// Presses the button (posted BM_CLICK) and waits for the box to close.
bool answer(HWND box, int buttonId);

// --- Waiting ------------------------------------------------------------------------------------

// Polls the test until it holds or the timeout passes; on timeout records "timed out waiting for
// <what>".
bool waitUntil(const std::function<bool()>& test, std::string_view what,
               std::chrono::milliseconds timeout = kTimeout);

}  // namespace zelmar::driver
