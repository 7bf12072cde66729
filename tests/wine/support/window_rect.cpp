// Prints the screen rectangle of the first visible top-level dialog whose caption starts with
// the given text, as ImageMagick's crop geometry WxH+X+Y; waits up to 20 s for it to appear.
// Used by scripts/run.sh for its screenshot.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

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
        caption.starts_with(search->prefix)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    Search search{arguments != nullptr && count > 1 ? arguments[1] : L"Zelmarquintos"};
    LocalFree(arguments);
    for (int attempt = 0; attempt < 400 && search.found == nullptr; ++attempt) {
        EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            Sleep(50);
        }
    }
    if (search.found == nullptr) {
        std::fputs("no such window\n", stderr);
        return 1;
    }
    Sleep(300);  // let it paint
    RECT area{};
    GetWindowRect(search.found, &area);
    std::printf("%ldx%ld+%ld+%ld\n", area.right - area.left, area.bottom - area.top, area.left,
                area.top);
    return 0;
}
