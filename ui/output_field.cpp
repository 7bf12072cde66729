#include "output_field.h"

#include <commctrl.h>

#include <string>

namespace zelmar {
namespace {

constexpr UINT_PTR kSubclassId = 1;

LRESULT CALLBACK outputFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR) {
    switch (message) {
        case WM_LBUTTONDBLCLK:
            // In place of the word selection; the first click of the two gave the focus.
            SendMessageW(field, EM_SETSEL, 0, -1);
            return 0;
        case WM_NCDESTROY:
            RemoveWindowSubclass(field, outputFieldProc, kSubclassId);
            break;
        default:
            break;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

}  // namespace

void selectWholeOnDoubleClick(HWND field) {
    SetWindowSubclass(field, outputFieldProc, kSubclassId, 0);
}

// The byte forms, on either platform: a code page 932 length counts at least one byte a unit.
void clearOutputField(HWND field) {
    if (const int length = GetWindowTextLengthA(field); length > 0) {
        const std::string blanks(static_cast<std::size_t>(length), ' ');
        SetWindowTextA(field, blanks.c_str());
    }
    SetWindowTextA(field, "");
}

}  // namespace zelmar
