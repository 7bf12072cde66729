#include "batch_thread.h"

#include <process.h>

#include <algorithm>

#include "progress_window.h"

namespace zelmar {
namespace {

// A batch that ends sooner shows nothing but its result.
constexpr DWORD kProgressDelayMs = 500;

enum class Wait { Signalled, TimedOut, Quit, Failed };

// Dispatches the thread's messages until the object is signalled or timeout milliseconds pass.
// A WM_QUIT ends the wait and is posted again, for the loop that it is meant to end.
Wait dispatchUntilSignalled(HANDLE object, DWORD timeout) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD left =
            timeout == INFINITE ? INFINITE : timeout - std::min(GetTickCount() - start, timeout);
        const DWORD woken =
            MsgWaitForMultipleObjectsEx(1, &object, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0) {
            return Wait::Signalled;
        }
        if (woken == WAIT_TIMEOUT) {
            return Wait::TimedOut;
        }
        if (woken != WAIT_OBJECT_0 + 1) {
            return Wait::Failed;
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return Wait::Quit;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

}  // namespace

unsigned __stdcall BatchThread::work(void* self) {
    const BatchThread& batch = *static_cast<BatchThread*>(self);
    batch.job_->run();
    SetEvent(batch.ended_.get());
    // Posted, never sent: the window's thread may be waiting for this one (the session's end).
    PostMessageW(batch.owner_, kBatchEndedMessage, 0, 0);
    return 0;
}

void BatchThread::waitForWorker() {
    const HANDLE ended = ended_.get();
    Wait wait = dispatchUntilSignalled(ended, kProgressDelayMs);
    if (wait == Wait::TimedOut) {
        ProgressWindow progress(owner_, *job_, ended);
        progress_ = &progress;
        progress.show();
        progress_ = nullptr;
        // At once, unless the window could not show or a WM_QUIT closed it.
        wait = dispatchUntilSignalled(ended, INFINITE);
    }
    if (wait == Wait::Quit) {
        job_->requestStop();  // the thread's loop is to end, and no batch outlives it
    }
    if (wait != Wait::Signalled) {
        WaitForSingleObject(ended, INFINITE);
    }
}

void BatchThread::run(HWND owner, BatchJob& job) {
    if (closing_) {
        job.requestStop();
    }
    owner_ = owner;
    job_ = &job;
    ended_ = OwnedHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const OwnedHandle worker(
        ended_ ? reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, work, this, 0, nullptr))
               : nullptr);
    if (!worker) {
        job.run();  // no thread to be had: the window waits, as it did before there were any
    } else {
        const HWND focus = GetFocus();
        // Clicks on the window are dropped, not queued, while it is disabled.
        EnableWindow(owner, FALSE);
        waitForWorker();
        WaitForSingleObject(worker.get(), INFINITE);  // it only returns after the event
        EnableWindow(owner, TRUE);
        if (focus != nullptr && GetFocus() == nullptr && GetActiveWindow() == owner &&
            IsWindow(focus)) {
            SendMessageW(owner, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
        }
    }
    ended_ = OwnedHandle();
    job_ = nullptr;
}

void BatchThread::workerEnded() {
    if (progress_ != nullptr) {
        progress_->closeIfEnded();
    }
}

void BatchThread::requestStop() {
    if (job_ != nullptr) {
        job_->requestStop();
    }
}

void BatchThread::stopForClosing() {
    closing_ = true;
    requestStop();
}

void BatchThread::waitUntilEnded() const {
    if (ended_) {
        WaitForSingleObject(ended_.get(), INFINITE);
    }
}

}  // namespace zelmar
