// A batch that runs on a worker thread of its own, so that the main window keeps painting and
// answering while the file is written. The window takes no input meanwhile: it is disabled, and
// once the batch has run for half a second the progress window, modal to it, takes over.
#pragma once

#include <windows.h>

#include "generation.h"

namespace zelmar {

// Posted to the owner when the worker has ended; its procedure passes it to workerEnded().
inline constexpr UINT kBatchEndedMessage = WM_APP + 1;

class BatchThread {
public:
    BatchThread() = default;
    BatchThread(const BatchThread&) = delete;
    BatchThread& operator=(const BatchThread&) = delete;

    // Runs job on a worker thread and returns once it has ended (written, failed or stopped),
    // dispatching the thread's messages in the meantime. Only the worker draws while it runs.
    void run(HWND owner, BatchJob& job);

    bool running() const { return job_ != nullptr; }
    // Asks a running batch to stop: it ends at its next pass, leaving the old output file.
    void requestStop();
    // Waits, without dispatching, until the running batch's worker has ended; for the session's
    // end, which cannot wait for the message loop.
    void waitUntilEnded() const;
    // The owner's kBatchEndedMessage: closes the progress window, if it shows.
    void workerEnded();

    // What the progress window reads and keeps.
    const BatchJob& job() const { return *job_; }
    bool ended() const;
    HWND progressWindow = nullptr;

private:
    static unsigned __stdcall work(void* self);
    // Dispatches messages until the worker ends or timeout milliseconds pass; true when it ended.
    bool dispatchUntilEnded(DWORD timeout) const;

    HWND owner_ = nullptr;
    BatchJob* job_ = nullptr;
    HANDLE ended_ = nullptr;  // set by the worker once the job is done with
};

}  // namespace zelmar
