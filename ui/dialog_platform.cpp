/*
 * Places dialogs on the right monitor, opens them and shows the program's message boxes. Centring
 * goes from the owner, or the cursor when there is none, to a monitor, then to its work area and
 * the middle of that. Error and question texts come in as UTF-16 and go out through the wide or
 * the byte form of MessageBox, as the platform's text unit decides.
 */
#include "dialog_platform.h"

#include <string>

#include "text_unit.h"

namespace zelmar {
namespace {

constexpr std::u16string_view kSaveFailedText =
    u"「Zelmarquintos.ini」に設定を保存できませんでした";
constexpr std::u16string_view kDialogFailedText = u"ウィンドウを表示できませんでした";

// The monitor that holds most of the owner; for a window without one, the monitor that a new
// window of the program opens on: the one that holds the cursor, else the primary.
HMONITOR monitorFor(HWND dialog) {
    if (const HWND owner = GetWindow(dialog, GW_OWNER); owner != nullptr) {
        return MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST);
    }
    POINT cursor{};  // the primary monitor holds the origin
    GetCursorPos(&cursor);
    return MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY);
}

RECT workAreaFor(HWND dialog) {
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless cbSize is set beforehand.
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(monitorFor(dialog), &monitor) != FALSE) {
        return monitor.rcWork;
    }
    // The primary monitor's work area stands in when the chosen monitor cannot be queried.
    RECT primary{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &primary, 0);
    return primary;
}

}  // namespace

void centreDialog(HWND dialog) {
    const RECT work = workAreaFor(dialog);
    RECT outer{};
    GetWindowRect(dialog, &outer);
    // Half of what the work area leaves over goes to each side: from -1920 to 0 with a width of
    // 600, x is (-1920 + 0 - 600) / 2 = -1260, leaving 660 on both sides.
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    // Signed division: a work area left of or above the origin still centres correctly.
    const int x = (work.left + work.right - width) / 2;
    const int y = (work.top + work.bottom - height) / 2;
    MoveWindow(dialog, x, y, width, height, TRUE);
    ShowWindow(dialog, SW_SHOW);
}

void showWarningBox(HWND owner, std::u16string_view text, std::u16string_view caption) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    // A view need not end in a null, which MessageBoxW needs, so both texts are copied into
    // strings first.
    const std::u16string textZ(text);
    const std::u16string captionZ(caption);
    MessageBoxW(owner, reinterpret_cast<const wchar_t*>(textZ.c_str()),
                reinterpret_cast<const wchar_t*>(captionZ.c_str()), MB_OK | MB_ICONWARNING);
}

void showWarningBox(HWND owner, std::string_view text, std::string_view caption) {
    const std::string textZ(text);
    const std::string captionZ(caption);
    MessageBoxA(owner, textZ.c_str(), captionZ.c_str(), MB_OK | MB_ICONWARNING);
}

void showPlatformError(HWND owner, std::u16string_view message) {
    withPlatformTextUnit([&]<class Unit>() { showErrorBox<Unit>(owner, message); });
}

bool askYesNo(HWND owner, std::u16string_view question) {
    constexpr UINT kStyle = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
    return withPlatformTextUnit([&]<class Unit>() {
        if constexpr (std::is_same_v<Unit, char16_t>) {
            const std::u16string text(question);
            const std::u16string caption(inUnits<char16_t>(kConfirmCaption));
            // Anything but IDYES counts as no, a box that could not be shown included.
            return MessageBoxW(owner, reinterpret_cast<const wchar_t*>(text.c_str()),
                               reinterpret_cast<const wchar_t*>(caption.c_str()), kStyle) == IDYES;
        } else {
            const std::string text = toCp932(question);
            const std::string caption(inUnits<char>(kConfirmCaption));
            return MessageBoxA(owner, text.c_str(), caption.c_str(), kStyle) == IDYES;
        }
    });
}

void showSaveFailure(HWND owner) {
    showPlatformError(owner, kSaveFailedText);
}

bool showDialog(int id, HWND owner, DLGPROC procedure, LPARAM parameter) {
    // Returns only once the dialog has closed; -1 marks a failed creation, and no other result is
    // passed on to the caller.
    if (DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), owner, procedure,
                        parameter) == -1) {
        showPlatformError(owner, kDialogFailedText);
        return false;
    }
    return true;
}

}  // namespace zelmar
