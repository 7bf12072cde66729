#include "controls.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <sstream>
#include <thread>

#include "programs.h"
#include "text.h"
#include "waiting.h"
#include "window_queries.h"

namespace zelmar::driver {
namespace {

using Clock = std::chrono::steady_clock;

std::string messageName(UINT message) {
    constexpr std::array<std::pair<UINT, std::string_view>, 15> kNames{{
        {WM_NULL, "WM_NULL"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"},
        {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
        {EM_GETIMESTATUS, "EM_GETIMESTATUS"},
        {EM_SETIMESTATUS, "EM_SETIMESTATUS"},
        {BM_CLICK, "BM_CLICK"},
        {BM_GETCHECK, "BM_GETCHECK"},
        {STM_GETICON, "STM_GETICON"},
        {UDM_GETPOS32, "UDM_GETPOS32"},
        {UDM_SETPOS32, "UDM_SETPOS32"},
        {TBM_GETPOS, "TBM_GETPOS"},
        {TBM_SETPOS, "TBM_SETPOS"},
        {TBM_GETRANGEMIN, "TBM_GETRANGEMIN"},
        {TBM_GETRANGEMAX, "TBM_GETRANGEMAX"},
    }};
    for (const auto& [value, name] : kNames) {
        if (value == message) {
            return std::string(name);
        }
    }
    std::ostringstream out;
    out << "message 0x" << std::hex << message;
    return out.str();
}

// A thread that does not answer is stuck in the handler of this or an earlier message; the
// dialogs it shows tell why. Ending its process turns every later send of the test into an
// immediate failure, where each would otherwise wait out the timeout again.
void reportUnanswered(HWND window, UINT message) {
    if (!IsWindow(window)) {
        ADD_FAILURE() << messageName(message) << " sent to window " << window
                      << ", which no longer exists";
        return;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    ADD_FAILURE() << "no answer within " << kTimeout.count() << " ms to " << messageName(message)
                  << " sent to " << describe(window) << "; the dialogs that process " << processId
                  << " shows:" << describeDialogsOf(processId) << "\nThe driver ends the process.";
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
        process != nullptr) {
        TerminateProcess(process, kEndedByDriver);
        WaitForSingleObject(process, static_cast<DWORD>(kTimeout.count()));
        CloseHandle(process);
    }
}

// Sends through the A or the W form: the A form converts texts to and from code page 932 bytes.
template <class Unit>
std::optional<LRESULT> sendAs(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window == nullptr) {
        return std::nullopt;
    }
    DWORD_PTR result = 0;
    const auto timeout = static_cast<UINT>(kTimeout.count());
    LRESULT answered = 0;
    if constexpr (sizeof(Unit) == 1) {
        answered =
            SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, timeout, &result);
    } else {
        answered =
            SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, timeout, &result);
    }
    if (answered == 0) {
        reportUnanswered(window, message);
        return std::nullopt;
    }
    return static_cast<LRESULT>(result);
}

template <class Unit>
std::basic_string<Unit> readText(HWND window) {
    const std::optional<LRESULT> length = sendAs<char16_t>(window, WM_GETTEXTLENGTH, 0, 0);
    if (!length) {
        return {};
    }
    // The A length may count bytes or characters; twice the characters is room enough.
    const std::size_t room =
        static_cast<std::size_t>(std::max<LRESULT>(*length, 0)) * (sizeof(Unit) == 1 ? 2 : 1) + 1;
    std::basic_string<Unit> buffer(room, Unit{});
    const std::optional<LRESULT> copied =
        sendAs<Unit>(window, WM_GETTEXT, room, reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(
        std::min(static_cast<std::size_t>(std::max<LRESULT>(copied.value_or(0), 0)), room - 1));
    return buffer;
}

template <class Unit>
bool writeText(HWND window, std::basic_string_view<Unit> value) {
    const std::basic_string<Unit> terminated(value);
    return sendAs<Unit>(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(terminated.c_str()))
               .value_or(0) != 0;
}

}  // namespace

HWND control(HWND dialog, int id) {
    HWND found = GetDlgItem(dialog, id);
    if (found == nullptr) {
        ADD_FAILURE() << "no control " << id << " in " << describe(dialog);
    }
    return found;
}

HWND waitForControl(HWND dialog, int id) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            found = GetDlgItem(dialog, id);
            return found != nullptr;
        },
        "control " + std::to_string(id) + " in " + describe(dialog));
    return found;
}

