// Console programs: zelmar.exe run to its end with its standard output in a pipe or a file and
// its standard error in a pipe. Under Wine's non-interactive runs there is no console to give it.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zelmar::driver {

// zelmar.exe of this build (or the ZELMAR_CLI_PROGRAM environment variable when set).
std::filesystem::path commandLinePath();

enum class StandardOutput { Pipe, File };

struct ConsoleRun {
    DWORD exitCode = 0;
    std::string output;  // the bytes of standard output
    std::string errors;  // the bytes of standard error
};

// Runs the program in workDir with these arguments (UTF-8, each quoted as the C run-time
// splits them) and waits for it; standard output goes to a pipe or to the file
// workDir/stdout.bin, read back afterwards. nullopt, with a test failure, when it cannot start
// or does not end within a minute.
std::optional<ConsoleRun> runConsole(const std::filesystem::path& workDir,
                                     const std::vector<std::string>& arguments,
                                     StandardOutput output = StandardOutput::Pipe,
                                     const std::filesystem::path& exe = commandLinePath());

}  // namespace zelmar::driver
