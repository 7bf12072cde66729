// A small dialog program on which the driver proves itself before the real program exists: an
// edit field, a check box, buttons that show a warning box, ask a Yes/No question and ask the
// shell to open a text file, a spin control and a trackbar. Commands 1 and 2 (Enter, Escape)
// write their id into the edit field; the close box ends the program with FIXTURE_EXIT_CODE.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>

#include "fixture_ids.h"

namespace {

void showPlatform(HWND dialog) {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
#ifdef _MSC_VER
#pragma warning(suppress : 4996)  // deprecated, but it is what the programs under test ask
#endif
    GetVersionExA(&version);
    char text[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(version.dwPlatformId));
    SetDlgItemTextA(dialog, IDC_FIXTURE_PLATFORM, text);
}

void command(HWND dialog, int id) {
    switch (id) {
        case IDOK:
            SetDlgItemTextW(dialog, IDC_FIXTURE_EDIT, L"command 1");
            break;
        case IDCANCEL:
            SetDlgItemTextW(dialog, IDC_FIXTURE_EDIT, L"command 2");
            break;
        case IDC_FIXTURE_WARNING:
            MessageBoxW(dialog, L"注意してください\n二行目", L"確認", MB_OK | MB_ICONWARNING);
            break;
        case IDC_FIXTURE_QUESTION: {
            const int answer =
                MessageBoxW(dialog, L"続けますか？", L"質問", MB_YESNO | MB_ICONQUESTION);
            SetDlgItemTextW(dialog, IDC_FIXTURE_EDIT, answer == IDYES ? L"yes" : L"no");
            break;
        }
        case IDC_FIXTURE_SHELL:
            ShellExecuteA(dialog, nullptr, "fixture.txt", nullptr, nullptr, SW_SHOWNORMAL);
            break;
        default:
            break;
    }
}

INT_PTR CALLBACK fixtureProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            showPlatform(dialog);
            SendDlgItemMessageW(dialog, IDC_FIXTURE_SPIN, UDM_SETRANGE32, 1, 99);
            SendDlgItemMessageW(dialog, IDC_FIXTURE_SPIN, UDM_SETPOS32, 0, 8);
            SendDlgItemMessageW(dialog, IDC_FIXTURE_TRACKBAR, TBM_SETRANGE, TRUE, MAKELPARAM(1, 5));
            SendDlgItemMessageW(dialog, IDC_FIXTURE_TRACKBAR, TBM_SETPOS, TRUE, 3);
            return TRUE;
        case WM_COMMAND:
            command(dialog, LOWORD(wParam));
            return TRUE;
        case WM_CLOSE:
            EndDialog(dialog, FIXTURE_EXIT_CODE);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    InitCommonControls();
    return static_cast<int>(
        DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_FIXTURE), nullptr, fixtureProc, 0));
}
