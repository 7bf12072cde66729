// What the tests of batches on the worker thread share: the progress window, and a watch that
// keeps probing the main window until the batch's command has ended.
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "main_window_checks.h"

namespace zelmar::test {

inline HWND waitForProgressWindow(HWND mainWindow) {
    HWND found = nullptr;
    driver::waitUntil([&] { return (found = progressWindowOf(mainWindow)) != nullptr; },
                      "the progress window");
    return found;
}

// A text read without the driver's failure: the window may close while it is read.
inline std::u16string textIfAny(HWND window) {
    wchar_t buffer[256] = {};
    DWORD_PTR copied = 0;
    if (SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL,
                            1000, &copied) == 0) {
        return {};
    }
    return std::u16string(reinterpret_cast<const char16_t*>(buffer),
                          std::min<DWORD_PTR>(copied, 255));
}

// The title after a batch that was stopped: not a time, which would read as a finished batch's.
inline constexpr char16_t kStoppedTitle[] = u"Zelmarquintos キャンセルしました";

// The progress window's static texts, one after the other.
inline std::u16string progressTextOf(HWND progress) {
    std::u16string texts;
    for (HWND child = FindWindowExW(progress, nullptr, L"Static", nullptr); child != nullptr;
         child = FindWindowExW(progress, child, L"Static", nullptr)) {
        texts += textIfAny(child);
    }
    return texts;
}

// "written / total 件（share%）", then "　残り 約 <time>" once there is an estimate: the numbers
// with their commas as shown, the share and the time (empty while there is none).
struct ProgressReading {
    std::string written;
    std::string total;
    std::string share;
    std::string timeLeft;
};

inline std::optional<ProgressReading> readProgress(std::u16string_view text) {
    static const std::regex kShown(
        "([0-9]{1,3}(?:,[0-9]{3})*) / ([0-9]{1,3}(?:,[0-9]{3})*) 件（([0-9]+\\.[0-9])%）"
        "(?:　残り 約 ([0-9]+秒|[0-9]+分|[0-9]+時間(?:[0-9]+分)?))?");
    std::smatch match;
    const std::string utf8 = driver::toUtf8(text);
    if (!std::regex_match(utf8, match, kShown)) {
        return std::nullopt;
    }
    return ProgressReading{match[1], match[2], match[3], match[4]};
}

// The number without its commas.
inline long long withoutCommas(std::string digits) {
    std::erase(digits, ',');
    return std::stoll(digits);
}

struct BatchWatch {
    // The title showed the command's end before the watch gave up: its time, or that the batch
    // was stopped; and the title then.
    bool ended = false;
    std::u16string title;
    // The slowest answer to a WM_NULL sent and answered while the batch ran (while the window
    // was disabled), and how many there were.
    std::chrono::milliseconds slowestAnswer{};
    int probes = 0;
    // The progress window's static texts, each time they changed.
    std::vector<std::u16string> progressTexts;
};

// How slow an answer to WM_NULL may be while a batch runs. The program's aim is 100 ms; its
// window only dispatches messages meanwhile, but for making the progress window (some tens of
// ms), and answers within a few (at most 160 ms seen here with every core busy, once 340 ms).
// The bound leaves room for a machine whose cores are all busy with other tests, which delays the
// probe's round trip as much as the program; a window that waits for its batch answers in
// seconds.
inline constexpr std::chrono::milliseconds kAnswerBound{250};

// Sends WM_NULL to the main window again and again, timing each answer, and reads the progress
// window whenever it shows, until the title shows the command's end.
inline BatchWatch watchBatch(HWND mainWindow,
                             std::chrono::seconds timeout = std::chrono::seconds{50}) {
    using Clock = std::chrono::steady_clock;
    BatchWatch watch;
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        const bool before = IsWindowEnabled(mainWindow) == FALSE;
        const auto sent = Clock::now();
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(mainWindow, WM_NULL, 0, 0, SMTO_NORMAL, 10'000, &result) == 0) {
            ADD_FAILURE() << "no answer to WM_NULL within 10 s";
            return watch;
        }
        const auto answer =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
        if (before && IsWindowEnabled(mainWindow) == FALSE) {
            ++watch.probes;
            watch.slowestAnswer = std::max(watch.slowestAnswer, answer);
        }
        if (const HWND progress = progressWindowOf(mainWindow)) {
            const std::u16string texts = progressTextOf(progress);
            if (!texts.empty() &&
                (watch.progressTexts.empty() || watch.progressTexts.back() != texts)) {
                watch.progressTexts.push_back(texts);
            }
        }
        watch.title = textIfAny(mainWindow);
        if (isTimedTitle(watch.title) || watch.title == kStoppedTitle) {
            watch.ended = true;
            return watch;
        }
        std::this_thread::sleep_for(driver::kPollInterval);
    }
    ADD_FAILURE() << "the batch's command did not end within " << timeout.count() << " s";
    return watch;
}

}  // namespace zelmar::test
