#include "clipboard_copy.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <type_traits>

#include "dialog_platform.h"
#include "resource_ids.h"
#include "stored_settings.h"
#include "text_unit.h"
#include "window_text.h"

namespace zelmar {
namespace {

constexpr std::u16string_view kCopyFailedText = u"クリップボードにコピーできませんでした";

// Another program (a clipboard manager, most often) may hold the clipboard open for a moment.
constexpr int kOpenAttempts = 5;
constexpr DWORD kOpenPause = 10;   // milliseconds between attempts while the user waits
constexpr UINT kRetryDelay = 200;  // milliseconds before the timer tries again

// SetTimer takes at most USER_TIMER_MAXIMUM milliseconds.
constexpr int kLongestDelaySeconds = USER_TIMER_MAXIMUM / 1000;

// The formats that Windows' clipboard history, cloud clipboard and clipboard monitors look for:
// the first excludes the data whatever it holds, the other two refuse it with a DWORD 0.
constexpr std::array<const wchar_t*, 3> kPrivacyFormats{
    L"ExcludeClipboardContentFromMonitorProcessing",
    L"CanIncludeInClipboardHistory",
    L"CanUploadToCloudClipboard",
};

bool openClipboard(HWND owner, int attempts) {
    for (int i = 0; i < attempts; ++i) {
        if (i > 0) {
            Sleep(kOpenPause);
        }
        if (OpenClipboard(owner)) {
            return true;
        }
    }
    return false;
}

// Hands a copy of the bytes to the clipboard, which owns it from then on.
bool putData(UINT format, const void* data, std::size_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr) {
        return false;
    }
    std::memcpy(GlobalLock(memory), data, size);
    GlobalUnlock(memory);
    if (SetClipboardData(format, memory) == nullptr) {
        GlobalFree(memory);
        return false;
    }
    return true;
}

// A system that does not know a format (before Windows 10) ignores it.
void putPrivacyFormats() {
    const DWORD refuse = 0;
    for (const wchar_t* name : kPrivacyFormats) {
        if (const UINT format = RegisterClipboardFormatW(name); format != 0) {
            putData(format, &refuse, sizeof refuse);
        }
    }
}

template <class Unit>
bool putText(HWND owner, const std::basic_string<Unit>& text) {
    if (!openClipboard(owner, kOpenAttempts)) {
        return false;
    }
    EmptyClipboard();
    const UINT format = std::is_same_v<Unit, char16_t> ? CF_UNICODETEXT : CF_TEXT;
    const bool put = putData(format, text.c_str(), (text.size() + 1) * sizeof(Unit));
    if (put) {
        putPrivacyFormats();
    }
    CloseClipboard();
    return put;
}

// True once nothing is left to do: emptied, or something else copied since.
bool clearIfStillOurs(HWND mainWindow, ClipboardCopy& copy, int attempts) {
    if (!copy.pending || GetClipboardSequenceNumber() != copy.sequence) {
        copy.pending = false;
        return true;
    }
    if (!openClipboard(mainWindow, attempts)) {
        return false;
    }
    // Asked again while the clipboard is open: nobody can copy in between.
    if (GetClipboardSequenceNumber() == copy.sequence) {
        EmptyClipboard();
    }
    CloseClipboard();
    copy.pending = false;
    return true;
}

}  // namespace

void copyPassword(HWND mainWindow, const SettingsStore& settings, ClipboardCopy& copy) {
    const bool copied = withPlatformTextUnit([&]<class Unit>() {
        const auto password = wholeWindowText<Unit>(GetDlgItem(mainWindow, IDC_OUTPUT));
        if (password.empty()) {
            return false;
        }
        if (!putText<Unit>(mainWindow, password)) {
            showErrorBox<Unit>(mainWindow, kCopyFailedText);
            return false;
        }
        return true;
    });
    if (!copied) {
        return;
    }
    // 0 keeps the copy on the clipboard for good, also after the program has closed.
    const int seconds =
        std::min(readStoredSettings(settings).clipboardClearDelay, kLongestDelaySeconds);
    copy.pending = seconds > 0;
    copy.sequence = GetClipboardSequenceNumber();
    if (copy.pending) {
        SetTimer(mainWindow, kClipboardClearTimer, static_cast<UINT>(seconds) * 1000, nullptr);
    } else {
        KillTimer(mainWindow, kClipboardClearTimer);
    }
}

void clearCopyOnTimer(HWND mainWindow, ClipboardCopy& copy) {
    KillTimer(mainWindow, kClipboardClearTimer);
    if (!clearIfStillOurs(mainWindow, copy, 1)) {
        SetTimer(mainWindow, kClipboardClearTimer, kRetryDelay, nullptr);
    }
}

void clearCopyOnClose(HWND mainWindow, ClipboardCopy& copy) {
    KillTimer(mainWindow, kClipboardClearTimer);
    clearIfStillOurs(mainWindow, copy, kOpenAttempts);
}

}  // namespace zelmar
