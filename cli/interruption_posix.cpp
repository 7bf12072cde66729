// The signal handler removes the named temporary files and raises the signal again with its
// default action. A signal that was ignored when zelmar started (nohup, a background job) stays
// ignored. The unnamed file needs none of this: the system removes it with the process.
#include <csignal>

#include "interruption.h"
#include "replacement_file.h"

namespace zelmar::cli {
namespace {

extern "C" void onInterruption(int signal) {
    removeTemporaryFilesForExit();
    std::raise(signal);  // blocked until the handler returns, then with SA_RESETHAND's default
}

}  // namespace

void removeTemporaryFilesOnInterruption() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = onInterruption;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace zelmar::cli
