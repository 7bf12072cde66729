// SIGINT, SIGTERM and SIGHUP while a named temporary file is written: the handler removes it and
// the process still ends by the signal. (The unnamed file goes with the process anyway; zelmar
// as a process is tested with it in test_zelmar.py.)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "interruption.h"
#include "replacement_file.h"

namespace zelmar::cli {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> entries(const fs::path& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// In a child: a named temporary file with lines in it, then the signal. Any other end of the
// child is a status of its own.
[[noreturn]] void writeUntilInterrupted(const fs::path& target, int signal) {
    removeTemporaryFilesOnInterruption();
    ReplacementFile file;
    if (!openReplacement(file, target, TemporaryName::FromStart) ||
        !writeReplacement(file, "partial\r\n", 9) || !fs::exists(file.temporary)) {
        _exit(10);
    }
    std::raise(signal);
    _exit(11);
}

TEST(Interruption, EachSignalRemovesTheTemporaryFileAndEndsTheProcess) {
    const fs::path directory =
        fs::temp_directory_path() / ("zelmar-interruption-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    fs::create_directory(directory);
    const fs::path target = directory / "out.txt";
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        std::ofstream(target, std::ios::binary) << "old\r\n";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            writeUntilInterrupted(target, signal);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(entries(directory), std::vector<std::string>{"out.txt"});
        std::ifstream in(target, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old\r\n");
    }
    fs::remove_all(directory);
}

}  // namespace
}  // namespace zelmar::cli
