#include "clipboard_copy.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "dialog_platform.h"
#include "resource_ids.h"
#include "secure_wipe.h"
#include "stored_settings.h"
#include "text_unit.h"
#include "window_text.h"

namespace zelmar {
namespace {

constexpr std::u16string_view kCopyFailedText = u"クリップボードにコピーできませんでした";

// Another program (a clipboard manager, most often) may hold the clipboard open for a moment:
// how long to keep trying, in milliseconds, the pause between tries doubling up to its longest.
struct Patience {
    DWORD total;
    DWORD firstPause;
    DWORD longestPause;
};
// Five tries while the user waits for the copy.
constexpr Patience kWhileCopying{40, 10, 10};
// One try, as the timer tries again later.
constexpr Patience kOnTimer{0, 0, 0};
// The close has no later: longer, yet never holding the close up for more than this.
constexpr Patience kOnClose{800, 10, 200};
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

bool openClipboard(HWND owner, Patience patience) {
    const DWORD start = GetTickCount();
    DWORD pause = patience.firstPause;
    for (;;) {
        if (OpenClipboard(owner)) {
            return true;
        }
        const DWORD waited = GetTickCount() - start;
        if (waited >= patience.total) {
            return false;
        }
        Sleep(std::min(pause, patience.total - waited));
        pause = std::min(pause * 2, patience.longestPause);
    }
}

// Hands a copy of the bytes to the clipboard, which owns it from then on.
bool putData(UINT format, const void* data, std::size_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr) {
        return false;
    }
    void* const locked = GlobalLock(memory);
    if (locked == nullptr) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(locked, data, size);
    GlobalUnlock(memory);
    if (SetClipboardData(format, memory) == nullptr) {
        GlobalFree(memory);
        return false;
    }
    return true;
}

// A system that does not know a format (before Windows 10) ignores it; one that knows it but
// does not take it fails the copy, which must not stay without them.
bool putPrivacyFormats() {
    const DWORD refuse = 0;
    for (const wchar_t* name : kPrivacyFormats) {
        if (const UINT format = RegisterClipboardFormatW(name);
            format != 0 && !putData(format, &refuse, sizeof refuse)) {
            return false;
        }
    }
    return true;
}

// What a copy left on the clipboard.
struct PutText {
    bool put = false;
    // The clipboard's sequence number of the copy; nullopt when another program has copied since.
    std::optional<DWORD> sequence;
};

template <class Unit>
PutText putText(HWND owner, const std::basic_string<Unit>& text) {
    if (!openClipboard(owner, kWhileCopying)) {
        return {};
    }
    EmptyClipboard();
    const UINT format = std::is_same_v<Unit, char16_t> ? CF_UNICODETEXT : CF_TEXT;
    const bool put =
        putData(format, text.c_str(), (text.size() + 1) * sizeof(Unit)) && putPrivacyFormats();
    if (!put) {
        EmptyClipboard();
    }
    CloseClipboard();
    if (!put) {
        return {};
    }
    // The close may change the number once more (Wine adds the formats that it synthesizes
    // then), so it is read after the close, and kept only if the window still owns the
    // clipboard when it has been read: another program's copy in between empties the clipboard
    // and makes that program its owner, and is then never taken for this one.
    const DWORD sequence = GetClipboardSequenceNumber();
    if (GetClipboardOwner() != owner) {
        return {.put = true, .sequence = std::nullopt};
    }
    return {.put = true, .sequence = sequence};
}

// True once nothing is left to do: emptied, or something else copied since.
bool clearIfStillOurs(HWND mainWindow, ClipboardCopy& copy, Patience patience) {
    if (!copy.pending || GetClipboardSequenceNumber() != copy.sequence) {
        copy.pending = false;
        return true;
    }
    if (!openClipboard(mainWindow, patience)) {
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

std::optional<int> copyPassword(HWND mainWindow, const SettingsStore& settings,
                                ClipboardCopy& copy) {
    const PutText copied = withPlatformTextUnit([&]<class Unit>() {
        auto password = wholeWindowText<Unit>(GetDlgItem(mainWindow, IDC_OUTPUT));
        if (password.empty()) {
            return PutText{};
        }
        const PutText put = putText<Unit>(mainWindow, password);
        wipeAndClear(password);  // the clipboard has a copy of its own
        if (!put.put) {
            showErrorBox<Unit>(mainWindow, kCopyFailedText);
        }
        return put;
    });
    if (!copied.put) {
        return std::nullopt;
    }
    // 0 keeps the copy on the clipboard for good, also after the program has closed.
    const int seconds =
        std::min(readStoredSettings(settings).clipboardClearDelay, kLongestDelaySeconds);
    copy.pending = seconds > 0 && copied.sequence.has_value();
    copy.sequence = copied.sequence.value_or(0);
    if (copy.pending) {
        SetTimer(mainWindow, kClipboardClearTimer, static_cast<UINT>(seconds) * 1000, nullptr);
        return seconds;
    }
    KillTimer(mainWindow, kClipboardClearTimer);
    return 0;
}

void clearCopyOnTimer(HWND mainWindow, ClipboardCopy& copy) {
    KillTimer(mainWindow, kClipboardClearTimer);
    if (!clearIfStillOurs(mainWindow, copy, kOnTimer)) {
        SetTimer(mainWindow, kClipboardClearTimer, kRetryDelay, nullptr);
    }
}

void clearCopyOnClose(HWND mainWindow, ClipboardCopy& copy) {
    KillTimer(mainWindow, kClipboardClearTimer);
    // Still held by another program: the copy stays there, as the close must go on.
    clearIfStillOurs(mainWindow, copy, kOnClose);
}

}  // namespace zelmar
