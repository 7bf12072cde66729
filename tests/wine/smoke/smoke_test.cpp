// The main paths of the program, kept short so that they can run on any build of the exe: the
// one of this tree, or the one of the release package (ZELMAR_PROGRAM).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "driver.h"
#include "password_checks.h"
#include "resource_ids.h"
#include "zelmarquintos_version.h"

namespace zelmar::test {
namespace {

using Smoke = driver::ProgramTest;

// The run starts without settings, so the length of 8, the title and the saved numbers are the
// program's defaults; the one class clicked is the only choice made.
TEST_F(Smoke, OpensGeneratesAndClosesWritingItsSettings) {
    ASSERT_TRUE(start());
    const HWND window = program.window;
    EXPECT_EQ(driver::text(window), u"Zelmarquintos");

    driver::click(window, IDC_CLASS_HAL_NUM);
    driver::click(window, IDC_GENERATE);
    const std::u16string password = driver::text(window, IDC_OUTPUT);
    EXPECT_EQ(password.size(), 8u);
    EXPECT_TRUE(onlyFrom(password, u"0123456789")) << driver::toUtf8(password);
    // The title was the plain program name before and must have changed with the generation.
    EXPECT_TRUE(isTimedTitle(driver::text(window)));

    EXPECT_EQ(driver::closeAndWait(program), 0u);
    const std::optional<std::string> settings = driver::readSettings(dir);
    ASSERT_TRUE(settings);
    // These keys stand together in this order although the test touched none of them: closing
    // writes the current values, not only the changed ones.
    EXPECT_NE(settings->find("[Setting]\r\nNumber1=8\r\nNumber2=8\r\nMethod=1\r\n"),
              std::string::npos)
        << *settings;
    // The leading line break ties the match to the start of a line, so a longer key with the same
    // ending cannot satisfy it.
    EXPECT_NE(settings->find("\r\nHalNum=1\r\n"), std::string::npos) << *settings;
}

TEST_F(Smoke, WritesABatchToTheOutputFileAndHandsItToTheShell) {
    // No length is given, so the three passwords have the default of 8 characters.
    ASSERT_TRUE(start({.settings = "[Setting]\r\nPlural=1\r\nN=3\r\nHalEngSma=1\r\n"}));
    driver::click(program.window, IDC_GENERATE);

    const std::vector<driver::ShellOpen> opens = driver::waitForShellOpens(dir);
    // Three passwords must lead to a single open, as the whole batch goes into one file.
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(std::filesystem::path(opens[0].file).filename(), u"Zelmarquintos.txt");
    const std::optional<std::string> file = driver::readFile(dir / driver::kOutputFile);
    ASSERT_TRUE(file);
    // regex_match has to cover the whole file, so a fourth line or a missing last line break
    // fails.
    static const std::regex kThreeLines("([a-z]{8}\r\n){3}");
    EXPECT_TRUE(std::regex_match(*file, kThreeLines)) << *file;
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// The exe carries the project's version, which also names the release package.
TEST_F(Smoke, VersionResourceHoldsTheProjectVersion) {
    const std::wstring exe = driver::programPath().wstring();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &handle);
    ASSERT_GT(size, 0u) << "no version resource";
    // The pointers that VerQueryValueW hands out below point into this buffer, which therefore has
    // to outlive them.
    std::vector<std::byte> data(size);
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, data.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
    // Each DWORD holds two parts of the version, the first in the upper 16 bits: 1 and 2 would
    // give 0x00010002. The cast comes before the shift so that the shift is done on an unsigned
    // value.
    EXPECT_EQ(fixed->dwFileVersionMS, DWORD{ZELMAR_VERSION_MAJOR} << 16 | ZELMAR_VERSION_MINOR);
    EXPECT_EQ(fixed->dwFileVersionLS, DWORD{ZELMAR_VERSION_PATCH} << 16 | ZELMAR_VERSION_TWEAK);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);

    // Reads one text from the version strings. The path names a single language and code page
    // block, so a text stored under another block counts as missing.
    const auto value = [&](const wchar_t* name) {
        const std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
        wchar_t* text = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&text), &length)) {
            // The marker makes a missing text show up as a plain mismatch in the comparison.
            return std::u16string(u"(none)");
        }
        return std::u16string(reinterpret_cast<const char16_t*>(text));
    };
    EXPECT_EQ(driver::toUtf8(value(L"FileVersion")), ZELMAR_VERSION_TEXT);
    EXPECT_EQ(driver::toUtf8(value(L"ProductVersion")), ZELMAR_VERSION_TEXT);
    EXPECT_EQ(driver::toUtf8(value(L"ProductName")), ZELMAR_PRODUCT_NAME);
}

// The same request runs twice, first to standard output and then to a file, and both must give
// three lines of eight digits with the same line breaks.
TEST_F(Smoke, CommandLineProgramWritesPasswordsToStandardOutputAndToAFile) {
    const std::optional<driver::ConsoleRun> shown =
        driver::runConsole(dir, {"-c", "HalNum", "-n", "3"});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->exitCode, 0u) << shown->errors;
    static const std::regex kThreeLines("([0-9]{8}\r\n){3}");
    EXPECT_TRUE(std::regex_match(shown->output, kThreeLines)) << shown->output;

    const std::optional<driver::ConsoleRun> written =
        driver::runConsole(dir, {"-c", "HalNum", "-n", "3", "-o", "out.txt"});
    ASSERT_TRUE(written);
    EXPECT_EQ(written->exitCode, 0u) << written->errors;
    // With -o the passwords go to the file alone; nothing may appear on standard output as well.
    EXPECT_EQ(written->output, "");
    const std::optional<std::string> file = driver::readFile(dir / L"out.txt");
    ASSERT_TRUE(file);
    EXPECT_TRUE(std::regex_match(*file, kThreeLines)) << *file;
}

}  // namespace
}  // namespace zelmar::test
