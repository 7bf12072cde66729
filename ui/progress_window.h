// The progress window of a long batch: the system's task dialog, owned by the main window, with a
// progress bar, the passwords written of all with their share and the time left
// (progress_text.h), and a キャンセル button (Esc and its close box press it too).
// It is modal on the thread that waits for the batch, which dispatches the main window's messages
// meanwhile; the worker only writes and tells its end.
#pragma once

#include <windows.h>

#include <cstdint>

#include "generation.h"

namespace zelmar {

class ProgressWindow {
public:
    // ended: the worker's event, set once the job is done with.
    ProgressWindow(HWND owner, BatchJob& job, HANDLE ended)
        : owner_(owner), job_(job), ended_(ended) {}
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Shows the window, modal to its owner, until the worker has ended; キャンセル asks the job to
    // stop, and the window stays until the worker has ended, so that nothing reaches the owner
    // before. Returns sooner when the window cannot show, or on a WM_QUIT, which the system's
    // dialog loop ends with and posts again.
    void show();

    // Closes the window once the worker has ended; nothing when it does not show. The worker's
    // posted end calls it, and so do the window's creation and timer, whichever sees the end first.
    void closeIfEnded();

private:
    static HRESULT CALLBACK callback(HWND window, UINT notification, WPARAM, LPARAM, LONG_PTR self);
    bool ended() const;
    void showProgress() const;

    HWND owner_;
    BatchJob& job_;
    HANDLE ended_;
    HWND window_ = nullptr;  // while it shows
    // Where the rate of the estimate is measured from: the window's creation.
    DWORD watchedSince_ = 0;
    std::uint64_t watchedFrom_ = 0;
    bool closing_ = false;  // its close is on the way
};

}  // namespace zelmar
