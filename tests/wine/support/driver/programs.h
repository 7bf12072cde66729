// Programs: starting the program under test (or another exe) in a working directory, finding its
// main window and ending it.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace zelmar::driver {

enum class Family {
    NT,     // the prefix's normal Windows version: the wide-text platform
    Win98,  // a copy of the exe named <name>98.exe in the working directory, which the prefix
            // runs as Windows 98 (GetVersionExA reports VER_PLATFORM_WIN32_WINDOWS)
};

// A path of the build machine as the test sees it: under Wine /a/b is Z:\a\b (drive Z: is the
// root); a Windows path stays as it is.
std::filesystem::path fromHostPath(std::string_view hostPath);

// The program that the environment variable names when set, else the host path (none: empty).
std::filesystem::path programFromEnvironmentOr(const wchar_t* variable, const char* hostPath);
// Zelmarquintos.exe of this build (or the ZELMAR_PROGRAM environment variable when set).
std::filesystem::path programPath();
// The test build of the program, ZelmarquintosTestSource.exe, whose random source the
// environment chooses (tests/wine/support/test_source.h); see LaunchOptions::testSource.
std::filesystem::path testSourceProgramPath();

// The exit code of a program that the driver ended: one that a test left running, or one that
// stopped answering.
inline constexpr UINT kEndedByDriver = 99;

// A running program and its main window. Move-only; ends the process on destruction if it still
// runs, so that a failed test leaves nothing behind.
struct Program {
    HANDLE process = nullptr;
    DWORD processId = 0;
    HWND window = nullptr;  // the main window: top-level #32770 of the process with no owner

    Program() = default;
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    explicit operator bool() const { return window != nullptr; }
};

// Every member has a default, so that designated initializers may name only what they change:
// launch(dir, {.family = Family::Win98, .settings = "..."}).
struct LaunchOptions {
    Family family = Family::NT;
    std::filesystem::path exe{};  // empty: programPath()
    // Wait for the main window to become visible and idle. Off for programs that show a message
    // box before their main window is idle; call waitForMainWindow yourself then.
    bool waitForWindow = true;
    // The settings file to start with, as UTF-8 text: written to workDir as code page 932
    // (writeSettings) before the start. Empty: the directory is left as it is.
    std::string_view settings{};
    // Not empty: the test build of the program (unless exe names another) with this random
    // source, given to it as ZELMAR_TEST_SOURCE: "mt19937:<seed>" or "fail:<k>".
    std::string_view testSource{};
};

// Starts the program with workDir as its current directory and, unless told otherwise, waits for
// its main window. The start-up warning of a byte-text platform is a message box owned by the
// main window: find it with waitForOwnedDialog(program.window).
Program launch(const std::filesystem::path& workDir, const LaunchOptions& options = {});
HWND waitForMainWindow(Program& program);

// Posts a close like the close box (WM_SYSCOMMAND SC_CLOSE) and waits for the exit code.
std::optional<DWORD> closeAndWait(Program& program);
std::optional<DWORD> waitForExit(Program& program);
bool isRunning(const Program& program);

}  // namespace zelmar::driver
