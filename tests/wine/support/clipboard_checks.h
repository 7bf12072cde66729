// The clipboard and balloon tips as the tests see them from their own process: the clipboard is
// the session's, shared by every test that runs at the same time, so a test that uses it takes
// its turn first.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver.h"

namespace zelmar::test {

// Held for as long as a test uses the clipboard; the twin of the same test on the other code
// page stage, and every other test that uses the clipboard, wait for it.
class ClipboardTurn {
public:
    ClipboardTurn() : mutex_(CreateMutexW(nullptr, FALSE, L"ZelmarquintosTestClipboard")) {
        // Abandoned: a test that failed while holding it.
        const DWORD turn = mutex_ != nullptr ? WaitForSingleObject(mutex_, 60000) : WAIT_FAILED;
        taken_ = turn == WAIT_OBJECT_0 || turn == WAIT_ABANDONED;
    }
    ~ClipboardTurn() {
        if (taken_) {
            ReleaseMutex(mutex_);
        }
        if (mutex_ != nullptr) {
            CloseHandle(mutex_);
        }
    }
    ClipboardTurn(const ClipboardTurn&) = delete;
    ClipboardTurn& operator=(const ClipboardTurn&) = delete;

    explicit operator bool() const { return taken_; }

private:
    HANDLE mutex_;
    bool taken_ = false;
};

// Opened by the test process for as long as it lives; the program may hold the clipboard for a
// moment, so the opening waits.
class OpenClipboardScope {
public:
    OpenClipboardScope() {
        open_ = driver::waitUntil([] { return OpenClipboard(nullptr) != FALSE; },
                                  "the clipboard to open");
    }
    ~OpenClipboardScope() {
        if (open_) {
            CloseClipboard();
        }
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
};

// The bytes of one format, or nullopt when the clipboard does not hold it.
inline std::optional<std::string> clipboardData(UINT format) {
    OpenClipboardScope open;
    if (!open) {
        return std::nullopt;
    }
    const HANDLE data = GetClipboardData(format);
    if (data == nullptr) {
        return std::nullopt;
    }
    const void* bytes = GlobalLock(data);
    std::string copy(static_cast<const char*>(bytes), GlobalSize(data));
    GlobalUnlock(data);
    return copy;
}

inline std::optional<std::string> clipboardData(const wchar_t* registeredName) {
    return clipboardData(RegisterClipboardFormatW(registeredName));
}

// CF_UNICODETEXT up to its terminator.
inline std::optional<std::u16string> clipboardText() {
    const std::optional<std::string> bytes = clipboardData(CF_UNICODETEXT);
    if (!bytes) {
        return std::nullopt;
    }
    std::u16string text(bytes->size() / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), bytes->data(), text.size() * sizeof(char16_t));
    return text.substr(0, text.find(u'\0'));
}

// CF_TEXT up to its terminator.
inline std::optional<std::string> clipboardBytes() {
    const std::optional<std::string> bytes = clipboardData(CF_TEXT);
    if (!bytes) {
        return std::nullopt;
    }
    return bytes->substr(0, bytes->find('\0'));
}

inline std::size_t clipboardFormatCount() {
    OpenClipboardScope open;
    return open ? static_cast<std::size_t>(CountClipboardFormats()) : 0;
}

// The clipboard then holds this text alone, from the test process.
inline bool putClipboardText(std::u16string_view text) {
    OpenClipboardScope open;
    if (!open || !EmptyClipboard()) {
        return false;
    }
    const std::size_t size = (text.size() + 1) * sizeof(char16_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (memory == nullptr) {
        return false;
    }
    std::memcpy(GlobalLock(memory), text.data(), text.size() * sizeof(char16_t));
    GlobalUnlock(memory);
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        GlobalFree(memory);
        return false;
    }
    return true;
}

// The process's visible balloon tips: top-level tooltip windows with the balloon style. Their
// window text is the tip's text.
inline std::vector<HWND> balloonTips(DWORD processId) {
    struct Search {
        DWORD processId;
        std::vector<HWND> found;
    } search{processId, {}};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t name[64]{};
            GetClassNameW(window, name, 64);
            if (owner == s.processId && lstrcmpiW(name, TOOLTIPS_CLASSW) == 0 &&
                IsWindowVisible(window) && (GetWindowLongW(window, GWL_STYLE) & TTS_BALLOON)) {
                s.found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits for a balloon tip of the process that shows this text.
inline bool waitForBalloon(DWORD processId, std::u16string_view text) {
    return driver::waitUntil(
        [&] {
            for (HWND tip : balloonTips(processId)) {
                if (driver::text(tip) == text) {
                    return true;
                }
            }
            return false;
        },
        "a balloon tip \"" + driver::toUtf8(text) + "\"");
}

}  // namespace zelmar::test
