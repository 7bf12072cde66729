/*
 * Examines a message box of another process through its child windows and its pixels on the
 * screen, and presses its buttons. readMessageBox and iconOf share iconStatic to decide whether
 * there is an icon at all. To name the icon, iconOf takes a turn on a mutex shared between
 * processes, moves the box, copies the icon's area and compares it with standard icons drawn in
 * memory. Both need the box open, so they come before answer, which waits until it is gone.
 */
#include "message_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>

#include "controls.h"
#include "drawn_pixels.h"
#include "waiting.h"
#include "window_queries.h"

namespace zelmar::driver {
namespace {

using Clock = std::chrono::steady_clock;

// The first matching child wins. STM_GETICON comes last in the condition because it has to wait
// for the box's thread, while the tests before it rule out most children cheaply. No answer counts
// as no icon.
HWND iconStatic(HWND box) {
    HWND found = nullptr;
    forEachChild(box, [&](HWND child) {
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        if (found == nullptr && classNameOf(child) == L"Static" &&
            (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
            send(child, STM_GETICON).value_or(0) != 0) {
            found = child;
        }
    });
    return found;
}

// 32-bit pixels of a width x height area, either copied from the screen or drawn by draw().
std::vector<std::uint32_t> pixels(int width, int height, const std::function<void(HDC)>& draw) {
    return drawnPixels(width, height, [&](HDC memory, HDC) { draw(memory); });
}

// Average difference per colour channel, from 0 to 255, ignoring the top byte of each pixel. One
// pixel 0x102030 against 0x102630 differs by 6 in one of three channels, which gives 2. Empty or
// unequal sizes give a huge value that no threshold accepts, and the division by zero is avoided.
double meanDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size() || a.empty()) {
        return 1e9;
    }
    double total = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            // The channels are unsigned, so they are cast before subtracting; otherwise a darker
            // first pixel would wrap around to a huge number.
            total += std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                              static_cast<int>((b[i] >> shift) & 0xFF));
        }
    }
    return total / static_cast<double>(a.size() * 3);
}

}  // namespace

MessageBoxInfo readMessageBox(HWND box) {
    MessageBoxInfo info;
    if (box == nullptr) {
        ADD_FAILURE() << "readMessageBox: no box";
        return info;
    }
    // From here on a missing part records a failure but does not stop the reading, so the result
    // may be partly filled.
    info.caption = text(box);
    if (HWND textControl = GetDlgItem(box, kMessageBoxTextId); textControl != nullptr) {
        info.text = text(textControl);
    } else {
        ADD_FAILURE() << describe(box) << " has no text control " << kMessageBoxTextId;
    }
    forEachChild(box, [&](HWND child) {
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        // The button kind is a number in the low style bits, not a flag, so it is masked out and
        // compared whole. Check boxes and group boxes have the class Button too and are left out
        // this way.
        const DWORD kind = style & BS_TYPEMASK;
        if (classNameOf(child) == L"Button" && IsWindowVisible(child) &&
            (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON)) {
            info.buttons.push_back(GetDlgCtrlID(child));
        }
    });
    std::sort(info.buttons.begin(), info.buttons.end());
    info.hasIcon = iconStatic(box) != nullptr;
    return info;
}

