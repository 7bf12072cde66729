/*
 * Starts the tested program, finds its main window by polling and makes sure that it ends. launch
 * chooses the executable, prepares the working directory, creates the process and hands its handle
 * to a Program, which owns it and ends the process when destroyed. The waiting functions look at
 * the process as well as its windows, through exitCodeIfEnded, so an early exit cuts a wait for
 * the window short. The handle stays open after the exit, which lets the exit code be read again.
 */
#include "programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <system_error>

#include "controls.h"
#include "files.h"
#include "text.h"
#include "waiting.h"
#include "window_queries.h"

namespace zelmar::driver {

namespace fs = std::filesystem;

namespace {

// The first dialog of the process without an owner. A message box owned by the main window is
// passed over, and visibility is left to the caller to check.
HWND findMainWindow(DWORD processId) {
    HWND found = nullptr;
    forEachTopLevel([&](HWND window) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (found == nullptr && owner == processId && isDialogClass(window) &&
            GetWindow(window, GW_OWNER) == nullptr) {
            found = window;
        }
    });
    return found;
}

std::optional<DWORD> exitCodeIfEnded(HANDLE process) {
    // A zero timeout makes this a poll. The handle is asked first because GetExitCodeProcess
    // reports STILL_ACTIVE (259) for a running process, a number that a program could also exit
    // with.
    if (process == nullptr || WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return code;
}

}  // namespace

fs::path fromHostPath(std::string_view hostPath) {
    std::u16string path = fromUtf8(hostPath);
    // For example, /home/t/app.exe becomes Z:\home\t\app.exe. A path without a leading slash only
    // has its separators changed.
    if (path.starts_with(u'/')) {
        path.insert(0, u"Z:");  // a Unix path, seen through Wine's drive of the root
    }
    std::replace(path.begin(), path.end(), u'/', u'\\');
    return fs::path(toWide(path));
}

fs::path programFromEnvironmentOr(const wchar_t* variable, const char* hostPath) {
    std::array<wchar_t, 1024> fromEnvironment{};
    const DWORD length = GetEnvironmentVariableW(variable, fromEnvironment.data(),
                                                 static_cast<DWORD>(fromEnvironment.size()));
    // When the value does not fit, the call returns the size it needs, which is at least the
    // buffer's size. An unset or empty variable gives 0. In these cases the built-in path is used.
    if (length > 0 && length < fromEnvironment.size()) {
        return fs::path(fromEnvironment.data());
    }
    return hostPath != nullptr ? fromHostPath(hostPath) : fs::path();
}

fs::path programPath() {
#ifdef ZELMAR_PROGRAM_HOST_PATH
    return programFromEnvironmentOr(L"ZELMAR_PROGRAM", ZELMAR_PROGRAM_HOST_PATH);
#else
    return programFromEnvironmentOr(L"ZELMAR_PROGRAM", nullptr);
#endif
}

fs::path testSourceProgramPath() {
#ifdef ZELMAR_TEST_SOURCE_PROGRAM_HOST_PATH
    return fromHostPath(ZELMAR_TEST_SOURCE_PROGRAM_HOST_PATH);
#else
    return {};
#endif
}

// The source is left with a null process, so its destructor does nothing and one object alone
// closes the handle.
Program::Program(Program&& other) noexcept
    : process(std::exchange(other.process, nullptr)),
      processId(std::exchange(other.processId, 0)),
      window(std::exchange(other.window, nullptr)) {}

Program& Program::operator=(Program&& other) noexcept {
    // Without this test, self-assignment would move the process into old and end it.
    if (this != &other) {
        // Takes over the process held so far and ends it at the closing brace, once the new values
        // are in place.
        Program old(std::move(*this));
        process = std::exchange(other.process, nullptr);
        processId = std::exchange(other.processId, 0);
        window = std::exchange(other.window, nullptr);
    }
    return *this;
}

Program::~Program() {
    if (process == nullptr) {
        return;
    }
    if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process, kEndedByDriver);
        // Termination is asynchronous, so this waits up to five seconds for the process to be gone
        // and its files released before a next start or a clean-up of the directory.
        WaitForSingleObject(process, 5000);
    }
    CloseHandle(process);
}

