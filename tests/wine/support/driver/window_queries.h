// What the driver's parts ask of any window: its class, the windows around it, and a description
// of it for a failure message. The driver's own; a test has the driver's public calls.
#pragma once

#include <windows.h>

#include <string>

namespace zelmar::driver {

std::wstring classNameOf(HWND window);
bool isDialogClass(HWND window);  // #32770: a dialog or a message box

template <class Visit>
void forEachTopLevel(Visit visit) {
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            (*reinterpret_cast<Visit*>(context))(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&visit));
}

template <class Visit>
void forEachChild(HWND parent, Visit visit) {
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM context) -> BOOL {
            (*reinterpret_cast<Visit*>(context))(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&visit));
}

// "window <handle> (<class> "<text>", id <id>)", read without waiting on a thread that may be
// stuck.
std::string describe(HWND window);
// A dialog as the user sees it: its caption and, for a message box, its text.
std::string describeDialog(HWND dialog);
// The visible dialogs of the process, one a line, or " none".
std::string describeDialogsOf(DWORD processId);

}  // namespace zelmar::driver
