#include "window_icons.h"

#include <bit>

#include "resource_ids.h"

namespace zelmar {
namespace {

// The DPI-aware functions are looked up at run time: user32 has the first two from Windows 10
// 1607, comctl32 the third from Vista, and the exe must still start where they are missing.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using LoadIconWithScaleDownFunction = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);

template <class Function>
Function systemFunction(const wchar_t* module, const char* name) {
    HMODULE loaded = GetModuleHandleW(module);
    return std::bit_cast<Function>(loaded != nullptr ? GetProcAddress(loaded, name) : nullptr);
}

UINT windowDpi(HWND window) {
    const auto getDpiForWindow =
        systemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    return getDpiForWindow != nullptr ? getDpiForWindow(window) : 0;
}

// Without a DPI (older systems, which scale the process as a whole) the system metric.
int metricForDpi(int index, UINT dpi) {
    const auto getSystemMetricsForDpi =
        systemFunction<GetSystemMetricsForDpiFunction>(L"user32.dll", "GetSystemMetricsForDpi");
    return dpi != 0 && getSystemMetricsForDpi != nullptr ? getSystemMetricsForDpi(index, dpi)
                                                         : GetSystemMetrics(index);
}

// The icon holds only a 32 x 32 image: scaled down for the small icon rather than a 16 x 16 one
// made up from nothing, and scaled up at high DPI.
HICON loadProgramIcon(HINSTANCE instance, int width, int height) {
    const auto loadIconWithScaleDown =
        systemFunction<LoadIconWithScaleDownFunction>(L"comctl32.dll", "LoadIconWithScaleDown");
    HICON icon = nullptr;
    if (loadIconWithScaleDown != nullptr &&
        SUCCEEDED(
            loadIconWithScaleDown(instance, MAKEINTRESOURCEW(IDI_PROGRAM), width, height, &icon))) {
        return icon;
    }
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, width,
                                         height, LR_DEFAULTCOLOR));
}

void replaceIcon(HWND window, WPARAM kind, HICON icon) {
    const auto previous = reinterpret_cast<HICON>(
        SendMessageW(window, WM_SETICON, kind, reinterpret_cast<LPARAM>(icon)));
    if (previous != nullptr && previous != icon) {
        DestroyIcon(previous);
    }
}

}  // namespace

void setWindowIcons(HWND window, HINSTANCE instance, UINT dpi) {
    if (dpi == 0) {
        dpi = windowDpi(window);
    }
    replaceIcon(
        window, ICON_BIG,
        loadProgramIcon(instance, metricForDpi(SM_CXICON, dpi), metricForDpi(SM_CYICON, dpi)));
    replaceIcon(
        window, ICON_SMALL,
        loadProgramIcon(instance, metricForDpi(SM_CXSMICON, dpi), metricForDpi(SM_CYSMICON, dpi)));
}

void destroyWindowIcons(HWND window) {
    replaceIcon(window, ICON_BIG, nullptr);
    replaceIcon(window, ICON_SMALL, nullptr);
}

}  // namespace zelmar
