// The main of every Wine test exe. Under Wine a crash's exit code is unreliable (0 or 5), so an
// unhandled exception is printed (ctest's FAIL_REGULAR_EXPRESSION matches it) and the process
// ends with exit code 3. A test stage may ask for a system code page (ZELMAR_EXPECTED_ACP): a run
// on any other fails at once, so a stage cannot pass by testing the wrong system.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

LONG WINAPI reportCrash(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD* record = exception->ExceptionRecord;
    std::fprintf(stderr, "Unhandled exception 0x%08lx at %p\n",
                 static_cast<unsigned long>(record->ExceptionCode), record->ExceptionAddress);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

bool runsOnExpectedCodePage() {
    char expected[16] = {};
    if (GetEnvironmentVariableA("ZELMAR_EXPECTED_ACP", expected, sizeof expected) == 0) {
        return true;
    }
    const unsigned long wanted = std::strtoul(expected, nullptr, 10);
    if (GetACP() == wanted) {
        return true;
    }
    std::fprintf(stderr, "this stage runs on code page %lu, but the system has %u\n", wanted,
                 GetACP());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    SetUnhandledExceptionFilter(reportCrash);
    testing::InitGoogleTest(&argc, argv);
    if (!runsOnExpectedCodePage()) {
        return 1;
    }
    return RUN_ALL_TESTS();
}