namespace {

// Whether the area shows the icon static itself: no other window (another test's, say) lies over
// any of its corners or its centre. A static without SS_NOTIFY is transparent to hit testing, so
// the point may also name its box.
bool isUncovered(HWND box, HWND icon, const RECT& area) {
    // The right and bottom edges of a RECT lie outside it, so each corner point sits one pixel
    // inside the area: for left 10 and right 42 the columns tested are 11 and 40, while 41 is the
    // last one shown.
    const std::array<POINT, 5> points{{
        {area.left + 1, area.top + 1},
        {area.right - 2, area.top + 1},
        {area.left + 1, area.bottom - 2},
        {area.right - 2, area.bottom - 2},
        {(area.left + area.right) / 2, (area.top + area.bottom) / 2},
    }};
    return std::all_of(points.begin(), points.end(), [&](POINT point) {
        const HWND shown = WindowFromPoint(point);
        return shown == icon || shown == box;
    });
}

// The standard icon that the pixels show best, or Unknown when none matches clearly.
BoxIcon closestStandardIcon(const std::vector<std::uint32_t>& shown, int width, int height) {
    // The standard icons' resource numbers (IDI_WARNING, IDI_ERROR, ...).
    constexpr std::array<std::pair<BoxIcon, WORD>, 4> kCandidates{{
        {BoxIcon::Warning, 32515},
        {BoxIcon::Error, 32513},
        {BoxIcon::Question, 32514},
        {BoxIcon::Information, 32516},
    }};
    // The corner pixel stands for the box's background, which relies on the icon being transparent
    // there. Each candidate is drawn on the same colour, so the surroundings add nothing to the
    // difference. The caller must pass at least one pixel.
    const std::uint32_t background = shown.front();
    BoxIcon best = BoxIcon::Unknown;
    double bestDifference = 1e9;
    double secondDifference = 1e9;
    for (const auto& [kind, name] : kCandidates) {
        const std::vector<std::uint32_t> drawn = pixels(width, height, [&](HDC dc) {
            // The captured pixel holds red in its third byte, whereas RGB() puts red in the
            // lowest, hence the unpacking.
            HBRUSH brush = CreateSolidBrush(
                RGB((background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF));
            const RECT all{0, 0, width, height};
            FillRect(dc, &all, brush);
            DeleteObject(brush);
            // Zero sizes without DI_DEFAULTSIZE draw the icon at its own size, unscaled. LoadIconW
            // returns a shared icon here, which must not be destroyed.
            DrawIconEx(dc, 0, 0, LoadIconW(nullptr, MAKEINTRESOURCEW(name)), 0, 0, 0, nullptr,
                       DI_NORMAL);
        });
        const double difference = meanDifference(shown, drawn);
        // The old best becomes the runner-up, so the two smallest differences are known after the
        // loop whatever the order of the candidates.
        if (difference < bestDifference) {
            secondDifference = bestDifference;
            bestDifference = difference;
            best = kind;
        } else if (difference < secondDifference) {
            secondDifference = difference;
        }
    }
    // The best must be close and also well ahead of the runner-up. Differences of 20, 3, 12 and 30
    // leave 3 and 12; 12 exceeds 2 * 3 + 4 = 10, so the icon is accepted. With a runner-up of 9
    // the result would be Unknown.
    return bestDifference < 8.0 && secondDifference > 2 * bestDifference + 4.0 ? best
                                                                               : BoxIcon::Unknown;
}

}  // namespace

// One capture of the screen at a time across all tests, each with its box moved out of the
// middle of the screen, where every other test's dialogs open.
class ScreenCaptureTurn {
public:
    ScreenCaptureTurn() : mutex_(CreateMutexW(nullptr, FALSE, L"ZelmarquintosTestScreenCapture")) {
        // An abandoned turn (a test that crashed holding it) passes to the next waiter.
        if (mutex_ != nullptr) {
            const DWORD waited = WaitForSingleObject(mutex_, 30000);
            // After a timeout held_ stays false: the capture goes ahead, and the destructor does
            // not release a mutex that this thread does not own.
            held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        }
    }
    ~ScreenCaptureTurn() {
        if (held_) {
            ReleaseMutex(mutex_);
        }
        if (mutex_ != nullptr) {
            CloseHandle(mutex_);
        }
    }
    // A copy would release the mutex and close its handle a second time.
    ScreenCaptureTurn(const ScreenCaptureTurn&) = delete;
    ScreenCaptureTurn& operator=(const ScreenCaptureTurn&) = delete;

private:
    HANDLE mutex_;
    bool held_ = false;
};

BoxIcon iconOf(HWND box) {
    HWND icon = iconStatic(box);
    if (icon == nullptr) {
        return BoxIcon::None;
    }
    // Lives until the function returns, so both the move to the corner and the move back fall
    // within the turn.
    const ScreenCaptureTurn turn;
    RECT original{};
    GetWindowRect(box, &original);
    SetWindowPos(box, HWND_TOP, 8, 8, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    settle(box);
    BoxIcon verdict = BoxIcon::Unknown;
    const auto end = Clock::now() + kTimeout;
    while (verdict == BoxIcon::Unknown && Clock::now() < end) {
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        settle(box);
        RECT area{};
        GetWindowRect(icon, &area);
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        // An area this small has no room for the inset points of isUncovered. Leaving the loop
        // instead of returning still puts the box back.
        if (width <= 2 || height <= 2) {
            break;
        }
        if (isUncovered(box, icon, area)) {
            const std::vector<std::uint32_t> shown = pixels(width, height, [&](HDC dc) {
                HDC screen = GetDC(nullptr);
                BitBlt(dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
                ReleaseDC(nullptr, screen);
            });
            // Checked again after the copy, because another window may have come up while the
            // pixels were being read.
            if (!shown.empty() && isUncovered(box, icon, area)) {
                verdict = closestStandardIcon(shown, width, height);
            }
        }
        if (verdict == BoxIcon::Unknown) {
            // Raises the box above whatever covered it, without activating it, then gives it time
            // to paint before the next attempt.
            SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
        }
    }
    SetWindowPos(box, nullptr, original.left, original.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    settle(box);
    return verdict;
}

bool answer(HWND box, int buttonId) {
    HWND button = GetDlgItem(box, buttonId);
    if (button == nullptr) {
        ADD_FAILURE() << describe(box) << " has no button " << buttonId;
        return false;
    }
    // Posted, so this call does not wait for the button's handler; the wait for the box to close
    // follows separately.
    clickPosted(button);
    return waitUntilGone(box);
}

}  // namespace zelmar::driver
