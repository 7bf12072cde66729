// The replaced file on POSIX: each writer's own temporary file, the targets that are never
// replaced, names as long as the system allows, and the named temporary file's removal on an
// interruption.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "replacement_file.h"
#include "test_support.h"
#include "utf8_text.h"

namespace zelmar {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

class ReplacementFileTest : public test::InFreshDirectory {};

std::vector<std::string> entries(const fs::path& directory = ".") {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool write(ReplacementFile& file, std::string_view bytes) {
    return writeReplacement(file, bytes.data(), bytes.size());
}

constexpr TemporaryName kBothNames[] = {TemporaryName::AtCommit, TemporaryName::FromStart};

const char* traceOf(TemporaryName name) {
    return name == TemporaryName::AtCommit ? "unnamed until the commit" : "named from the start";
}

// Two writers of one target, interleaved: each commits its own complete file; the later commit
// is what stays.
TEST_F(ReplacementFileTest, TwoWritersOfOneTargetEachCommitTheirOwnFile) {
    for (const TemporaryName name : kBothNames) {
        SCOPED_TRACE(traceOf(name));
        writeFile("out.txt", "old\r\n");
        ReplacementFile first;
        ReplacementFile second;
        ASSERT_TRUE(openReplacement(first, "out.txt", name));
        ASSERT_TRUE(write(first, "first\r\n"));
        ASSERT_TRUE(openReplacement(second, "out.txt", name));
        ASSERT_TRUE(write(second, "second\r\n"));
        ASSERT_TRUE(write(first, "first\r\n"));
        EXPECT_TRUE(commitReplacement(second));
        EXPECT_EQ(readFile("out.txt"), "second\r\n");
        EXPECT_TRUE(commitReplacement(first));
        EXPECT_EQ(readFile("out.txt"), "first\r\nfirst\r\n");
        EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"});
    }
}

// While it is written, the unnamed file is nowhere in the directory; the named one is hidden,
// unique and the owner's alone. A file of the old fixed name, which another user may own, is
// neither used nor removed.
TEST_F(ReplacementFileTest, TheTemporaryFileIsThisWritersOwn) {
    writeFile("out.txt.tmp", "someone else's");
    for (const TemporaryName name : kBothNames) {
        SCOPED_TRACE(traceOf(name));
        ReplacementFile file;
        ASSERT_TRUE(openReplacement(file, "out.txt", name));
        ASSERT_TRUE(write(file, "new\r\n"));
        if (name == TemporaryName::AtCommit) {
            EXPECT_EQ(entries(), std::vector<std::string>{"out.txt.tmp"});
        } else {
            const std::string temporary = file.temporary.filename().string();
            EXPECT_EQ(entries(), (std::vector<std::string>{temporary, "out.txt.tmp"}));
            EXPECT_EQ(temporary.rfind(".out.txt.", 0), 0u) << temporary;
            struct stat status {};
            ASSERT_EQ(::stat(temporary.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 0777, 0600u);
        }
        EXPECT_TRUE(commitReplacement(file));
        EXPECT_EQ(readFile("out.txt"), "new\r\n");
        EXPECT_EQ(entries(), (std::vector<std::string>{"out.txt", "out.txt.tmp"}));
        EXPECT_EQ(readFile("out.txt.tmp"), "someone else's");
        fs::remove("out.txt");
    }
}

struct Refusal {
    const char* what;
    std::function<void()> make;  // puts the target in place, in the test's directory
    fs::path target;
    WriteFault fault;
};

void makeSocket(const char* path) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(socket);
}

// Nothing but a regular file that may be written, or nothing, is replaced: each other target is
// refused at the open, left as it was, and no temporary file is made.
TEST_F(ReplacementFileTest, RefusesEveryTargetButARegularFileItMayWrite) {
    const Refusal refusals[] = {
        {"directory", [] { fs::create_directory("out.txt"); }, "out.txt", WriteFault::Directory},
        {"link to a file",
         [] {
             writeFile("real.txt", "real");
             fs::create_symlink("real.txt", "out.txt");
         },
         "out.txt", WriteFault::SymbolicLink},
        {"dangling link", [] { fs::create_symlink("absent.txt", "out.txt"); }, "out.txt",
         WriteFault::SymbolicLink},
        {"link to a directory",
         [] {
             fs::create_directory("folder");
             fs::create_directory_symlink("folder", "out.txt");
         },
         "out.txt", WriteFault::SymbolicLink},
        {"FIFO", [] { ASSERT_EQ(::mkfifo("out.txt", 0600), 0); }, "out.txt", WriteFault::Fifo},
        {"socket", [] { makeSocket("out.txt"); }, "out.txt", WriteFault::NotRegular},
        {"/dev/null", [] {}, "/dev/null", WriteFault::Device},
        {"/dev/full", [] {}, "/dev/full", WriteFault::Device},
        {"/dev/stdout", [] {}, "/dev/stdout", WriteFault::SymbolicLink},
        {"read-only file",
         [] {
             writeFile("out.txt", "old");
             fs::permissions("out.txt", fs::perms::owner_read | fs::perms::group_read);
         },
         "out.txt", WriteFault::ReadOnly},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
            fs::remove_all(entry.path());
        }
        refusal.make();
        const std::vector<std::string> before = entries();
        struct stat old {};
        ASSERT_EQ(::lstat(refusal.target.c_str(), &old), 0);
        for (const TemporaryName name : kBothNames) {
            ReplacementFile file;
            EXPECT_FALSE(openReplacement(file, refusal.target, name));
            EXPECT_EQ(file.failure, (WriteFailure{refusal.fault, 0}));
            EXPECT_FALSE(write(file, "x"));
            EXPECT_FALSE(commitReplacement(file));
        }
        EXPECT_EQ(entries(), before);
        struct stat now {};
        ASSERT_EQ(::lstat(refusal.target.c_str(), &now), 0);
        EXPECT_EQ(now.st_mode, old.st_mode);
        EXPECT_EQ(now.st_ino, old.st_ino);
    }
    EXPECT_EQ(readFile("out.txt"), "old");  // the read-only file, the last one
}

// What takes the target's place while the batch is written is not replaced either.
TEST_F(ReplacementFileTest, ALinkPutInTheTargetsPlaceMeanwhileIsNotReplaced) {
    for (const TemporaryName name : kBothNames) {
        SCOPED_TRACE(traceOf(name));
        ReplacementFile file;
        ASSERT_TRUE(openReplacement(file, "out.txt", name));
        ASSERT_TRUE(write(file, "new\r\n"));
        fs::create_symlink("elsewhere", "out.txt");
        EXPECT_FALSE(commitReplacement(file));
        EXPECT_EQ(file.failure, (WriteFailure{WriteFault::SymbolicLink, 0}));
        EXPECT_TRUE(fs::is_symlink("out.txt"));
        EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"});
        fs::remove("out.txt");
    }
}

TEST_F(ReplacementFileTest, SystemFailuresCarryTheSystemsCode) {
    ReplacementFile file;
    EXPECT_FALSE(openReplacement(file, "no/such/folder/out.txt"));
    EXPECT_EQ(file.failure, (WriteFailure{WriteFault::System, ENOENT}));
    writeFile("plain", "");
    EXPECT_FALSE(openReplacement(file, "plain/out.txt"));
    EXPECT_EQ(file.failure, (WriteFailure{WriteFault::System, ENOTDIR}));
    EXPECT_EQ(entries(), std::vector<std::string>{"plain"});
}

// A name of NAME_MAX bytes is as good as a short one: the temporary name is shortened to fit,
// never inside a UTF-8 sequence.
TEST_F(ReplacementFileTest, NamesUpToTheSystemsLimitWork) {
    std::string hiragana;
    while (hiragana.size() + 3 <= NAME_MAX) {
        hiragana += "\xE3\x81\x82";  // あ
    }
    const std::string names[] = {std::string(248, 'a') + ".txt",
                                 std::string(NAME_MAX - 4, 'b') + ".txt", hiragana};
    for (const std::string& target : names) {
        for (const TemporaryName name : kBothNames) {
            SCOPED_TRACE(::testing::Message() << target.size() << " bytes, " << traceOf(name));
            ReplacementFile file;
            ASSERT_TRUE(openReplacement(file, target, name)) << file.failure.systemError;
            ASSERT_TRUE(write(file, "new\r\n"));
            if (name == TemporaryName::FromStart) {
                const std::string temporary = file.temporary.filename().string();
                EXPECT_LE(temporary.size(), std::size_t{NAME_MAX});
                EXPECT_TRUE(utf16FromUtf8(temporary).has_value()) << temporary;
            }
            EXPECT_TRUE(commitReplacement(file)) << file.failure.systemError;
            EXPECT_EQ(readFile(target), "new\r\n");
            EXPECT_EQ(entries(), std::vector<std::string>{target});
            fs::remove(target);
        }
    }
}

// What a signal handler does: every named temporary file of the process goes, nothing else.
TEST_F(ReplacementFileTest, AnInterruptionRemovesTheNamedTemporaryFiles) {
    writeFile("out.txt", "old\r\n");
    writeFile("out.txt.tmp", "someone else's");
    ReplacementFile named;
    ReplacementFile unnamed;
    ASSERT_TRUE(openReplacement(named, "out.txt", TemporaryName::FromStart));
    ASSERT_TRUE(openReplacement(unnamed, "out.txt", TemporaryName::AtCommit));
    ASSERT_TRUE(write(named, "partial\r\n"));
    ASSERT_TRUE(write(unnamed, "partial\r\n"));
    EXPECT_EQ(entries().size(), 3u);
    removeTemporaryFilesForExit();
    EXPECT_EQ(entries(), (std::vector<std::string>{"out.txt", "out.txt.tmp"}));
    abandonReplacement(named);
    abandonReplacement(unnamed);
    EXPECT_EQ(readFile("out.txt"), "old\r\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"out.txt", "out.txt.tmp"}));
}

}  // namespace
}  // namespace zelmar
