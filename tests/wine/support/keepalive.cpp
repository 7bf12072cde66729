// One hidden top-level window that lives for the whole test run. While it exists, Wine keeps its
// desktop process warm, so every dialog a test opens shows in a fraction of the time. A second
// copy finds the first one and ends at once, so starting it again is harmless.
//
// With --wait it only waits until the window of the copy started before it exists (exit 0; 1 after
// a minute), so that a run's tests start once the desktop process is up rather than while a
// fresh prefix is still starting it.
#include <windows.h>

#include <cstring>

namespace {
constexpr wchar_t kClassName[] = L"ZelmarquintosTestKeepAlive";
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    if (std::strstr(commandLine, "--wait") != nullptr) {
        for (int poll = 0; poll < 1200; ++poll) {
            if (FindWindowW(kClassName, nullptr) != nullptr) {
                return 0;
            }
            Sleep(50);
        }
        return 1;
    }
    if (FindWindowW(kClassName, nullptr) != nullptr) {
        return 0;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClassName;
    if (RegisterClassW(&windowClass) == 0 ||
        CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                        instance, nullptr) == nullptr) {
        return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
