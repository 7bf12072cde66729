// 各種類を1文字以上含める in the window: every password of a batch holds a character of each
// checked class, and a length too short for them makes no password and no file.
#include <filesystem>

#include "main_window_checks.h"

namespace zelmar::test {
namespace {

constexpr char kThreeClasses[] =
    "[Setting]\r\nEveryClass=1\r\nHalEngSma=1\r\nHalEngBig=1\r\n"
    "HalNum=1\r\n";

bool holdsOneOf(std::string_view line, std::u16string_view characters) {
    return line.find_first_of(driver::toCp932(characters)) != std::string_view::npos;
}

using MainWindowEveryClass = driver::ProgramTest;

TEST_F(MainWindowEveryClass, EveryPasswordOfABatchOfTenThousandHoldsEachCheckedClass) {
    // Three places for three classes: without the rule, about 2 passwords in 9 would lack one.
    ASSERT_TRUE(start({.settings = std::string(kThreeClasses) +
                                   "Number1=3\r\nNumber2=4\r\nPlural=1\r\nN=10000\r\n"}));
    generate(program.window);
    ASSERT_EQ(driver::waitForShellOpens(dir).size(), 1u);

    const std::optional<std::string> file = driver::readFile(dir / driver::kOutputFile);
    ASSERT_TRUE(file);
    std::size_t lines = 0;
    for (std::size_t start = 0, end; (end = file->find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        const std::string_view line(file->data() + start, end - start);
        ++lines;
        ASSERT_TRUE(line.size() == 3 || line.size() == 4) << line;
        ASSERT_TRUE(holdsOneOf(line, defaultCharacters("HalEngSma"))) << line;
        ASSERT_TRUE(holdsOneOf(line, defaultCharacters("HalEngBig"))) << line;
        ASSERT_TRUE(holdsOneOf(line, defaultCharacters("HalNum"))) << line;
    }
    EXPECT_EQ(lines, 10000u);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// The form's fixed letter holds the letters, so its one wildcard is left for the digits.
TEST_F(MainWindowEveryClass, AFixedCharacterOfTheFormHoldsItsClass) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nEveryClass=1\r\nHalEngSma=1\r\nHalNum=1\r\n"
                                   "Form=1\r\nNumber1=2\r\nNumber2=2\r\nPlural=1\r\nN=200\r\n"
                                   "[Character]\r\nForm=a*\r\n"}));
    generate(program.window);
    ASSERT_EQ(driver::waitForShellOpens(dir).size(), 1u);
    const std::optional<std::string> file = driver::readFile(dir / driver::kOutputFile);
    ASSERT_TRUE(file);
    std::size_t lines = 0;
    for (std::size_t start = 0, end; (end = file->find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        const std::string_view line(file->data() + start, end - start);
        ++lines;
        ASSERT_EQ(line.size(), 2u) << line;
        EXPECT_EQ(line[0], 'a') << line;
        EXPECT_TRUE(holdsOneOf(line.substr(1), defaultCharacters("HalNum"))) << line;
    }
    EXPECT_EQ(lines, 200u);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// Fewer places than classes: a message, no password, and a batch leaves the file as it was. One
// program for a single password and one for a batch, each in a directory of its own.
TEST(MainWindowEveryClassModes, TooShortALengthMakesNoPasswordAndNoFile) {
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "single");
        const auto dir = driver::freshWorkDir();
        ASSERT_TRUE(driver::writeFile(dir / driver::kOutputFile, "earlier\r\n"));
        driver::Program program = driver::launch(
            dir, {.settings = std::string(kThreeClasses) +
                              "Number1=2\r\nNumber2=2\r\nPlural=" + (batch ? "1" : "0") + "\r\n"});
        ASSERT_TRUE(program);
        const HWND window = program.window;
        driver::setText(window, IDC_OUTPUT, u"kept");
        ASSERT_TRUE(generateExpectingWarning(window, kErrorCaption,
                                             u"各種類を1文字以上含めるには長さが足りません"));
        ASSERT_TRUE(driver::waitUntil([&] { return isTimedTitle(driver::text(window)); },
                                      "the timed title"));
        EXPECT_EQ(password(window), u"kept");
        EXPECT_EQ(driver::readFile(dir / driver::kOutputFile), "earlier\r\n");
        EXPECT_TRUE(driver::readShellOpens(dir).empty());
        EXPECT_EQ(driver::closeAndWait(program), 0u);
    }
}

}  // namespace
}  // namespace zelmar::test
