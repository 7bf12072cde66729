// Used by scripts/run.sh. Waits up to 20 s for the first visible top-level dialog whose caption
// starts with the given text (default "Zelmarquintos"), then until it has finished painting, and
// prints its screen rectangle as ImageMagick's crop geometry WxH+X+Y. With --close it instead
// closes that dialog as its close box would, so that the program saves its settings, and waits
// for it to go.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

#include "painted_window.h"

namespace {

struct Search {
    std::wstring prefix;
    HWND found = nullptr;
};

BOOL CALLBACK visit(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    wchar_t className[16]{};
    GetClassNameW(window, className, 16);
    std::wstring caption(256, L'\0');
    caption.resize(static_cast<std::size_t>(
        GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()))));
    if (IsWindowVisible(window) && std::wstring(className) == L"#32770" &&
        GetWindow(window, GW_OWNER) == nullptr && caption.starts_with(search->prefix)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND waitForWindow(const std::wstring& prefix) {
    Search search{prefix};
    for (int attempt = 0; attempt < 400 && search.found == nullptr; ++attempt) {
        EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            Sleep(50);
        }
    }
    return search.found;
}

}  // namespace

int main() {
    // Physical pixels, as the screenshot has them, whatever the program's DPI.
    SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    bool close = false;
    std::wstring prefix = L"Zelmarquintos";
    for (int i = 1; arguments != nullptr && i < count; ++i) {
        if (std::wstring(arguments[i]) == L"--close") {
            close = true;
        } else {
            prefix = arguments[i];
        }
    }
    LocalFree(arguments);

    HWND window = waitForWindow(prefix);
    if (window == nullptr) {
        std::fputs("no such window\n", stderr);
        return 1;
    }
    if (close) {
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        for (int attempt = 0; attempt < 100 && IsWindow(window); ++attempt) {
            Sleep(50);
        }
        return IsWindow(window) ? 1 : 0;
    }
    if (!zelmar::paint::waitUntilPainted(window)) {
        std::fputs("the window did not finish painting; its picture may be incomplete\n", stderr);
    }
    RECT area{};
    GetWindowRect(window, &area);
    std::printf("%ldx%ld+%ld+%ld\n", area.right - area.left, area.bottom - area.top, area.left,
                area.top);
    return 0;
}
