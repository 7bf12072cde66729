// zelmar.exe as a user's script runs it: standard output to a pipe or a file, the settings file
// written by the window's own store, the output file next to the window's batch file.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "driver.h"
#include "profiles.h"
#include "resource_ids.h"
#include "settings_store.h"
#include "utf8_text.h"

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

// A rule typed with an input method's full-width semicolon reaches the parser whole from the
// wide command line, and the message names its place.
TEST_F(ZelmarExe, RefusesARuleAtItsFullWidthCharacter) {
    const std::optional<ConsoleRun> run = driver::runConsole(dir, {"--rules", "minlength: 8；"});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, 2u);
    EXPECT_EQ(run->output, "");
    const std::string expected =
        japaneseUser()
            ? "zelmar: --rules: 13文字目の「；」は全角です。半角の「;」を入力してください"
            : "zelmar: --rules: character 13: \"；\" is the full-width form; type the "
              "half-width \";\"";
    EXPECT_EQ(run->errors.substr(0, expected.size()), expected) << run->errors;
}

TEST_F(ZelmarExe, MakesPasswordsUnderARule) {
    const std::optional<ConsoleRun> run = driver::runConsole(
        dir,
        {"--rules", "allowed: [xy]; required: [z]; max-consecutive: 2", "-l", "6", "-n", "20"});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, 0u) << run->errors;
    EXPECT_EQ(run->errors, "");
    EXPECT_TRUE(std::regex_match(run->output,
                                 std::regex("((?=[xy]*z)(?![xyz]*(.)\\2\\2)[xyz]{6}\r\n){20}")))
        << run->output;
}

// The message of a file that could not be written, with its reason, in the user's language.
std::string notWritten(const std::string& file, const std::string& japanese,
                       const std::string& english) {
    return japaneseUser() ? "zelmar: 「" + file + "」に書き込めませんでした（" + japanese + "）"
                          : "zelmar: could not write \"" + file + "\": " + english;
}

