// The console control handler runs on a thread of its own: it marks the open temporary file for
// removal (waiting for a move under way) and leaves the event to the default handler, which
// ends the process; the file goes with its handle.
#include <windows.h>

#include "interruption.h"
#include "replacement_file.h"

namespace zelmar::cli {
namespace {

BOOL WINAPI onConsoleControl(DWORD) {
    removeTemporaryFilesForExit();
    return FALSE;
}

}  // namespace

void removeTemporaryFilesOnInterruption() {
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

}  // namespace zelmar::cli