Program launch(const fs::path& workDir, const LaunchOptions& options) {
    Program program;
    // An explicit exe wins; otherwise a non-empty testSource selects the test-source build, and
    // the rest get the ordinary program.
    fs::path exe = !options.exe.empty()         ? options.exe
                   : options.testSource.empty() ? programPath()
                                                : testSourceProgramPath();
    if (exe.empty()) {
        ADD_FAILURE() << "no program to launch: this test was built without the program";
        return program;
    }
    // Empty settings leave an existing file alone, so a second start in the same directory sees
    // what the first one left.
    if (!options.settings.empty() && !writeSettings(workDir, options.settings)) {
        return program;
    }
    if (options.family == Family::Win98) {
        // The prefix's AppDefaults key for <name>98.exe reports Windows 98 to that exe only.
        const fs::path copy = workDir / (exe.stem().wstring() + L"98.exe");
        std::error_code error;
        // mingw's copy_file refuses to overwrite ("File exists"): a relaunch in the same
        // directory removes the earlier copy first.
        fs::remove(copy, error);
        fs::copy_file(exe, copy, fs::copy_options::overwrite_existing, error);
        if (error) {
            ADD_FAILURE() << "cannot copy " << exe.string() << " to " << copy.string() << ": "
                          << error.message();
            return program;
        }
        exe = copy;
    }
    // The quotes keep a path with spaces together as one argument. CreateProcessW may write to the
    // command line, so it needs a mutable string.
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // The child inherits the variable; it is set only for this start.
    const std::wstring testSource = toWide(fromUtf8(options.testSource));
    // A null value removes the variable, so one inherited from the test's own environment does not
    // reach the program. The environment belongs to the whole process: a start on another thread
    // in between would see this value too.
    SetEnvironmentVariableW(L"ZELMAR_TEST_SOURCE",
                            testSource.empty() ? nullptr : testSource.c_str());
    // Under Wine a start can fail with ERROR_INTERNAL_ERROR while a fresh prefix is still busy
    // with its first processes; that, and only that, is tried again.
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           workDir.c_str(), &startup, &info)) {
            error = ERROR_SUCCESS;
            break;
        }
        // Read at once, before another call can overwrite it. After three failed attempts the last
        // error is the one reported.
        error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR) {
            break;
        }
    }
    SetEnvironmentVariableW(L"ZELMAR_TEST_SOURCE", nullptr);
    if (error != ERROR_SUCCESS) {
        ADD_FAILURE() << "cannot start " << exe.string() << " in " << workDir.string() << ": error "
                      << error;
        return program;
    }
    // The thread handle is not needed again; the process handle passes to program, which closes
    // it.
    CloseHandle(info.hThread);
    program.process = info.hProcess;
    program.processId = info.dwProcessId;
    if (options.waitForWindow) {
        waitForMainWindow(program);
    } else {
        // Here a window that is not yet visible is enough, and an early exit ends the wait without
        // a failure being added for it.
        waitUntil(
            [&] {
                program.window = findMainWindow(program.processId);
                return program.window != nullptr || exitCodeIfEnded(program.process);
            },
            "the main window of " + exe.string());
    }
    return program;
}

HWND waitForMainWindow(Program& program) {
    std::optional<DWORD> exitCode;
    const bool found = waitUntil(
        [&] {
            exitCode = exitCodeIfEnded(program.process);
            program.window = findMainWindow(program.processId);
            // exitCode is tested for being present, not for its value, so an exit with code 0 ends
            // the wait too.
            return exitCode || (program.window != nullptr && IsWindowVisible(program.window));
        },
        "a visible main window (top-level #32770 without owner) of process " +
            std::to_string(program.processId));
    if (exitCode) {
        ADD_FAILURE() << "the program ended with exit code " << *exitCode
                      << " before showing its main window";
        program.window = nullptr;
    } else if (!found || !settle(program.window)) {
        program.window = nullptr;
    }
    return program.window;
}

bool isRunning(const Program& program) {
    return !exitCodeIfEnded(program.process).has_value();
}

std::optional<DWORD> waitForExit(Program& program) {
    std::optional<DWORD> code;
    waitUntil(
        [&] {
            code = exitCodeIfEnded(program.process);
            return code.has_value();
        },
        "process " + std::to_string(program.processId) + " to end");
    return code;
}

std::optional<DWORD> closeAndWait(Program& program) {
    if (program.window == nullptr) {
        ADD_FAILURE() << "closeAndWait: the program has no main window";
        return std::nullopt;
    }
    // The close request is posted and returns at once; the exit is then awaited on the process,
    // since the window can vanish before the program has ended.
    closeWindow(program.window);
    return waitForExit(program);
}

}  // namespace zelmar::driver
