#include "length_fields.h"

#include <commctrl.h>

#include <algorithm>

#include "random_method.h"

namespace zelmar {
namespace {

struct LengthPair {
    int editId;
    int spinId;
    RECT dialogUnits;  // the edit field, spin arrows included; same units as the template
};

// Either side of the dash (49..57) inside the group box (7..102, 45..77).
constexpr std::array<LengthPair, 2> kLengthPairs{{
    {IDC_LENGTH_FIRST, IDC_LENGTH_FIRST_SPIN, {12, 57, 46, 69}},
    {IDC_LENGTH_SECOND, IDC_LENGTH_SECOND_SPIN, {60, 57, 94, 69}},
}};

constexpr WPARAM digitCount(int value) {
    WPARAM digits = 1;
    for (; value >= 10; value /= 10) {
        ++digits;
    }
    return digits;
}
constexpr WPARAM kLengthDigits = digitCount(kLongestLength);

// Page Up and Page Down move the spin by this much, within its range; the arrow keys by 1.
constexpr int kPageStep = 10;
constexpr UINT_PTR kLengthKeysSubclass = 1;

HMENU controlMenu(int id) {
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

// The step of a key, or 0 for a key left to the control. The spin's arrow keys on its field are
// the spin's own (UDS_ARROWKEYS); with the focus on the spin itself the dialog manager would
// take them to move the focus, so the spin asks for them and they are stepped here.
int keyStep(WPARAM key, bool onSpin) {
    switch (key) {
        case VK_PRIOR:
            return kPageStep;
        case VK_NEXT:
            return -kPageStep;
        case VK_UP:
            return onSpin ? 1 : 0;
        case VK_DOWN:
            return onSpin ? -1 : 0;
        default:
            return 0;
    }
}

// On the field and on its spin; the spin writes the new position into the field.
LRESULT CALLBACK lengthKeysProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR spinData) {
    const auto spin = reinterpret_cast<HWND>(spinData);
    const bool onSpin = window == spin;
    switch (message) {
        case WM_GETDLGCODE:
            if (onSpin) {
                return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTARROWS;
            }
            break;
        case WM_KEYDOWN:
            if (const int step = keyStep(wParam, onSpin); step != 0) {
                const auto position = static_cast<int>(SendMessageW(spin, UDM_GETPOS32, 0, 0));
                SendMessageW(spin, UDM_SETPOS32, 0,
                             std::clamp(position + step, kShortestLength, kLongestLength));
                return 0;
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, lengthKeysProc, kLengthKeysSubclass);
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void createLengthFields(HWND mainWindow, HINSTANCE instance) {
    // Tab order: after the top row of buttons, before the class buttons.
    HWND previous = GetDlgItem(mainWindow, IDC_VERSION_BUTTON);
    for (const LengthPair& pair : kLengthPairs) {
        RECT r = pair.dialogUnits;
        MapDialogRect(mainWindow, &r);
        HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL,
                                    r.left, r.top, r.right - r.left, r.bottom - r.top, mainWindow,
                                    controlMenu(pair.editId), instance, nullptr);
        HWND spin =
            CreateWindowExW(WS_EX_CLIENTEDGE, UPDOWN_CLASSW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | UDS_SETBUDDYINT | UDS_ALIGNRIGHT |
                                UDS_AUTOBUDDY | UDS_ARROWKEYS,
                            0, 0, 0, 0, mainWindow, controlMenu(pair.spinId), instance, nullptr);
        // The dialog's own font, scaled with the template for the window's DPI; the dialog
        // manager replaces it on every control when the DPI changes.
        SendMessageW(edit, WM_SETFONT,
                     static_cast<WPARAM>(SendMessageW(mainWindow, WM_GETFONT, 0, 0)), TRUE);
        // As many digits as the longest length has: a third digit would show cut off in the
        // narrow field while the length used is held at the longest.
        SendMessageW(edit, EM_SETLIMITTEXT, kLengthDigits, 0);
        SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
        SendMessageW(spin, UDM_SETRANGE, 0, MAKELPARAM(kLongestLength, kShortestLength));
        for (HWND keyed : {edit, spin}) {
            SetWindowSubclass(keyed, lengthKeysProc, kLengthKeysSubclass,
                              reinterpret_cast<DWORD_PTR>(spin));
        }
        SetWindowPos(edit, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowPos(spin, edit, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = spin;
    }
}

void enableLengthFields(HWND mainWindow, bool enable) {
    for (int id : kLengthControlIds) {
        EnableWindow(GetDlgItem(mainWindow, id), enable ? TRUE : FALSE);
    }
}

}  // namespace zelmar
