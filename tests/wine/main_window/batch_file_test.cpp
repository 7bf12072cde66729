// A batch that cannot replace the output file, or that never ends: the previous file stays byte
// for byte, no temporary file is left behind and the shell is not asked to open anything.
#include <filesystem>

#include "main_window_checks.h"

namespace zelmar::test {
namespace {

void expectNotWritten(driver::Program& program) {
    ASSERT_TRUE(generateExpectingWarning(program.window, kErrorCaption, kOutputNotWritten));
}

using BatchFile = driver::ProgramTest;

TEST_F(BatchFile, AFileThatAnotherProgramHoldsIsLeftAsItWas) {
    const std::string old = "old passwords\r\n";
    ASSERT_TRUE(driver::writeFile(dir / driver::kOutputFile, old));
    ASSERT_TRUE(start({.settings = "[Setting]\r\nPlural=1\r\nHalNum=1\r\n"}));
    // Open without sharing, as an editor that locks its document does.
    const HANDLE held = CreateFileW((dir / driver::kOutputFile).c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    expectNotWritten(program);
    EXPECT_FALSE(std::filesystem::exists(dir / driver::kTemporaryOutputFile));
    CloseHandle(held);
    EXPECT_EQ(driver::readFile(dir / driver::kOutputFile), old);
    EXPECT_TRUE(driver::readShellOpens(dir).empty());

    // Once the other program lets go, the next batch replaces the file.
    driver::clickPosted(program.window, IDC_GENERATE);
    ASSERT_EQ(driver::waitForShellOpens(dir).size(), 1u);
    EXPECT_EQ(driver::readFile(dir / driver::kOutputFile).value_or("").size(), 100u * 10u);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// A window that ends in the middle of a batch (killed, or crashed) leaves no partial file: the
// temporary file is marked for removal until the batch is complete.
TEST_F(BatchFile, AWindowEndedDuringTheBatchLeavesNoTemporaryFile) {
    const std::string old = "old passwords\r\n";
    ASSERT_TRUE(driver::writeFile(dir / driver::kOutputFile, old));
    ASSERT_TRUE(start({.settings = "[Setting]\r\nPlural=1\r\nN=2147483647\r\nHalNum=1\r\n"}));
    ASSERT_TRUE(startLargeBatch(program.window));
    const std::filesystem::path temporary = dir / driver::kTemporaryOutputFile;
    std::error_code ignored;
    ASSERT_TRUE(driver::waitUntil(
        [&] {
            const std::uintmax_t size = std::filesystem::file_size(temporary, ignored);
            return !ignored && size > 0;
        },
        "the batch to write"));
    ASSERT_TRUE(TerminateProcess(program.process, driver::kEndedByDriver));
    ASSERT_EQ(WaitForSingleObject(program.process, 10'000), WAIT_OBJECT_0);
    // Wine's server closes the ended process's handles a moment after the process has ended.
    EXPECT_TRUE(driver::waitUntil([&] { return !std::filesystem::exists(temporary); },
                                  "the temporary file to go"));
    EXPECT_EQ(driver::readFile(dir / driver::kOutputFile), old);
    EXPECT_TRUE(driver::readShellOpens(dir).empty());
}

// The file system of the full-disk fixture (tests/wine/support/full_disk.sh): 512 KiB, mounted
// where the machine allows it.
TEST(BatchFileFullDisk, AFullDiskLeavesThePreviousFile) {
    const std::filesystem::path disk = driver::fromHostPath(ZELMAR_FULL_DISK_HOST_PATH);
    ULARGE_INTEGER size{};
    if (!GetDiskFreeSpaceExW(disk.c_str(), nullptr, &size, nullptr) ||
        size.QuadPart > 4u * 1024u * 1024u) {
        GTEST_SKIP() << "no small file system is mounted at " << disk.string() << " (size "
                     << size.QuadPart << ", error " << GetLastError() << ")";
    }
    const auto dir = driver::freshWorkDir(disk);
    const std::string old(1000, 'o');
    ASSERT_TRUE(driver::writeFile(dir / driver::kOutputFile, old));
    // 40,000 lines of 18 bytes: 720,000 bytes.
    driver::Program program = driver::launch(
        dir, {.settings = "[Setting]\r\nPlural=1\r\nN=40000\r\nHalNum=1\r\nNumber1=16\r\n"
                          "Number2=16\r\n"});
    ASSERT_TRUE(program);
    expectNotWritten(program);
    EXPECT_EQ(driver::readFile(dir / driver::kOutputFile), old);
    EXPECT_FALSE(std::filesystem::exists(dir / driver::kTemporaryOutputFile));
    EXPECT_TRUE(driver::readShellOpens(dir).empty());
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);  // room for the other stage's run
}

}  // namespace
}  // namespace zelmar::test
