// zelmar.exe as a user's script runs it: standard output to a pipe or a file, the settings file
// written by the window's own store, the output file next to the window's batch file.
#include <windows.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "driver.h"
#include "resource_ids.h"
#include "settings_store.h"

namespace zelmar::test {
namespace {

using driver::ConsoleRun;
using driver::StandardOutput;

// The Japanese stage (code page 932) runs Wine in a Japanese locale, the Western one in C.UTF-8.
bool japaneseUser() {
    return GetACP() == 932;
}

using ZelmarExe = driver::ProgramTest;

TEST_F(ZelmarExe, WritesCrLfLinesToAPipeAndToAFile) {
    for (const StandardOutput output : {StandardOutput::Pipe, StandardOutput::File}) {
        SCOPED_TRACE(output == StandardOutput::Pipe ? "pipe" : "file");
        const std::optional<ConsoleRun> run =
            driver::runConsole(dir, {"-c", "HalNum", "-l", "6", "-n", "4"}, output);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->exitCode, 0u) << run->errors;
        EXPECT_EQ(run->errors, "");
        EXPECT_TRUE(std::regex_match(run->output, std::regex("([0-9]{6}\r\n){4}"))) << run->output;
    }
}

// The arguments come from the wide command line, so Japanese passes on any code page.
TEST_F(ZelmarExe, TakesJapaneseArgumentsAndWritesEitherEncoding) {
    const std::string hiragana = "\xE3\x81\x82";  // あ
    const struct {
        const char* encoding;
        std::string line;
    } cases[] = {{"utf-8", hiragana + hiragana + hiragana}, {"cp932", "\x82\xa0\x82\xa0\x82\xa0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        const std::optional<ConsoleRun> run = driver::runConsole(
            dir, {"-c", "\xE5\x85\xA8\xE3\x81\xB2", "--chars", "AllHira=" + hiragana, "-l", "3",
                  "--encoding", c.encoding});  // -c 全ひ
        ASSERT_TRUE(run);
        EXPECT_EQ(run->exitCode, 0u) << run->errors;
        EXPECT_EQ(run->output, c.line + "\r\n");
    }
}

TEST_F(ZelmarExe, RefusesInTheUsersLanguageWithNothingOnStandardOutput) {
    const std::optional<ConsoleRun> run = driver::runConsole(dir, {"-c", "HalNum", "-l", "0"});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, 2u);
    EXPECT_EQ(run->output, "");
    const std::string expected =
        japaneseUser() ? "zelmar: --length \xE3\x81\xAB\xE3\x81\xAF N \xE3\x81\xBE\xE3\x81\x9F"
                         "\xE3\x81\xAF N-M"  // には N または N-M
                       : "zelmar: --length takes N or N-M, whole numbers from 1 to 99";
    EXPECT_EQ(run->errors.substr(0, expected.size()), expected) << run->errors;
    EXPECT_NE(run->errors.find("\r\n"), std::string::npos);
}

TEST_F(ZelmarExe, FailsOnAnOutputFileItCannotWriteAndLeavesNothing) {
    ASSERT_TRUE(CreateDirectoryW((dir / L"out.txt").c_str(), nullptr));
    const std::optional<ConsoleRun> run =
        driver::runConsole(dir, {"-c", "HalNum", "-n", "3", "-o", "out.txt"});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, 1u);
    EXPECT_EQ(run->output, "");
    EXPECT_NE(run->errors.find("out.txt"), std::string::npos) << run->errors;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(std::filesystem::is_empty(dir / L"out.txt"));
}

// Written key by key through the window's store over the real profile functions.
TEST_F(ZelmarExe, StartsFromASettingsFileThatTheWindowsStoreWrote) {
    const SettingsStore store{
        driver::toCp932(driver::fromWide((dir / driver::kSettingsFile).wstring()))};
    ASSERT_TRUE(store.WriteString("Setting", "Number1", "3"));
    ASSERT_TRUE(store.WriteString("Setting", "Number2", "150"));  // the window shows 99
    ASSERT_TRUE(store.WriteString("Setting", "HalNum", "1"));
    ASSERT_TRUE(store.WriteString("Setting", "Free", "1"));
    ASSERT_TRUE(store.WriteString("Character", "HalNum", "\x83\x41"));  // ア
    ASSERT_TRUE(store.WriteString("Character", "Free", " x "));         // stored in quotes
    ASSERT_TRUE(store.WriteString("Frequency", "Free", "5"));
    const std::optional<std::string> file = driver::readSettingsBytes(dir);
    ASSERT_TRUE(file);
    EXPECT_NE(file->find("Free=\" x \""), std::string::npos) << *file;

    const std::optional<ConsoleRun> run =
        driver::runConsole(dir, {"--settings", "Zelmarquintos.ini", "-n", "50"});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, 0u) << run->errors;
    const std::string katakanaA = "\xE3\x82\xA2";
    EXPECT_TRUE(
        std::regex_match(run->output, std::regex("(((" + katakanaA + ")|x| ){3,99}\r\n){50}")))
        << run->output;
}

// The same settings file through the window's batch and through -o: the passwords are known
// (one class of one character, and a form), so the two files must hold the same bytes.
TEST_F(ZelmarExe, WritesTheSameBytesAsTheWindowsBatch) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nPlural=1\r\nN=3\r\nNumber1=4\r\nNumber2=4\r\n"
                                   "Form=1\r\nAllKana=1\r\n[Character]\r\nAllKana=ア\r\n"
                                   "Form=ｱ*-*\r\n"}));
    driver::clickPosted(program.window, IDC_GENERATE);
    ASSERT_EQ(driver::waitForShellOpens(dir).size(), 1u);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    const std::optional<std::string> batch = driver::readFile(dir / driver::kOutputFile);
    ASSERT_TRUE(batch);
    ASSERT_EQ(*batch,
              "\xb1\x83\x41-\x83\x41\r\n\xb1\x83\x41-\x83\x41\r\n\xb1\x83\x41-\x83\x41\r\n");

    const std::optional<ConsoleRun> run =
        driver::runConsole(dir, {"--settings", "Zelmarquintos.ini", "-n", "3", "-o", "cli.txt"});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, 0u) << run->errors;
    EXPECT_EQ(run->output, "");
    EXPECT_EQ(driver::readFile(dir / L"cli.txt"), batch);
}

}  // namespace
}  // namespace zelmar::test
