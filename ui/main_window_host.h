// The main window as the engine sees it: the outcomes' message boxes, the length fields, the output
// field, and the shell hand-over of a finished batch.
#pragma once

#include <windows.h>

#include "batch_thread.h"
#include "generation.h"

namespace zelmar {

template <class Unit>
class WindowHost final : public BasicGenerationHost<Unit> {
public:
    using View = typename BasicGenerationHost<Unit>::View;

    explicit WindowHost(HWND mainWindow) : mainWindow_(mainWindow) {}

    void notify(const Outcome& notice) override;
    void setLengthFieldText(LengthField field, View text) override;
    void showPassword(View password) override;

    // The outcome's message box, owned by the main window: a notice, or how a command ended.
    void showOutcome(const Outcome& outcome);

private:
    HWND mainWindow_;
};

class ShellBatchOutput final : public BatchOutput {
public:
    ShellBatchOutput(HWND mainWindow, BatchThread& thread)
        : mainWindow_(mainWindow), thread_(thread) {}

    // Called on the main window's thread: hands the job to the batch worker and dispatches the
    // window's messages until it has ended.
    void runBatch(BatchJob& job) override;
    // Asks the shell to open the batch file with its default action; the result is not used.
    void openOutputFile() override;

    // The batch was stopped (by the user, a close or the session's end) before its file was
    // handed over.
    bool stopped() const { return stopped_; }

private:
    HWND mainWindow_;
    BatchThread& thread_;
    bool stopped_ = false;
};

}  // namespace zelmar