// A directory or a read-only file in the target's place: refused with the reason, left as it
// was, and nothing else is left beside it.
TEST_F(ZelmarExe, RefusesAnOutputFileItCannotReplaceAndSaysWhy) {
    ASSERT_TRUE(CreateDirectoryW((dir / L"out.txt").c_str(), nullptr));
    ASSERT_TRUE(driver::writeFile(dir / L"old.txt", "old\r\n"));
    ASSERT_TRUE(SetFileAttributesW((dir / L"old.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    const struct {
        const char* file;
        std::string reason;
    } cases[] = {
        {"out.txt", notWritten("out.txt", "フォルダーです", "it is a directory")},
        {"old.txt", notWritten("old.txt", "読み取り専用です", "it is read-only")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::optional<ConsoleRun> run =
            driver::runConsole(dir, {"-c", "HalNum", "-n", "3", "-o", c.file});
        ASSERT_TRUE(run);
        EXPECT_EQ(run->exitCode, 1u);
        EXPECT_EQ(run->output, "");
        EXPECT_EQ(run->errors, c.reason + "\r\n");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              2);
    EXPECT_TRUE(std::filesystem::is_empty(dir / L"out.txt"));
    SetFileAttributesW((dir / L"old.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(driver::readFile(dir / L"old.txt"), "old\r\n");
}

// The window's batch holds Zelmarquintos.txt.tmp without sharing: zelmar.exe, writing the same
// file meanwhile, fails with the system's reason and leaves the window's file alone.
TEST_F(ZelmarExe, ASecondWriterFailsWhileTheWindowWritesTheSameFile) {
    ASSERT_TRUE(driver::writeFile(dir / driver::kOutputFile, "old\r\n"));
    ASSERT_TRUE(start({.settings = "[Setting]\r\nPlural=1\r\nN=100000000\r\nHalNum=1\r\n"}));
    driver::clickPosted(program.window, IDC_GENERATE);
    const std::filesystem::path temporary = dir / driver::kTemporaryOutputFile;
    ASSERT_TRUE(driver::waitUntil([&] { return std::filesystem::exists(temporary); },
                                  "the window's temporary file"));
    const std::optional<ConsoleRun> run =
        driver::runConsole(dir, {"-c", "HalNum", "-n", "3", "-o", "Zelmarquintos.txt"});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, 1u);
    EXPECT_EQ(run->output, "");
    // The system's own words follow, whatever they are in this language.
    const std::string prefix = japaneseUser()
                                   ? "zelmar: 「Zelmarquintos.txt」に書き込めませんでした（"
                                   : "zelmar: could not write \"Zelmarquintos.txt\": ";
    EXPECT_EQ(run->errors.substr(0, prefix.size()), prefix) << run->errors;
    EXPECT_GT(run->errors.size(), prefix.size() + 4) << run->errors;
    EXPECT_TRUE(std::filesystem::exists(temporary));
    EXPECT_GT(std::filesystem::file_size(temporary), 0u);
    EXPECT_EQ(driver::readFile(dir / driver::kOutputFile), "old\r\n");
    EXPECT_EQ(driver::closeAndWait(program), 0u);  // the close stops the batch
    EXPECT_EQ(driver::readFile(dir / driver::kOutputFile), "old\r\n");
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

// The test's own process takes no part in the console's events.
BOOL WINAPI ignoreConsoleControl(DWORD) {
    return TRUE;
}

// Ctrl+Break is not among them: Wine 8's GenerateConsoleCtrlEvent refuses it (error 6).
enum class ConsoleEvent { CtrlC, Close };

// zelmar.exe writing a long batch in a console of its own, which the test joins to send it an
// event as the user's keys or the console's close box would. Wine's non-interactive runs have
// no console of their own to share.
class ZelmarExeInterrupted : public driver::ProgramTest,
                             public testing::WithParamInterface<ConsoleEvent> {};

// The event ends zelmar.exe as it ends any console program, and the temporary file goes with it.
TEST_P(ZelmarExeInterrupted, LeavesTheOldFileAndNoTemporaryFile) {
    ASSERT_TRUE(driver::writeFile(dir / driver::kOutputFile, "old\r\n"));
    std::wstring commandLine = L"\"" + driver::commandLinePath().wstring() +
                               L"\" -c HalNum -n 2147483647 -o Zelmarquintos.txt";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                               CREATE_NEW_CONSOLE, nullptr, dir.c_str(), &startup, &started))
        << GetLastError();
    const std::filesystem::path temporary = dir / driver::kTemporaryOutputFile;
    std::error_code ignored;
    const bool writing = driver::waitUntil(
        [&] {
            const std::uintmax_t size = std::filesystem::file_size(temporary, ignored);
            return !ignored && size > 0;
        },
        "zelmar.exe to write");
    FreeConsole();
    const bool joined = writing && AttachConsole(started.dwProcessId) != FALSE;
    const DWORD joinError = GetLastError();
    bool sent = false;
    DWORD sendError = 0;
    if (joined) {
        SetConsoleCtrlHandler(ignoreConsoleControl, TRUE);
        switch (GetParam()) {
            case ConsoleEvent::CtrlC:
                sent = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != FALSE;
                break;
            case ConsoleEvent::Close: {
                const HWND console = GetConsoleWindow();
                FreeConsole();
                sent = console != nullptr && PostMessageW(console, WM_CLOSE, 0, 0) != FALSE;
                break;
            }
        }
        sendError = GetLastError();
    }
    const bool ended = sent && WaitForSingleObject(started.hProcess, 10'000) == WAIT_OBJECT_0;
    if (!ended) {
        TerminateProcess(started.hProcess, driver::kEndedByDriver);
        WaitForSingleObject(started.hProcess, INFINITE);
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(started.hProcess, &exitCode);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    FreeConsole();
    SetConsoleCtrlHandler(ignoreConsoleControl, FALSE);
    std::printf("console joined %d (error %lu), event sent %d, ended %d, exit code 0x%lX\n", joined,
                joinError, sent, ended, exitCode);
    ASSERT_TRUE(writing);
    ASSERT_TRUE(joined) << "cannot join zelmar.exe's console (error " << joinError << ")";
    ASSERT_TRUE(sent) << "error " << sendError;
    ASSERT_TRUE(ended) << "zelmar.exe did not end at the event";
    // Wine's console ends its programs at the close without the close event, with status 0: the
    // file then goes only because it was marked for removal from the start.
    if (GetParam() == ConsoleEvent::CtrlC) {
        EXPECT_EQ(exitCode, static_cast<DWORD>(STATUS_CONTROL_C_EXIT));
    }
    EXPECT_EQ(driver::readFile(dir / driver::kOutputFile), "old\r\n");
    // Wine's server closes the ended process's handles a moment after the process has ended.
    EXPECT_TRUE(driver::waitUntil([&] { return !std::filesystem::exists(temporary); },
                                  "the temporary file to go"));
    std::filesystem::remove(temporary, ignored);  // room for the next run, should this one fail
}

INSTANTIATE_TEST_SUITE_P(, ZelmarExeInterrupted,
                         testing::Values(ConsoleEvent::CtrlC, ConsoleEvent::Close),
                         [](const testing::TestParamInfo<ConsoleEvent>& event) {
                             return event.param == ConsoleEvent::CtrlC ? "CtrlC" : "Close";
                         });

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

// Profiles that the window's store saved, named on the wide command line and listed in either
// encoding.
TEST_F(ZelmarExe, StartsFromAProfileThatTheWindowsStoreSaved) {
    const SettingsStore store{
        driver::toCp932(driver::fromWide((dir / driver::kSettingsFile).wstring()))};
    StoredSettings pin;
    pin.classSwitches[classIndexOfKey("HalNum")] = StoredSwitch{1};
    pin.firstLength = 4;
    pin.secondLength = 4;
    StoredSettings shop = pin;
    shop.classCharacters[classIndexOfKey("HalNum")] = "\x83\x41";  // ア
    ASSERT_EQ(saveProfile(store, u"銀行", pin), ProfileSaving::Saved);
    ASSERT_EQ(saveProfile(store, u"ｓｈｏｐ", shop), ProfileSaving::Saved);

    const std::optional<ConsoleRun> run =
        driver::runConsole(dir, {"--settings", "Zelmarquintos.ini", "--profile",
                                 "\xE9\x8A\x80\xE8\xA1\x8C", "-n", "3"});  // 銀行
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, 0u) << run->errors;
    EXPECT_TRUE(std::regex_match(run->output, std::regex("([0-9]{4}\r\n){3}"))) << run->output;

    const std::string names[] = {toCp932(u"銀行\r\nｓｈｏｐ\r\n"),
                                 utf8FromUtf16(u"銀行\r\nｓｈｏｐ\r\n")};
    for (const char* encoding : {"cp932", "utf-8"}) {
        const std::optional<ConsoleRun> listed = driver::runConsole(
            dir, {"--settings", "Zelmarquintos.ini", "--list-profiles", "--encoding", encoding});
        ASSERT_TRUE(listed);
        EXPECT_EQ(listed->exitCode, 0u) << listed->errors;
        EXPECT_EQ(listed->output, names[encoding[0] == 'u']);
    }
}

// A path that begins with '/' names a file on the current drive, as Windows reads it: it is a
// value, not an option.
TEST_F(ZelmarExe, TakesAPathThatBeginsWithASlash) {
    // Appended: GCC 12 takes "/" + a string for an overlap.
    std::string rooted(1, '/');
    rooted += driver::toUtf8(driver::fromWide(dir.relative_path().generic_wstring()));
    ASSERT_TRUE(driver::writeFile(dir / driver::kSettingsFile, "[Setting]\r\nHalNum=1\r\n"));
    const std::optional<ConsoleRun> run = driver::runConsole(
        dir, {"--settings", rooted + "/Zelmarquintos.ini", "-n", "2", "-o", rooted + "/slash.txt"});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, 0u) << run->errors;
    EXPECT_EQ(run->errors, "");
    const std::optional<std::string> file = driver::readFile(dir / "slash.txt");
    ASSERT_TRUE(file);
    EXPECT_TRUE(std::regex_match(*file, std::regex("([0-9]{8}\r\n){2}"))) << *file;
}

// Without options: one password of the strong default, whose entropy names its band in the
// user's language.
TEST_F(ZelmarExe, MakesTheStrongDefaultWithoutOptions) {
    std::optional<ConsoleRun> run = driver::runConsole(dir, {});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, 0u) << run->errors;
    EXPECT_TRUE(std::regex_match(run->output, std::regex("[0-9A-Za-z]{16}\r\n"))) << run->output;
    run = driver::runConsole(dir, {"--entropy"});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->output, japaneseUser() ? "92.40 ビット（強い）\r\n" : "92.40 bits (strong)\r\n");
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
