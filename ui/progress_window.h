// The progress window of a long batch: the system's task dialog, owned by the main window, with a
// progress bar, "n / N" passwords and a キャンセル button (Esc and its close box press it too).
#pragma once

#include <windows.h>

namespace zelmar {

class BatchThread;

// Shows the running batch's progress, modal to owner, until the batch's worker has ended;
// キャンセル asks the batch to stop and the window stays until it has. False when the window
// could not be shown.
bool showProgressWindow(HWND owner, BatchThread& batch);

// Closes the progress window once the worker has ended.
void closeProgressWindow(const BatchThread& batch);

}  // namespace zelmar
