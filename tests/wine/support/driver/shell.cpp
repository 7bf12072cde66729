/*
 * Turns the shell recorder's log into pairs of file and working directory, one for each line that
 * holds a tab. The waiting call rereads the whole log at each poll, so nothing carries over from
 * one reading to the next.
 */
#include "shell.h"

#include <sstream>

#include "files.h"
#include "text.h"
#include "waiting.h"

namespace zelmar::driver {

namespace fs = std::filesystem;

std::vector<ShellOpen> readShellOpens(const fs::path& dir) {
    std::vector<ShellOpen> entries;
    const std::optional<std::string> log = readFile(dir / L"shell-open.log");
    // A log that cannot be read counts as no requests, so polling may begin before the recorder
    // has written one.
    if (!log) {
        return entries;
    }
    std::istringstream lines(*log);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;  // a line still being written
        }
        entries.push_back({fromUtf8(std::string_view(line).substr(0, tab)),
                           fromUtf8(std::string_view(line).substr(tab + 1))});
    }
    return entries;
}

std::vector<ShellOpen> waitForShellOpens(const fs::path& dir, std::size_t count) {
    std::vector<ShellOpen> entries;
    waitUntil(
        [&] {
            entries = readShellOpens(dir);
            return entries.size() >= count;
        },
        "the shell recorder to log " + std::to_string(count) + " request(s) in " + dir.string());
    return entries;
}

}  // namespace zelmar::driver
