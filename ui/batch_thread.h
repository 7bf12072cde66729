// A batch that runs on a worker thread of its own, so that the main window keeps painting and
// answering while the file is written. The window takes no input meanwhile: it is disabled, and
// once the batch has run for half a second the progress window shows, modal to it on its thread.
#pragma once

#include <windows.h>

#include "generation.h"
#include "main_window_ids.h"
#include "owned_handle.h"

namespace zelmar {

class ProgressWindow;

class BatchThread {
public:
    BatchThread() = default;
    BatchThread(const BatchThread&) = delete;
    BatchThread& operator=(const BatchThread&) = delete;

    // Runs job on a worker thread and returns once it has ended (written, failed or stopped) and
    // the progress window has gone, dispatching the thread's messages in the meantime. Only the
    // worker draws while it runs. A WM_QUIT stops the batch, and is left for the thread's loop.
    void run(HWND owner, BatchJob& job);

    // Asks a running batch to stop: it ends at its next pass, leaving the old output file.
    void requestStop();
    // The same for a close or the session's end, which no batch outlives: a batch that the
    // command comes to afterwards stops before its first pass.
    void stopForClosing();
    // Waits, without dispatching, until the running batch's worker has ended; for the session's
    // end, which cannot wait for the message loop.
    void waitUntilEnded() const;
    // On kBatchEndedMessage: the progress window, if it shows, closes.
    void workerEnded();

private:
    static unsigned __stdcall work(void* self);
    void waitForWorker();

    HWND owner_ = nullptr;
    BatchJob* job_ = nullptr;
    bool closing_ = false;
    OwnedHandle ended_;                   // set by the worker once the job is done with
    ProgressWindow* progress_ = nullptr;  // while it shows
};

}  // namespace zelmar
