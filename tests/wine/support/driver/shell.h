// The shell: what the program asked it to open.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zelmar::driver {

// The prefix opens .txt files with the shell recorder, which appends one entry per request to
// shell-open.log in the opened file's directory.
struct ShellOpen {
    std::u16string file;              // the path the recorder was given, as given
    std::u16string workingDirectory;  // the recorder's current directory
};
std::vector<ShellOpen> readShellOpens(const std::filesystem::path& dir);
// Waits until at least count entries exist; fails (and returns what there is) otherwise.
std::vector<ShellOpen> waitForShellOpens(const std::filesystem::path& dir, std::size_t count = 1);

}  // namespace zelmar::driver
