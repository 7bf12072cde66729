#include "batch_thread.h"

#include <process.h>

#include <algorithm>

#include "progress_window.h"

namespace zelmar {
namespace {

// A batch that ends sooner shows nothing but its result.
constexpr DWORD kProgressDelayMs = 500;

// Dispatches the thread's messages until the object is signalled or timeout milliseconds pass;
// true when it was signalled.
bool dispatchUntilSignalled(HANDLE object, DWORD timeout) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD left =
            timeout == INFINITE ? INFINITE : timeout - std::min(GetTickCount() - start, timeout);
        const DWORD woken =
            MsgWaitForMultipleObjectsEx(1, &object, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0) {
            return true;
        }
        if (woken != WAIT_OBJECT_0 + 1) {
            return false;  // the time is up, or the wait failed
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void dispatchUntilSignalled(HANDLE object) {
    if (!dispatchUntilSignalled(object, INFINITE)) {
        WaitForSingleObject(object, INFINITE);
    }
}

}  // namespace

unsigned __stdcall BatchThread::work(void* self) {
    const BatchThread& batch = *static_cast<BatchThread*>(self);
    batch.job_->run();
    SetEvent(batch.ended_);
    return 0;
}

void BatchThread::run(HWND owner, BatchJob& job) {
    if (closing_) {
        job.requestStop();
    }
    owner_ = owner;
    job_ = &job;
    ended_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE worker =
        ended_ == nullptr
            ? nullptr
            : reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, work, this, 0, nullptr));
    if (worker == nullptr) {
        job.run();  // no thread to be had: the window waits, as it did before there were any
    } else {
        const HWND focus = GetFocus();
        // Clicks on the window are dropped, not queued, while it is disabled.
        EnableWindow(owner, FALSE);
        if (!dispatchUntilSignalled(ended_, kProgressDelayMs)) {
            const HANDLE progress = openProgressWindow(*this);
            dispatchUntilSignalled(ended_);
            if (progress != nullptr) {
                closeProgressWindow(*this);
                dispatchUntilSignalled(progress);
                CloseHandle(progress);
            }
        }
        WaitForSingleObject(worker, INFINITE);  // it only returns after the event
        CloseHandle(worker);
        EnableWindow(owner, TRUE);
        if (focus != nullptr && GetFocus() == nullptr && GetActiveWindow() == owner &&
            IsWindow(focus)) {
            SendMessageW(owner, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
        }
    }
    if (ended_ != nullptr) {
        CloseHandle(ended_);
        ended_ = nullptr;
    }
    job_ = nullptr;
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
    if (ended_ != nullptr) {
        WaitForSingleObject(ended_, INFINITE);
    }
}

bool BatchThread::ended() const {
    return ended_ == nullptr || WaitForSingleObject(ended_, 0) == WAIT_OBJECT_0;
}

}  // namespace zelmar