std::optional<LRESULT> send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return sendAs<char16_t>(window, message, wParam, lParam);
}

bool settle(HWND window) {
    if (window == nullptr) {
        ADD_FAILURE() << "settle: no window";
        return false;
    }
    return send(window, WM_NULL).has_value();
}

namespace {

// The fence is a posted EM_SETIMESTATUS that changes an edit control's IME flags, which the test
// reads back with a sent EM_GETIMESTATUS. A sent message alone cannot be a fence: a thread takes
// every message sent to it before any posted one, so a WM_NULL sent after a post may be answered
// while the post still waits. Posted messages, though, are taken in the order they were posted,
// from one queue for all of a thread's windows (the dialog and message box loops take them
// unfiltered). The flags only matter while an IME composes, which never happens here, and they
// are put back at once. (A control's icon would be a purer marker, but Wine never answers a
// WM_GETICON sent from another process.)
HWND fenceControl(HWND window) {
    HWND found = nullptr;
    const auto take = [&](HWND candidate) {
        if (found == nullptr && classNameOf(candidate) == L"Edit") {
            found = candidate;
        }
    };
    take(window);
    forEachChild(window, take);
    if (found == nullptr) {
        // Any window of the thread will do: they share its queue.
        EnumThreadWindows(
            GetWindowThreadProcessId(window, nullptr),
            [](HWND topLevel, LPARAM context) -> BOOL {
                auto& visit = *reinterpret_cast<decltype(take)*>(context);
                visit(topLevel);
                forEachChild(topLevel, visit);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&take));
    }
    return found;
}

}  // namespace

bool fence(HWND window) {
    HWND marked = window != nullptr ? fenceControl(window) : nullptr;
    if (marked == nullptr) {
        ADD_FAILURE() << "fence: the thread of " << describe(window) << " has no edit control";
        return false;
    }
    const std::optional<LRESULT> before = send(marked, EM_GETIMESTATUS, EMSIS_COMPOSITIONSTRING);
    if (!before) {
        return false;
    }
    const LRESULT mark = *before ^ (EIMES_GETCOMPSTRATONCE | EIMES_CANCELCOMPSTRINFOCUS |
                                    EIMES_COMPLETECOMPSTRKILLFOCUS);
    if (!PostMessageW(marked, EM_SETIMESTATUS, EMSIS_COMPOSITIONSTRING, mark)) {
        ADD_FAILURE() << "fence: cannot post to " << describe(marked) << ": error "
                      << GetLastError();
        return false;
    }
    bool answered = true;
    const bool passed = waitUntil(
        [&] {
            const std::optional<LRESULT> status =
                send(marked, EM_GETIMESTATUS, EMSIS_COMPOSITIONSTRING);
            answered = status.has_value();
            return !answered || *status == mark;
        },
        "the messages posted to the thread of " + describe(window) + " to be handled");
    if (!passed || !answered) {
        return false;
    }
    return send(marked, EM_SETIMESTATUS, EMSIS_COMPOSITIONSTRING, *before).has_value();
}

namespace {

std::vector<HWND> dialogsOwnedBy(HWND owner, bool hiddenToo) {
    std::vector<HWND> dialogs;
    forEachTopLevel([&](HWND window) {
        if (GetWindow(window, GW_OWNER) == owner && isDialogClass(window) &&
            (hiddenToo || IsWindowVisible(window))) {
            dialogs.push_back(window);
        }
    });
    return dialogs;
}

}  // namespace

std::vector<HWND> ownedDialogs(HWND owner) {
    return dialogsOwnedBy(owner, false);
}

HWND waitForOwnedDialog(HWND owner) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            const std::vector<HWND> dialogs = ownedDialogs(owner);
            found = dialogs.empty() ? nullptr : dialogs.front();
            return found != nullptr;
        },
        "a dialog or message box owned by " + describe(owner));
    if (found != nullptr && !settle(found)) {
        return nullptr;
    }
    return found;
}

bool handledWithoutOwnedDialog(HWND owner) {
    // Twice: handling a posted key posts more behind the first fence (the message loop's
    // TranslateMessage posts the key's WM_CHAR).
    if (!fence(owner) || !fence(owner)) {
        return false;
    }
    // A dialog's loop shows it only once the queue is empty, so it may take the fence first.
    const std::vector<HWND> dialogs = dialogsOwnedBy(owner, true);
    if (!dialogs.empty()) {
        ADD_FAILURE() << describe(owner) << " unexpectedly owns "
                      << describeDialog(dialogs.front());
        return false;
    }
    return true;
}

