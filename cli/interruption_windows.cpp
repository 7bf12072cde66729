// The console control handler runs on a thread of its own: it marks the open temporary file for
// removal (waiting for a move under way) and ends the process as Windows' default handler does,
// with STATUS_CONTROL_C_EXIT (Wine's default ends it with 0); the file goes with its handle.
#include <windows.h>

#include "interruption.h"
#include "replacement_file.h"

namespace zelmar::cli {
namespace {

BOOL WINAPI onConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
        return FALSE;
    }
    removeTemporaryFilesForExit();
    ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

}  // namespace

void removeTemporaryFilesOnInterruption() {
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

}  // namespace zelmar::cli
