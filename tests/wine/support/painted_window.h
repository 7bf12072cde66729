// What a window of another process shows once it has finished painting, for screenshots: its
// thread idle, no window of that thread left with an update region, and two captures of the
// window's rectangle in a row the same (Wine copies a window's painting to the display a little
// after the paint itself).
#pragma once

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "drawn_pixels.h"

namespace zelmar::paint {

// Pixels of a screen area as the display shows it, 0x00RRGGBB, rows from the top.
struct Capture {
    RECT area{};
    std::vector<std::uint32_t> pixels;

    int width() const { return area.right - area.left; }
    int height() const { return area.bottom - area.top; }
    // x and y on the screen, inside area.
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y - area.top) * static_cast<std::size_t>(width()) +
                      static_cast<std::size_t>(x - area.left)];
    }
    bool sameAs(const Capture& other) const {
        return EqualRect(&area, &other.area) != 0 && pixels == other.pixels;
    }
};

inline Capture captureScreen(const RECT& area) {
    Capture capture{area, {}};
    const int width = capture.width();
    const int height = capture.height();
    if (width <= 0 || height <= 0) {
        return capture;
    }
    capture.pixels = driver::drawnPixels(width, height, [&](HDC memory, HDC screen) {
        BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT);
    });
    return capture;
}

// Any top-level window of the window's thread, or any child of one, with something to paint.
inline bool hasUpdateRegion(HWND window) {
    struct Search {
        bool found = false;
        static BOOL CALLBACK visitChild(HWND child, LPARAM context) {
            auto* search = reinterpret_cast<Search*>(context);
            search->found = search->found || GetUpdateRect(child, nullptr, FALSE) != 0;
            return search->found ? FALSE : TRUE;
        }
        static BOOL CALLBACK visitTop(HWND top, LPARAM context) {
            visitChild(top, context);
            EnumChildWindows(top, visitChild, context);
            return reinterpret_cast<Search*>(context)->found ? FALSE : TRUE;
        }
    } search;
    EnumThreadWindows(GetWindowThreadProcessId(window, nullptr), Search::visitTop,
                      reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits until the window shows its finished picture; returns that capture of its rectangle, or
// nullopt when it did not settle within the timeout.
inline std::optional<Capture> waitUntilPainted(
    HWND window, std::chrono::milliseconds timeout = std::chrono::seconds{10},
    std::chrono::milliseconds interval = std::chrono::milliseconds{100}) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + timeout;
    std::optional<Capture> previous;
    while (Clock::now() < end && IsWindow(window)) {
        DWORD_PTR ignored = 0;
        const bool idle = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL,
                                              static_cast<UINT>(interval.count()), &ignored) != 0;
        if (idle && !hasUpdateRegion(window)) {
            RECT area{};
            GetWindowRect(window, &area);
            Capture current = captureScreen(area);
            if (previous && previous->sameAs(current)) {
                return current;
            }
            previous = std::move(current);
        } else {
            previous.reset();
        }
        Sleep(static_cast<DWORD>(interval.count()));
    }
    return std::nullopt;
}

}  // namespace zelmar::paint
