// The driver against its own fixture dialog, so that a failure in a program's test is the
// program's and not the driver's.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "driver.h"
#include "fixture_ids.h"

namespace driver = zelmar::driver;

namespace {

using Driver = driver::ProgramTest;

// Launch options for the fixture: only the family and the exe differ from the defaults, so a
// launch still waits for the main window.
driver::LaunchOptions fixtureDialog(driver::Family family = driver::Family::NT) {
    return {.family = family, .exe = driver::fromHostPath(ZELMAR_FIXTURE_HOST_PATH)};
}

// The messages of the failures that the step records, which do not count against this test.
std::vector<std::string> failuresOf(const std::function<void()>& step) {
    testing::TestPartResultArray results;
    {
        // The inner scope matters: the reporter takes over on construction and hands back on
        // destruction, so failures recorded after the step count against the test again. Only this
        // thread is intercepted, so the step must record its failures here.
        const testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        step();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) {
        messages.emplace_back(results.GetTestPartResult(i).message());
    }
    return messages;
}

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Writes through one text form and reads back through the other, so that an error in either
// conversion cannot cancel itself out.
TEST_F(Driver, ReadsAndWritesTextInBothForms) {
    ASSERT_TRUE(start(fixtureDialog()));
    EXPECT_EQ(driver::text(program.window), u"フィクスチャ");

    ASSERT_TRUE(driver::setText(program.window, IDC_FIXTURE_EDIT, u"パスワードa"));
    EXPECT_EQ(driver::text(program.window, IDC_FIXTURE_EDIT), u"パスワードa");
    // Five two-byte characters and a one-byte letter make 11 bytes. The literal is split before
    // the a because a hex escape takes every hex digit that follows, and \x68a would be read as
    // one number.
    EXPECT_EQ(driver::textBytes(program.window, IDC_FIXTURE_EDIT),
              "\x83\x70\x83\x58\x83\x8f\x81\x5b\x83\x68"
              "a");

    // Three bytes make two characters: \xb1 stands alone as a half-width one, and \x82\xa0 form a
    // pair.
    ASSERT_TRUE(driver::setTextBytes(program.window, IDC_FIXTURE_EDIT, "\xb1\x82\xa0"));
    EXPECT_EQ(driver::text(program.window, IDC_FIXTURE_EDIT), u"ｱあ");

    // The field shows 8 because the fixture sets its spin control to that at start-up; a refused x
    // must leave it unchanged.
    driver::typeText(driver::control(program.window, IDC_FIXTURE_SPIN_FIELD), u"x");
    EXPECT_EQ(driver::text(program.window, IDC_FIXTURE_SPIN_FIELD), u"8") << "ES_NUMBER refuses";

    // The fixture's WM_CLOSE handler passes this code to EndDialog, and WinMain returns it, so a
    // match shows a normal end and not one forced by the driver.
    EXPECT_EQ(driver::closeAndWait(program), FIXTURE_EXIT_CODE);
}

TEST_F(Driver, ClicksAndReadsButtonStates) {
    ASSERT_TRUE(start(fixtureDialog()));
    // The fixture returns TRUE from WM_INITDIALOG, which leaves the initial focus to the dialog
    // manager.
    EXPECT_EQ(driver::focusedControl(program.window),
              driver::control(program.window, IDC_FIXTURE_EDIT));
    EXPECT_FALSE(driver::isChecked(program.window, IDC_FIXTURE_CHECK));
    driver::click(program.window, IDC_FIXTURE_CHECK);  // a click also takes the focus
    EXPECT_TRUE(driver::isChecked(program.window, IDC_FIXTURE_CHECK));
    EXPECT_TRUE(driver::isEnabled(program.window, IDC_FIXTURE_CHECK));
    EXPECT_FALSE(driver::isEnabled(program.window, IDC_FIXTURE_DISABLED));
    EXPECT_EQ(driver::focusedControl(program.window),
              driver::control(program.window, IDC_FIXTURE_CHECK));
}

TEST_F(Driver, ReadsAndAnswersMessageBoxes) {
    ASSERT_TRUE(start(fixtureDialog()));

    // Posted, not sent: the handler stays inside MessageBoxW until the box is answered, so a sent
    // click would not return in time for the steps below.
    driver::clickPosted(program.window, IDC_FIXTURE_WARNING);
    HWND warning = driver::waitForOwnedDialog(program.window);
    ASSERT_TRUE(warning);
    const driver::MessageBoxInfo info = driver::readMessageBox(warning);
    EXPECT_EQ(info.caption, u"確認");
    EXPECT_EQ(info.text, u"注意してください\n二行目");
    EXPECT_EQ(info.buttons, std::vector<int>{IDOK});
    EXPECT_TRUE(info.hasIcon);
    EXPECT_EQ(driver::iconOf(warning), driver::BoxIcon::Warning);
    // The box is modal and disables its owner, so it has to be gone before the next button is
    // tried.
    EXPECT_TRUE(driver::answer(warning, IDOK));

    driver::clickPosted(program.window, IDC_FIXTURE_QUESTION);
    HWND question = driver::waitForOwnedDialog(program.window);
    ASSERT_TRUE(question);
    EXPECT_EQ(driver::readMessageBox(question).buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(driver::iconOf(question), driver::BoxIcon::Question);
    EXPECT_TRUE(driver::answer(question, IDNO));
    // The fixture writes the answer only after MessageBoxW returns, which may be later than the
    // box's closing, so the text is waited for and not read at once.
    EXPECT_TRUE(driver::waitForText(driver::control(program.window, IDC_FIXTURE_EDIT), u"no"));
    EXPECT_TRUE(driver::handledWithoutOwnedDialog(program.window));
}

// A sent click whose handler opens a message box gets no answer while the box is open.
TEST_F(Driver, AClickIntoAnUnexpectedMessageBoxFailsNamingTheBox) {
    ASSERT_TRUE(start(fixtureDialog()));
    // Starts as true, so that the check below can pass only if click itself returned false.
    bool clicked = true;
    const std::vector<std::string> failures =
        failuresOf([&] { clicked = driver::click(program.window, IDC_FIXTURE_WARNING); });
    EXPECT_FALSE(clicked);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(contains(failures[0], "BM_CLICK")) << failures[0];
    // The expected part has the form that describeDialog builds: the quoted caption, a colon and
    // the quoted message.
    EXPECT_TRUE(contains(failures[0], "\"確認\": \"注意してください\n二行目\"")) << failures[0];
    // Ended, so that the test's further steps fail at once.
    EXPECT_EQ(driver::waitForExit(program), driver::kEndedByDriver);
}

// The check observes that the posted key has been handled: Escape's command is in the field as
// soon as it returns, and Enter on the warning button has opened a box that may not show yet.
TEST_F(Driver, TellsWhetherAPostedKeyOpenedADialog) {
    ASSERT_TRUE(start(fixtureDialog()));
    // Escape reaches the fixture as IDCANCEL, whose value is 2, hence the text expected below.
    driver::pressEscape(program.window, IDC_FIXTURE_EDIT);
    EXPECT_TRUE(driver::handledWithoutOwnedDialog(program.window));
    EXPECT_EQ(driver::text(program.window, IDC_FIXTURE_EDIT), u"command 2");

    driver::pressEnter(program.window, IDC_FIXTURE_WARNING);
    bool passed = true;
    const std::vector<std::string> failures =
        failuresOf([&] { passed = driver::handledWithoutOwnedDialog(program.window); });
    EXPECT_FALSE(passed);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(contains(failures[0], "\"確認\": \"注意してください\n二行目\"")) << failures[0];
    // The failed check leaves the box open. It must be answered before the close, because the main
    // window is disabled while the box is up.
    HWND box = driver::waitForOwnedDialog(program.window);
    ASSERT_TRUE(box);
    EXPECT_TRUE(driver::answer(box, IDOK));
    EXPECT_EQ(driver::closeAndWait(program), FIXTURE_EXIT_CODE);
}

// The fixture handles IDOK (1) and IDCANCEL (2) by writing to the edit field and does not end, so
// the program must still be running after both keys.
TEST_F(Driver, PressesEnterAndEscapeAsCommandsOneAndTwo) {
    ASSERT_TRUE(start(fixtureDialog()));
    HWND edit = driver::control(program.window, IDC_FIXTURE_EDIT);
    driver::pressEnter(program.window, IDC_FIXTURE_EDIT);
    EXPECT_TRUE(driver::waitForText(edit, u"command 1"));
    driver::pressEscape(program.window, IDC_FIXTURE_EDIT);
    EXPECT_TRUE(driver::waitForText(edit, u"command 2"));
    EXPECT_TRUE(driver::isRunning(program));
}

TEST_F(Driver, MovesSpinControlsAndTrackbars) {
    ASSERT_TRUE(start(fixtureDialog()));
    HWND spin = driver::control(program.window, IDC_FIXTURE_SPIN);
    EXPECT_EQ(driver::spinPosition(spin), 8);
    // The fixture's range is 1 to 99, so 150 is held at 99, and the field beside the control must
    // follow.
    driver::setSpinPosition(spin, 150);
    EXPECT_EQ(driver::spinPosition(spin), 99);
    EXPECT_EQ(driver::text(program.window, IDC_FIXTURE_SPIN_FIELD), u"99");

    HWND trackbar = driver::control(program.window, IDC_FIXTURE_TRACKBAR);
    EXPECT_EQ(driver::trackbarPosition(trackbar), 3);
    EXPECT_EQ(driver::trackbarRange(trackbar), std::make_pair(1, 5));
    // Likewise, 9 lies beyond the trackbar's range of 1 to 5 and stops at 5.
    driver::setTrackbarPosition(trackbar, 9);
    EXPECT_EQ(driver::trackbarPosition(trackbar), 5);
}

TEST_F(Driver, RunsTheWin98CopyAsAByteTextPlatform) {
    ASSERT_TRUE(start(fixtureDialog()));
    // Launched directly into a local, because the test's own program member already holds the NT
    // instance; both run at once from the same directory. The local's destructor ends this one if
    // it still runs.
    driver::Program win98 = driver::launch(dir, fixtureDialog(driver::Family::Win98));
    ASSERT_TRUE(win98);
    // The fixture shows dwPlatformId as a decimal number: 2 is VER_PLATFORM_WIN32_NT and 1 is
    // VER_PLATFORM_WIN32_WINDOWS.
    EXPECT_EQ(driver::text(program.window, IDC_FIXTURE_PLATFORM), u"2");
    EXPECT_EQ(driver::text(win98.window, IDC_FIXTURE_PLATFORM), u"1");
    EXPECT_TRUE(std::filesystem::exists(dir / L"ZelmarFixture98.exe"));
}

TEST_F(Driver, RecordsWhatTheShellIsAskedToOpen) {
    // The fixture asks for a bare fixture.txt, which is looked up from its current directory, so
    // the file has to exist in dir before the click.
    ASSERT_TRUE(driver::writeFile(dir / L"fixture.txt", "text\r\n"));
    ASSERT_TRUE(start(fixtureDialog()));
    driver::clickPosted(program.window, IDC_FIXTURE_SHELL);
    const std::vector<driver::ShellOpen> opens = driver::waitForShellOpens(dir);
    ASSERT_EQ(opens.size(), 1u);
    // Only the end is compared, since the recorder may be given a full path for the bare name.
    EXPECT_TRUE(opens[0].file.ends_with(u"fixture.txt")) << driver::toUtf8(opens[0].file);
}

TEST_F(Driver, WritesAndReadsSettingsFilesAsCodePage932) {
    // Before anything is written there is no value at all, as distinct from an empty file.
    EXPECT_FALSE(driver::readSettingsBytes(dir));
    ASSERT_TRUE(driver::writeSettings(dir, "[Character]\r\nFree=アa\r\n"));
    // The UTF-8 input is stored as code page 932, where the katakana takes the two bytes 83 41.
    // The split literal again keeps the a out of the hex escape.
    EXPECT_EQ(driver::readSettingsBytes(dir),
              "[Character]\r\nFree=\x83\x41"
              "a\r\n");
    EXPECT_EQ(driver::readSettings(dir), "[Character]\r\nFree=アa\r\n");
    EXPECT_TRUE(std::filesystem::is_empty(driver::freshWorkDir())) << "a rerun starts empty";
}

TEST_F(Driver, EndsAProgramThatATestLeavesRunning) {
    ASSERT_TRUE(start(fixtureDialog()));
    HANDLE process = nullptr;
    // A second handle lets the test wait on the process after program has given up its own;
    // SYNCHRONIZE is the one right that a wait needs.
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), program.process, GetCurrentProcess(), &process,
                                SYNCHRONIZE, FALSE, 0));
    program = driver::Program();  // dropped, as a second start or the end of the test drops it
    // With a timeout of 0 this does not wait: the process must already have ended when the
    // assignment returns, not merely have been told to end.
    EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_OBJECT_0);
    CloseHandle(process);
}

}  // namespace
