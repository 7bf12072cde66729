/*
 * Runs a console program to its end and hands back its exit code and the bytes of its two output
 * streams. runConsole() builds one quoted command line, opens a pipe or file for standard output
 * and a pipe for standard error, and starts the process with them. It then closes its own write
 * ends, collects the streams and waits for the exit. A step that fails records a test failure and
 * yields nullopt.
 */
#include "console_programs.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "files.h"
#include "programs.h"
#include "text.h"

namespace zelmar::driver {
namespace {

// The quoting that CommandLineToArgvW and the C run-time undo.
std::wstring quoted(const std::string& argument) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : toWide(fromUtf8(argument))) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote, so their count is held back until the next
        // character is known. One backslash then a quote gives 1 * 2 + 1 = 3 backslashes and the
        // quote; before any other character the run is copied unchanged.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    // The closing quote follows these, so a trailing run is doubled: an argument ending in one
    // backslash gets two, and the quote still closes it.
    out.append(backslashes * 2, L'\\');
    out += L'"';
    return out;
}

// Closes what it holds when it goes.
struct Handle {
    HANDLE value = nullptr;
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { reset(); }
    void reset() {
        // CreateFileW reports failure with INVALID_HANDLE_VALUE, while an unused handle stays
        // null; neither may be closed.
        if (value != nullptr && value != INVALID_HANDLE_VALUE) {
            CloseHandle(value);
        }
        value = nullptr;
    }
};

bool inheritablePipe(Handle& read, Handle& write) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    if (CreatePipe(&read.value, &write.value, &inherit, 0) == 0) {
        return false;
    }
    // Both ends are created inheritable; this takes the read end back, so the child inherits just
    // the write end.
    return SetHandleInformation(read.value, HANDLE_FLAG_INHERIT, 0) != 0;
}

std::string readAll(HANDLE pipe) {
    std::string bytes;
    std::array<char, 4096> chunk{};
    DWORD got = 0;
    // ReadFile fails once the last write end is closed and the pipe is drained, which is the
    // normal way out of the loop.
    while (ReadFile(pipe, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) != 0 &&
           got > 0) {
        bytes.append(chunk.data(), got);
    }
    return bytes;
}

}  // namespace

std::filesystem::path commandLinePath() {
#ifdef ZELMAR_CLI_HOST_PATH
    return programFromEnvironmentOr(L"ZELMAR_CLI_PROGRAM", ZELMAR_CLI_HOST_PATH);
#else
    return programFromEnvironmentOr(L"ZELMAR_CLI_PROGRAM", nullptr);
#endif
}

std::optional<ConsoleRun> runConsole(const std::filesystem::path& workDir,
                                     const std::vector<std::string>& arguments,
                                     StandardOutput output, const std::filesystem::path& exe) {
    // With no application name passed to CreateProcessW, the first token names the program, so a
    // path with spaces needs the quotes too.
    std::wstring commandLine = quoted(toUtf8(fromWide(exe.wstring())));
    for (const std::string& argument : arguments) {
        commandLine += L' ';
        commandLine += quoted(argument);
    }
    Handle outRead, outWrite, errRead, errWrite;
    const std::filesystem::path outFile = workDir / L"stdout.bin";
    if (output == StandardOutput::Pipe) {
        if (!inheritablePipe(outRead, outWrite)) {
            ADD_FAILURE() << "no pipe for standard output";
            return std::nullopt;
        }
    } else {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        outWrite.value = CreateFileW(outFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (outWrite.value == INVALID_HANDLE_VALUE) {
            ADD_FAILURE() << "cannot create " << outFile.string();
            return std::nullopt;
        }
    }
    if (!inheritablePipe(errRead, errWrite)) {
        ADD_FAILURE() << "no pipe for standard error";
        return std::nullopt;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outWrite.value;
    startup.hStdError = errWrite.value;
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into the command line, hence the mutable data(). Inheritance must
    // be TRUE for the child to use the stream handles.
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                       nullptr, workDir.c_str(), &startup, &started) == 0) {
        ADD_FAILURE() << "cannot start " << exe.string() << " (error " << GetLastError() << ")";
        return std::nullopt;
    }
    Handle process, thread;
    process.value = started.hProcess;
    thread.value = started.hThread;
    // Only the child holds the write ends now, so the reads end when it does.
    outWrite.reset();
    errWrite.reset();

    ConsoleRun run;
    // Standard error is drained on its own thread: a child blocked on a full error pipe would
    // never close standard output, and both sides would wait forever. Each thread fills a
    // different field of run, so no lock is needed.
    std::thread errors([&] { run.errors = readAll(errRead.value); });
    if (output == StandardOutput::Pipe) {
        run.output = readAll(outRead.value);
    }
    // A run of its own, not a poll: a batch may take a while under a loaded Wine.
    constexpr DWORD kRunTimeoutMs = 60'000;
    const bool ended = WaitForSingleObject(process.value, kRunTimeoutMs) == WAIT_OBJECT_0;
    if (!ended) {
        TerminateProcess(process.value, kEndedByDriver);
    }
    // Joins before either return, since destroying a joinable std::thread ends the test program.
    // After a timeout, terminating the child closes its end of the pipe, which lets the reader
    // finish.
    errors.join();
    if (!ended) {
        ADD_FAILURE() << exe.string() << " did not end within the timeout";
        return std::nullopt;
    }
    GetExitCodeProcess(process.value, &run.exitCode);
    if (output == StandardOutput::File) {
        run.output = readFile(outFile).value_or("");
        // A failed removal leaves the run's result as it is.
        std::error_code ignored;
        std::filesystem::remove(outFile, ignored);
    }
    return run;
}

}  // namespace zelmar::driver
