// The program run as a Windows 98-family system: disabled full-width buttons, the start-up
// warning, and generation over code page 932 bytes.
#include "main_window_checks.h"

namespace zelmar::test {
namespace {

using BytePlatform = driver::ProgramTest;

// The last sentence asks whether to stop showing the message, so Yes is the answer that silences
// it and No lets it return.
constexpr char16_t kStartupWarning[] =
    u"このOSでは全角文字を使用できません\n"
    u"全角文字を使用した場合、文字化けや誤作動の原因となります\n"
    u"\n"
    u"今後このメッセージを表示しないようにしますか？";

const driver::LaunchOptions kWin98{.family = driver::Family::Win98, .exe = {}};
// For a start that meets the warning: it must not wait for the main window, which is ready only
// after the box is answered. A test that uses this answers the box before it works with the
// window.
const driver::LaunchOptions kWin98WithWarning{
    .family = driver::Family::Win98, .exe = {}, .waitForWindow = false};

// Waits for the start-up warning, checks it and answers it.
void answerStartupWarning(driver::Program& program, int answer) {
    const HWND box = driver::waitForOwnedDialog(program.window);
    ASSERT_NE(box, nullptr);
    expectWarningBox(box, u"はじめに", kStartupWarning, {IDYES, IDNO});
    ASSERT_TRUE(driver::answer(box, answer));
    // Only from here on can the caller use or close the main window.
    ASSERT_NE(driver::waitForMainWindow(program), nullptr);
}

// Three runs in one directory, where the settings file is all that passes between them. No leaves
// no file, so the second run asks again; Yes stores Warning=1, so the third starts without a box.
TEST_F(BytePlatform, StartupWarningComesBackUntilAnsweredYes) {
    ASSERT_TRUE(start(kWin98WithWarning));
    answerStartupWarning(program, IDNO);
    EXPECT_FALSE(driver::readSettings(dir).has_value());  // No writes nothing
    EXPECT_EQ(driver::closeAndWait(program), 0u);

    ASSERT_TRUE(start(kWin98WithWarning));
    answerStartupWarning(program, IDYES);
    // Read while the program still runs, so the answer itself has saved the file, not the closing.
    // The comparison is exact: all the settings are written, in this order, not just Warning.
    EXPECT_EQ(driver::readSettings(dir),
              "[Setting]\r\nNumber1=8\r\nNumber2=8\r\nMethod=1\r\n"
              "AllEngSma=0\r\nAllEngBig=0\r\nAllNum=0\r\nAllSig=0\r\nAllKana=0\r\n"
              "AllHira=0\r\nHalEngSma=0\r\nHalEngBig=0\r\nHalNum=0\r\nHalSig=0\r\n"
              "HalKana=0\r\nFree=0\r\nRule=0\r\nWarning=1\r\n[Character]\r\nFree=\r\n");
    EXPECT_EQ(driver::closeAndWait(program), 0u);

    // This start waits for the main window, which works only because no box is due any more.
    ASSERT_TRUE(start(kWin98));
    EXPECT_TRUE(driver::handledWithoutOwnedDialog(program.window));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(BytePlatform, AYesThatCannotBeSavedIsReported) {
    // A directory under the settings file's name makes each attempt to save fail, and there are no
    // stored settings to silence the warning.
    std::filesystem::create_directory(dir / driver::kSettingsFile);
    ASSERT_TRUE(start(kWin98WithWarning));
    HWND box = driver::waitForOwnedDialog(program.window);
    ASSERT_TRUE(box);
    ASSERT_TRUE(driver::answer(box, IDYES));
    for (int report = 0; report < 2; ++report) {  // the answer's, then closing's
        box = driver::waitForOwnedDialog(program.window);
        ASSERT_TRUE(box);
        expectWarningBox(box, kErrorCaption, u"「Zelmarquintos.ini」に設定を保存できませんでした");
        ASSERT_TRUE(driver::answer(box, IDOK));
        if (report == 0) {
            ASSERT_NE(driver::waitForMainWindow(program), nullptr);
            // Only asks the window to close: the failed save opens a second report, which the next
            // turn of the loop has to answer before the program can end.
            driver::closeWindow(program.window);
        }
    }
    // Settings that could not be saved do not change the exit code.
    EXPECT_EQ(driver::waitForExit(program), 0u);
}

TEST_F(BytePlatform, FullWidthButtonsAreDisabledKeepTheirStateAndAreIgnored) {
    // Warning=1 keeps the start-up box away, so the start can wait for the main window.
    ASSERT_TRUE(start({.family = driver::Family::Win98,
                       .settings = "[Setting]\r\nWarning=1\r\nAllKana=1\r\n"
                                   "HalNum=1\r\nMethod=0\r\n"}));
    const HWND window = program.window;
    for (const CharacterClass& c : kCharacterClasses) {
        // The class table decides which buttons are enabled here; the key in the message names the
        // class that differs.
        EXPECT_EQ(driver::isEnabled(window, controlsOf(c).buttonId), c.offeredOnBytePath) << c.key;
    }
    EXPECT_TRUE(driver::isChecked(window, IDC_CLASS_ALL_KANA));

    generate(window);  // rearrange: the checked full-width class plays no part
    std::string sorted = driver::textBytes(window, IDC_OUTPUT);
    // Rearranging uses each character of the class once, in random order. Sorted, the ten digits
    // always read the same, and a single byte from the full-width class would show.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "0123456789");

    EXPECT_EQ(driver::closeAndWait(program), 0u);
    const auto settings = driver::readSettings(dir);
    ASSERT_TRUE(settings);
    // The disabled button's check is saved as it was loaded, so the choice is not lost by a run on
    // this system.
    EXPECT_NE(settings->find("AllKana=1\r\n"), std::string::npos);
    EXPECT_NE(settings->find("AllHira=0\r\n"), std::string::npos);
}

TEST_F(BytePlatform, GeneratesFromTheHalfWidthClassesAndCountsBytes) {
    // Equal lengths fix the password at 40, and the [Character] section replaces the half-width
    // katakana with three of them.
    ASSERT_TRUE(start({.family = driver::Family::Win98,
                       .settings = "[Setting]\r\nWarning=1\r\nHalKana=1\r\n"
                                   "Free=1\r\nNumber1=40\r\nNumber2=40\r\n"
                                   "[Character]\r\nHalKana=ｱｲｳ\r\n"}));
    const HWND window = program.window;
    driver::setTextBytes(window, IDC_FREE_TEXT, "z!");
    generate(window);
    const std::string shown = driver::textBytes(window, IDC_OUTPUT);
    EXPECT_EQ(shown.size(), 40u);
    // Comparing byte by byte is enough, because each of these five characters is a single byte in
    // code page 932.
    EXPECT_TRUE(onlyFrom<char>(shown, driver::toCp932(u"ｱｲｳz!")));

    // 26 double-byte characters are 52 bytes: over this path's limit of 50, although the
    // wide-text path takes 26 characters.
    driver::setTextBytes(window, IDC_FREE_TEXT, driver::toCp932(std::u16string(26, u'あ')));
    ASSERT_TRUE(generateExpectingWarning(window, kErrorCaption,
                                         u"フリースペースに入力された文字がが50字を超えています"));
    // The command has to be over before the field is read, or a late change would be missed. The
    // refused request leaves the earlier password in place.
    ASSERT_TRUE(driver::settle(window));
    EXPECT_EQ(driver::textBytes(window, IDC_OUTPUT), shown);

    // Back within the limit; otherwise the same warning would come up instead of a password.
    driver::setTextBytes(window, IDC_FREE_TEXT, "z!");
    driver::setText(window, IDC_LENGTH_FIRST, u"150");
    driver::setText(window, IDC_LENGTH_SECOND, u"150");
    generate(window);
    // A length of 150 is cut to 99, and the cut value is both written back to the fields and used
    // for the password.
    EXPECT_EQ(driver::text(window, IDC_LENGTH_FIRST), u"99");
    EXPECT_EQ(driver::text(window, IDC_LENGTH_SECOND), u"99");
    EXPECT_EQ(driver::textBytes(window, IDC_OUTPUT).size(), 99u);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// The batch file holds the bytes unconverted, so it shows what the output field cannot: the two
// bytes of a double-byte character are permuted separately.
TEST_F(BytePlatform, BatchRearrangesTheBytesOfADoubleByteCharacterSeparately) {
    // The free text is the only class checked, so each line is a rearrangement of its two bytes
    // alone.
    ASSERT_TRUE(start({.family = driver::Family::Win98,
                       .settings = "[Setting]\r\nWarning=1\r\nFree=1\r\n"
                                   "Method=0\r\nPlural=1\r\nN=20\r\n"}));
    driver::setText(program.window, IDC_FREE_TEXT, u"あ");  // 0x82 0xA0
    generate(program.window);
    ASSERT_EQ(driver::waitForShellOpens(dir).size(), 1u);

    const std::optional<std::string> file = driver::readFile(dir / driver::kOutputFile);
    ASSERT_TRUE(file);
    std::size_t inOrder = 0;
    std::size_t reversed = 0;
    // A line is two bytes and CR LF, 4 in all, so 20 lines are 80 bytes. The bound leaves out an
    // incomplete last piece, which the size check below would report.
    for (std::size_t at = 0; at + 4 <= file->size(); at += 4) {
        const std::string line = file->substr(at, 4);
        inOrder += line == "\x82\xa0\r\n";
        reversed += line == "\xa0\x82\r\n";
    }
    EXPECT_EQ(file->size(), 80u);
    // Together with the size, this shows that each line is one of the two orders and nothing else.
    EXPECT_EQ(inOrder + reversed, 20u);
    EXPECT_GT(inOrder, 0u);  // all 20 alike would happen once in half a million runs
    EXPECT_GT(reversed, 0u);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test
