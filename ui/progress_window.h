// The progress window of a long batch: the system's task dialog, owned by the main window, with a
// progress bar, "n / N" passwords and a キャンセル button (Esc and its close box press it too).
// It runs on a thread of its own, so that making and drawing it never holds up the main window.
#pragma once

#include <windows.h>

namespace zelmar {

class BatchThread;

// Starts the progress window of the running batch, modal to its owner, which stays disabled
// until the window closes; キャンセル asks the batch to stop, and the window stays until the
// worker has ended. Returns the window's thread, which ends when the window has closed; nullptr
// when it could not start.
HANDLE openProgressWindow(BatchThread& batch);

// Once the worker has ended: closes the progress window, or has it close as soon as it shows.
void closeProgressWindow(const BatchThread& batch);

}  // namespace zelmar
