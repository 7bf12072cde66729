/*
 * Describes windows for failure messages while the program that owns them may be hung. Text comes
 * from one bounded read with a fallback, and the class and process from the window system. The
 * descriptions nest: the listing of a process describes each of its visible dialogs, and that
 * description reads the caption and the message. Text becomes UTF-8 on the way out, since the
 * messages are byte strings.
 */
#include "window_queries.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <sstream>

#include "message_boxes.h"
#include "text.h"

namespace zelmar::driver {
namespace {

// The window's text for a failure message, without waiting on a thread that may be stuck: a
// short WM_GETTEXT, or else the text that the system keeps for the window (its caption; an edit
// control keeps its text to itself).
std::u16string quickText(HWND window) {
    std::array<char16_t, 512> buffer{};
    DWORD_PTR copied = 0;
    // Zero means that the call failed or timed out, not that the text is empty: the length arrives
    // in copied, so an empty text leaves 0 there without taking the fallback.
    if (SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(),
                            reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG, 500,
                            &copied) == 0) {
        copied = static_cast<DWORD_PTR>(
            std::max(InternalGetWindowText(window, reinterpret_cast<LPWSTR>(buffer.data()),
                                           static_cast<int>(buffer.size())),
                     0));
    }
    // The count excludes the terminating null; the cap of 511 keeps it inside the 512-unit buffer
    // whatever the other process answered.
    return std::u16string(buffer.data(), std::min<std::size_t>(copied, buffer.size() - 1));
}

}  // namespace

std::wstring classNameOf(HWND window) {
    std::array<wchar_t, 64> name{};
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return std::wstring(name.data(), static_cast<std::size_t>(std::max(length, 0)));
}

bool isDialogClass(HWND window) {
    return classNameOf(window) == L"#32770";
}

std::string describe(HWND window) {
    if (window == nullptr) {
        return "(no window)";
    }
    std::ostringstream out;
    out << "window " << window << " (" << toUtf8(fromWide(classNameOf(window))) << " \""
        << toUtf8(quickText(window)) << "\", id " << GetDlgCtrlID(window) << ")";
    return out.str();
}

std::string describeDialog(HWND dialog) {
    std::ostringstream out;
    out << "\"" << toUtf8(quickText(dialog)) << "\"";
    // A dialog without this control is described by its caption alone.
    if (HWND message = GetDlgItem(dialog, kMessageBoxTextId); message != nullptr) {
        out << ": \"" << toUtf8(quickText(message)) << "\"";
    }
    out << " (window " << dialog << ")";
    return out.str();
}

std::string describeDialogsOf(DWORD processId) {
    std::string list;
    forEachTopLevel([&](HWND window) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && isDialogClass(window) && IsWindowVisible(window)) {
            // The leading line break puts even the first dialog below the caller's sentence.
            list += "\n  " + describeDialog(window);
        }
    });
    return list.empty() ? std::string(" none") : list;
}

}  // namespace zelmar::driver
