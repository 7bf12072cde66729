// The password on the clipboard for as short a time as the user allows: copied with the formats
// that keep it out of the clipboard history, the cloud clipboard and clipboard monitors, and
// emptied after [Setting] ClipClear seconds, or when the program closes, unless something else
// was copied since.
#pragma once

#include <windows.h>

#include <optional>

#include "main_window_ids.h"
#include "settings_store.h"

namespace zelmar {

// What the program last put on the clipboard: pending until it is emptied or replaced.
struct ClipboardCopy {
    bool pending = false;
    // The clipboard's sequence number once the copy was closed, while the program owned it.
    DWORD sequence = 0;
};

// Copies the whole text of the output field (UTF-16, or code page 932 bytes on the byte-text
// platform) and starts the timer. An empty field copies nothing; a clipboard that cannot be
// opened is reported. The seconds until the copy is emptied, 0 when it is not; nullopt when
// nothing was copied.
std::optional<int> copyPassword(HWND mainWindow, const SettingsStore& settings,
                                ClipboardCopy& copy);

// The timer's turn: empties the clipboard if it still holds the copy; tries again shortly when
// another program has the clipboard open.
void clearCopyOnTimer(HWND mainWindow, ClipboardCopy& copy);

// The same at the close, trying for up to a little under a second while another program holds
// the clipboard open, then leaving it as it is.
void clearCopyOnClose(HWND mainWindow, ClipboardCopy& copy);

}  // namespace zelmar