bool waitUntilGone(HWND window) {
    return waitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); },
                     describe(window) + " to close");
}

std::u16string text(HWND window) {
    return readText<char16_t>(window);
}
std::u16string text(HWND dialog, int id) {
    return text(control(dialog, id));
}
std::string textBytes(HWND window) {
    return readText<char>(window);
}
std::string textBytes(HWND dialog, int id) {
    return textBytes(control(dialog, id));
}

bool setText(HWND window, std::u16string_view value) {
    return writeText(window, value);
}
bool setText(HWND dialog, int id, std::u16string_view value) {
    return setText(control(dialog, id), value);
}
bool setTextBytes(HWND window, std::string_view value) {
    return writeText(window, value);
}
bool setTextBytes(HWND dialog, int id, std::string_view value) {
    return setTextBytes(control(dialog, id), value);
}

bool typeText(HWND window, std::u16string_view value) {
    if (window == nullptr) {
        return false;
    }
    for (const char16_t unit : value) {
        PostMessageW(window, WM_CHAR, unit, 1);
    }
    return fence(window);
}

std::optional<std::u16string> waitForText(HWND window,
                                          const std::function<bool(std::u16string_view)>& test,
                                          std::string_view what) {
    std::u16string last;
    const bool found = waitUntil(
        [&] {
            last = text(window);
            return test(last);
        },
        std::string(what) + " in " + describe(window));
    if (!found) {
        ADD_FAILURE() << "last text: \"" << toUtf8(last) << "\"";
        return std::nullopt;
    }
    return last;
}

std::optional<std::u16string> waitForText(HWND window, std::u16string_view expected) {
    return waitForText(
        window, [&](std::u16string_view current) { return current == expected; },
        "the text \"" + toUtf8(expected) + "\"");
}

bool click(HWND button) {
    return send(button, BM_CLICK).has_value();
}
bool click(HWND dialog, int id) {
    return click(control(dialog, id));
}

void clickPosted(HWND button) {
    if (button != nullptr) {
        PostMessageW(button, BM_CLICK, 0, 0);
    }
}
void clickPosted(HWND dialog, int id) {
    clickPosted(control(dialog, id));
}

bool isChecked(HWND button) {
    return send(button, BM_GETCHECK) == BST_CHECKED;
}
bool isChecked(HWND dialog, int id) {
    return isChecked(control(dialog, id));
}
bool isEnabled(HWND window) {
    return window != nullptr && IsWindowEnabled(window) != 0;
}
bool isEnabled(HWND dialog, int id) {
    return isEnabled(control(dialog, id));
}

void pressKey(HWND dialog, HWND focus, UINT virtualKey) {
    if (focus == nullptr) {
        return;
    }
    const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    const auto down = static_cast<LPARAM>(1u | (scanCode << 16));
    const auto up = static_cast<LPARAM>(down | 0xC0000000u);
    PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
    PostMessageW(focus, WM_KEYDOWN, virtualKey, down);
    PostMessageW(focus, WM_KEYUP, virtualKey, up);
}
void pressEnter(HWND dialog, int focusId) {
    pressKey(dialog, control(dialog, focusId), VK_RETURN);
}
void pressEscape(HWND dialog, int focusId) {
    pressKey(dialog, control(dialog, focusId), VK_ESCAPE);
}

HWND focusedControl(HWND window) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    const auto end = Clock::now() + std::chrono::seconds{1};
    do {
        if (GetForegroundWindow() != window) {
            SetForegroundWindow(window);
            settle(window);
        }
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr) {
            return info.hwndFocus;
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (Clock::now() < end);
    return nullptr;
}

void closeWindow(HWND window) {
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

int spinPosition(HWND spin) {
    return static_cast<int>(send(spin, UDM_GETPOS32).value_or(0));
}
void setSpinPosition(HWND spin, int position) {
    send(spin, UDM_SETPOS32, 0, position);
}
int trackbarPosition(HWND trackbar) {
    return static_cast<int>(send(trackbar, TBM_GETPOS).value_or(0));
}
void setTrackbarPosition(HWND trackbar, int position) {
    send(trackbar, TBM_SETPOS, TRUE, position);
}
std::pair<int, int> trackbarRange(HWND trackbar) {
    return {static_cast<int>(send(trackbar, TBM_GETRANGEMIN).value_or(0)),
            static_cast<int>(send(trackbar, TBM_GETRANGEMAX).value_or(0))};
}

}  // namespace zelmar::driver
