// The main window's private messages and timers, in one list so that no two share a value: each
// arrives at the same window procedure.
#pragma once

#include <windows.h>

namespace zelmar {

// Sent to the dialog's root owner, the main window, once OK has written the dialog's keys (or
// tried to), while the dialog is still open.
inline constexpr UINT kOptionsSavedMessage = WM_APP + 0x5A;
// Posted by the worker to the window that runs the batch once the job is done with; the window
// hands it to BatchThread::workerEnded.
inline constexpr UINT kBatchEndedMessage = WM_APP + 0x5B;
// Sent back to the window after a change of DPI, once the dialog manager has scaled its font.
inline constexpr UINT kDpiChangedAfterMessage = WM_APP + 0x5C;

// The timer that empties the clipboard.
inline constexpr UINT_PTR kClipboardClearTimer = 0x436C;
// The timer that ends a notice in the strength row.
inline constexpr UINT_PTR kStrengthNoticeTimer = 0x5374;

}  // namespace zelmar
