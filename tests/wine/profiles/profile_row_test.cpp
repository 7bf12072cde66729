// The main window's profile row: saving the current choices under a name, choosing a profile,
// the mark while the choices differ, overwriting and deleting (both asked), the profile chosen
// last at the next start, and what a chosen profile makes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "class_controls.h"
#include "main_window_checks.h"
#include "option_steps.h"
#include "profile_texts.h"

namespace zelmar::test {
namespace {

using driver::toUtf8;

using ProfileRowTest = driver::ProgramTest;

// Every entry of the list, in its order.
std::vector<std::u16string> listEntries(HWND mainWindow) {
    const HWND list = driver::control(mainWindow, IDC_PROFILE_LIST);
    std::vector<std::u16string> entries;
    const auto count = driver::send(list, CB_GETCOUNT);
    for (LRESULT i = 0; count && i < *count; ++i) {
        const auto length = driver::send(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(i));
        std::u16string entry(length ? static_cast<std::size_t>(*length) + 1 : 1, u'\0');
        const auto copied = driver::send(list, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                         reinterpret_cast<LPARAM>(entry.data()));
        entry.resize(copied && *copied > 0 ? static_cast<std::size_t>(*copied) : 0);
        entries.push_back(entry);
    }
    return entries;
}

std::vector<std::u16string> listOf(std::initializer_list<std::u16string_view> names) {
    std::vector<std::u16string> entries{std::u16string(kUnnamedChoicesEntry)};
    entries.insert(entries.end(), names.begin(), names.end());
    return entries;
}

// What the list shows chosen.
std::u16string chosenEntry(HWND mainWindow) {
    return driver::text(mainWindow, IDC_PROFILE_LIST);
}

// Chooses the entry as the list does for a user: the selection, then its notification.
bool choose(HWND mainWindow, int index) {
    const HWND list = driver::control(mainWindow, IDC_PROFILE_LIST);
    return driver::send(list, CB_SETCURSEL, static_cast<WPARAM>(index)) &&
           driver::send(mainWindow, WM_COMMAND, MAKEWPARAM(IDC_PROFILE_LIST, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(list));
}

HWND openNameDialog(HWND mainWindow) {
    return openOwned(mainWindow, IDC_PROFILE_SAVE);
}

// 保存, the name, OK: saved without a question.
bool saveAs(HWND mainWindow, std::u16string_view name) {
    const HWND dialog = openNameDialog(mainWindow);
    return dialog && driver::setText(dialog, IDC_PROFILE_NAME, name) && confirm(dialog);
}

// The 確認 question owned by owner, with its text and はい/いいえ, answered.
void answerQuestion(HWND owner, std::u16string_view question, int answer) {
    const HWND box = driver::waitForOwnedDialog(owner);
    ASSERT_TRUE(box && driver::settle(box));
    const driver::MessageBoxInfo shown = driver::readMessageBox(box);
    EXPECT_EQ(toUtf8(shown.caption), "確認");
    EXPECT_EQ(toUtf8(shown.text), toUtf8(question));
    EXPECT_EQ(shown.buttons, (std::vector<int>{IDYES, IDNO}));
    ASSERT_TRUE(driver::answer(box, answer));
}

bool holds(const std::string& settings, std::string_view text) {
    return settings.find(text) != std::string::npos;
}

// The choices of the window as a profile of digits alone, six of them, leaves them.
void expectDigitsProfileLoaded(HWND window) {
    for (const CharacterClass& c : kCharacterClasses) {
        EXPECT_EQ(driver::isChecked(window, controlsOf(c).buttonId), c.key == "HalNum") << c.key;
    }
    EXPECT_EQ(driver::text(window, IDC_LENGTH_FIRST), u"6");
    EXPECT_EQ(driver::text(window, IDC_LENGTH_SECOND), u"6");
    EXPECT_TRUE(driver::isChecked(window, IDC_METHOD_RANDOM));
    EXPECT_FALSE(driver::isChecked(window, IDC_RULE_SWITCH));
}

// Saved, the profile is chosen; a change marks it; choosing it again gives its choices back to
// every control and to the next password; the next start shows it chosen.
TEST_F(ProfileRowTest, SavedChosenMarkedAndChosenAgain) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nHalNum=1\r\nNumber1=6\r\nNumber2=6\r\n"}));
    const HWND window = program.window;
    EXPECT_EQ(listEntries(window), listOf({}));
    EXPECT_EQ(chosenEntry(window), kUnnamedChoicesEntry);
    EXPECT_FALSE(driver::isEnabled(window, IDC_PROFILE_DELETE));
    const std::u16string strength = driver::text(window, IDC_STRENGTH);

    ASSERT_TRUE(saveAs(window, u"銀行"));
    EXPECT_EQ(listEntries(window), listOf({u"銀行"}));
    EXPECT_EQ(chosenEntry(window), u"銀行");
    EXPECT_TRUE(driver::isEnabled(window, IDC_PROFILE_DELETE));
    std::string settings = settingsText(dir);
    EXPECT_TRUE(holds(settings, "[Setting:銀行]\r\nNumber1=6\r\nNumber2=6\r\n")) << settings;
    EXPECT_TRUE(holds(settings, "HalNum=1\r\n")) << settings;
    EXPECT_TRUE(holds(settings, "[Setting]\r\n")) << settings;
    EXPECT_TRUE(holds(settings, "Profile=銀行\r\n")) << settings;

    // Changes in the window and in an option dialog alike.
    ASSERT_TRUE(driver::click(window, IDC_CLASS_ALL_ENG_SMA));
    EXPECT_EQ(chosenEntry(window), u"銀行（変更あり）");
    ASSERT_TRUE(driver::click(window, IDC_CLASS_ALL_ENG_SMA));
    EXPECT_EQ(chosenEntry(window), u"銀行");
    const HWND details = openDetails(program);
    ASSERT_TRUE(details);
    ASSERT_TRUE(driver::click(details, IDC_EVERY_CLASS_SWITCH));
    ASSERT_TRUE(confirm(details));
    EXPECT_EQ(chosenEntry(window), u"銀行（変更あり）");

    // Chosen again from the keyboard, the marked profile gives its choices back.
    const HWND list = driver::control(window, IDC_PROFILE_LIST);
    ASSERT_TRUE(driver::setText(window, IDC_LENGTH_SECOND, u"12"));
    driver::pressKey(window, list, VK_F4);
    ASSERT_TRUE(driver::waitUntil([&] { return driver::send(list, CB_GETDROPPEDSTATE) == TRUE; },
                                  "the list to drop"));
    driver::pressKey(window, list, VK_RETURN);
    ASSERT_TRUE(driver::waitForText(list, u"銀行"));
    EXPECT_EQ(driver::text(window, IDC_LENGTH_SECOND), u"6");
    EXPECT_FALSE(holds(settingsText(dir), "EveryClass=1")) << settingsText(dir);

    ASSERT_TRUE(driver::setText(window, IDC_LENGTH_SECOND, u"12"));
    EXPECT_EQ(chosenEntry(window), u"銀行（変更あり）");
    ASSERT_TRUE(driver::click(window, IDC_CLASS_ALL_HIRA));
    ASSERT_TRUE(driver::click(window, IDC_METHOD_REARRANGE));
    settings = settingsText(dir);
    EXPECT_TRUE(holds(settings, "[Setting:銀行]\r\nNumber1=6\r\nNumber2=6\r\n")) << settings;

    ASSERT_TRUE(choose(window, 0));
    EXPECT_EQ(chosenEntry(window), kUnnamedChoicesEntry);
    EXPECT_TRUE(driver::isChecked(window, IDC_CLASS_ALL_HIRA));  // the current choices stay
    EXPECT_NE(driver::text(window, IDC_STRENGTH), strength);
    ASSERT_TRUE(choose(window, 1));
    EXPECT_EQ(chosenEntry(window), u"銀行");
    expectDigitsProfileLoaded(window);
    EXPECT_EQ(driver::text(window, IDC_STRENGTH), strength);
    EXPECT_TRUE(driver::isEnabled(window, IDC_LENGTH_FIRST));
    generate(window);
    const std::u16string password = driver::text(window, IDC_OUTPUT);
    EXPECT_EQ(password.size(), 6u);
    EXPECT_TRUE(onlyFrom(password, defaultCharacters("HalNum")));
    EXPECT_EQ(driver::closeAndWait(program), 0u);

    ASSERT_TRUE(start());
    EXPECT_EQ(listEntries(program.window), listOf({u"銀行"}));
    EXPECT_EQ(chosenEntry(program.window), u"銀行");
    expectDigitsProfileLoaded(program.window);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// The last profile chosen comes back chosen, marked when the current choices left it; the
// names keep the order in which they were made.
TEST_F(ProfileRowTest, TheNextStartShowsTheLastChosenAndWhetherTheChoicesLeftIt) {
    const std::string profiles =
        "[Setting:航空]\r\nHalNum=1\r\nHalEngSma=1\r\nNumber1=8\r\nNumber2=16\r\n"
        "[Setting:銀行]\r\nHalNum=1\r\nNumber1=4\r\nNumber2=4\r\n";
    ASSERT_TRUE(start({.settings = "[Setting]\r\nProfile=銀行\r\nHalNum=1\r\nNumber1=4\r\n"
                                   "Number2=4\r\n" +
                                   profiles}));
    EXPECT_EQ(listEntries(program.window), listOf({u"航空", u"銀行"}));
    EXPECT_EQ(chosenEntry(program.window), u"銀行");
    EXPECT_EQ(driver::closeAndWait(program), 0u);

    ASSERT_TRUE(start({.settings = "[Setting]\r\nProfile=航空\r\nHalNum=1\r\n" + profiles}));
    EXPECT_EQ(chosenEntry(program.window), u"航空（変更あり）");
    EXPECT_EQ(driver::closeAndWait(program), 0u);

    // A name that no profile has: none is chosen.
    ASSERT_TRUE(start({.settings = "[Setting]\r\nProfile=店\r\n" + profiles}));
    EXPECT_EQ(chosenEntry(program.window), kUnnamedChoicesEntry);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// Saving under a profile's name asks first: いいえ goes back to the dialog with nothing
// written, はい overwrites the profile where it stands, spelt as it was.
TEST_F(ProfileRowTest, OverwritingAsksFirst) {
    ASSERT_TRUE(
        start({.settings = "[Setting]\r\nAllEngBig=1\r\n"
                           "[Setting:Bank]\r\nHalNum=1\r\n[Setting:Shop]\r\nHalNum=1\r\n"}));
    const HWND window = program.window;
    const HWND dialog = openNameDialog(window);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(driver::text(dialog, IDC_PROFILE_NAME), u"");
    ASSERT_TRUE(driver::setText(dialog, IDC_PROFILE_NAME, u"BANK"));
    driver::clickPosted(dialog, IDOK);
    answerQuestion(dialog, overwriteProfileQuestion(u"Bank"), IDNO);
    ASSERT_TRUE(driver::settle(dialog));
    EXPECT_TRUE(IsWindowVisible(dialog));
    std::string settings = settingsText(dir);
    EXPECT_TRUE(holds(settings, "[Setting:Bank]\r\nHalNum=1\r\n[Setting:Shop]")) << settings;

    driver::clickPosted(dialog, IDOK);
    answerQuestion(dialog, overwriteProfileQuestion(u"Bank"), IDYES);
    ASSERT_TRUE(driver::waitUntilGone(dialog));
    EXPECT_EQ(listEntries(window), listOf({u"Bank", u"Shop"}));
    EXPECT_EQ(chosenEntry(window), u"Bank");
    settings = settingsText(dir);
    const std::size_t bank = settings.find("[Setting:Bank]\r\n");
    const std::size_t shop = settings.find("[Setting:Shop]\r\n");
    ASSERT_NE(bank, std::string::npos) << settings;
    ASSERT_LT(bank, shop) << settings;
    EXPECT_TRUE(holds(settings.substr(bank, shop - bank), "AllEngBig=1\r\n")) << settings;
    EXPECT_TRUE(holds(settings.substr(bank, shop - bank), "HalNum=0\r\n")) << settings;

    // The dialog begins with the chosen profile's name.
    const HWND again = openNameDialog(window);
    ASSERT_TRUE(again);
    EXPECT_EQ(driver::text(again, IDC_PROFILE_NAME), u"Bank");
    driver::clickPosted(again, IDCANCEL);
    ASSERT_TRUE(driver::waitUntilGone(again));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// A name that cannot be a profile's is told, each kind in its words, and the dialog stays.
TEST_F(ProfileRowTest, ARefusedNameIsToldAndTheDialogStays) {
    ASSERT_TRUE(start());
    const HWND dialog = openNameDialog(program.window);
    ASSERT_TRUE(dialog);
    const struct {
        std::u16string_view name;
        ProfileNameProblem problem;
    } cases[] = {
        {u"", ProfileNameProblem::Empty},
        {u"銀行:本店", ProfileNameProblem::Reserved},
        {u" 銀行", ProfileNameProblem::BlankAtAnEnd},
        {u"€", ProfileNameProblem::NotCp932},
        {u"123456789012345678901234567890123", ProfileNameProblem::TooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.name));
        ASSERT_TRUE(driver::setText(dialog, IDC_PROFILE_NAME, c.name));
        expectRefusal(dialog, profileNameProblemText(c.problem));
    }
    driver::clickPosted(dialog, IDCANCEL);
    ASSERT_TRUE(driver::waitUntilGone(dialog));
    EXPECT_EQ(listEntries(program.window), listOf({}));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    EXPECT_FALSE(holds(settingsText(dir), "[Setting:")) << settingsText(dir);
}

// A hand-edited profile with values out of range is loaded with the corrections of the current
// choices, and shows unmarked: the controls show what it means.
TEST_F(ProfileRowTest, AProfileOutOfRangeIsLoadedCorrectedAndUnmarked) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nAllHira=1\r\n"
                                   "[Setting:手書き]\r\nNumber1=150\r\nNumber2=-3\r\n"
                                   "HalNum=2\r\nHalEngSma=1\r\nMethod=7\r\n"
                                   "[Frequency:手書き]\r\nHalEngSma=9\r\n"}));
    const HWND window = program.window;
    ASSERT_TRUE(choose(window, 1));
    EXPECT_EQ(chosenEntry(window), u"手書き");
    EXPECT_EQ(driver::text(window, IDC_LENGTH_FIRST), u"99");
    EXPECT_EQ(driver::text(window, IDC_LENGTH_SECOND), u"1");
    EXPECT_FALSE(driver::isChecked(window, IDC_CLASS_HAL_NUM));  // only 1 is on
    EXPECT_TRUE(driver::isChecked(window, IDC_CLASS_HAL_ENG_SMA));
    EXPECT_FALSE(driver::isChecked(window, IDC_CLASS_ALL_HIRA));
    EXPECT_TRUE(driver::isChecked(window, IDC_METHOD_REARRANGE));
    generate(window);
    EXPECT_EQ(driver::text(window, IDC_OUTPUT).size(), 26u);  // every letter once
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// Beside 100 profiles a new name is refused with the dialog still open; an existing one may still
// be saved over.
TEST_F(ProfileRowTest, BesideOneHundredProfilesOnlyAnExistingNameIsSaved) {
    std::string settings = "[Setting]\r\nHalNum=1\r\n";
    for (int i = 1; i <= 100; ++i) {
        settings += "[Setting:p" + std::to_string(i) + "]\r\nHalNum=1\r\n";
    }
    ASSERT_TRUE(start({.settings = settings}));
    const HWND dialog = openNameDialog(program.window);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(driver::setText(dialog, IDC_PROFILE_NAME, u"銀行"));
    expectRefusal(dialog, profileSavingText(ProfileSaving::TooMany, u"銀行"));
    ASSERT_TRUE(driver::setText(dialog, IDC_PROFILE_NAME, u"p100"));
    driver::clickPosted(dialog, IDOK);
    answerQuestion(dialog, overwriteProfileQuestion(u"p100"), IDYES);
    ASSERT_TRUE(driver::waitUntilGone(dialog));
    EXPECT_EQ(chosenEntry(program.window), u"p100");
    EXPECT_EQ(listEntries(program.window).size(), 101u);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    EXPECT_FALSE(holds(settingsText(dir), "銀行")) << settingsText(dir);
}

// Deleting asks: いいえ keeps the profile, はい takes out its sections and leaves the current
// choices as they are, in no profile.
TEST_F(ProfileRowTest, DeletingAsksAndTakesOutEverySectionOfTheProfile) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nProfile=銀行\r\nHalNum=1\r\n"
                                   "[Setting:銀行]\r\nHalNum=1\r\n[Character:銀行]\r\nFree=ab\r\n"
                                   "[Frequency:銀行]\r\nHalNum=3\r\n[Setting:a=b]\r\nHalNum=1\r\n"
                                   "[Setting:航空]\r\nHalNum=1\r\n"}));
    const HWND window = program.window;
    ASSERT_EQ(chosenEntry(window), u"銀行（変更あり）");  // its free text and frequency
    driver::clickPosted(window, IDC_PROFILE_DELETE);
    answerQuestion(window, deleteProfileQuestion(u"銀行"), IDNO);
    ASSERT_TRUE(driver::handledWithoutOwnedDialog(window));
    EXPECT_EQ(listEntries(window), listOf({u"銀行（変更あり）", u"航空"}));
    EXPECT_TRUE(holds(settingsText(dir), "[Frequency:銀行]")) << settingsText(dir);

    driver::clickPosted(window, IDC_PROFILE_DELETE);
    answerQuestion(window, deleteProfileQuestion(u"銀行"), IDYES);
    ASSERT_TRUE(driver::handledWithoutOwnedDialog(window));
    EXPECT_EQ(listEntries(window), listOf({u"航空"}));
    EXPECT_EQ(chosenEntry(window), kUnnamedChoicesEntry);
    EXPECT_FALSE(driver::isEnabled(window, IDC_PROFILE_DELETE));
    EXPECT_TRUE(driver::isChecked(window, IDC_CLASS_HAL_NUM));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    const std::string settings = settingsText(dir);
    EXPECT_FALSE(holds(settings, ":銀行]")) << settings;
    EXPECT_TRUE(holds(settings, "[Setting:航空]")) << settings;
    EXPECT_TRUE(holds(settings, "[Setting:a=b]\r\nHalNum=1\r\n")) << settings;  // no profile's
    EXPECT_TRUE(holds(settings, "Profile=\r\n")) << settings;
}

// A profile holds the option dialogs' choices and the rule as well: chosen from the keyboard,
// one with a batch writes its batch, one with a rule turns the rule row on and greys what the
// rule decides, and one without turns it off again.
TEST_F(ProfileRowTest, AChosenProfileSetsTheBatchAndTheRule) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nAllHira=1\r\n"
                                   "[Setting:多数]\r\nPlural=1\r\nN=5\r\nHalNum=1\r\nNumber1=4\r\n"
                                   "Number2=4\r\n"
                                   "[Setting:規則]\r\nRule=1\r\nHalNum=1\r\n"
                                   "[Character:規則]\r\nRule=minlength: 10; maxlength: 10; "
                                   "required: digit\r\n"}));
    const HWND window = program.window;
    const HWND list = driver::control(window, IDC_PROFILE_LIST);
    driver::pressKey(window, list, VK_DOWN);
    ASSERT_TRUE(driver::waitForText(list, u"多数"));
    ASSERT_TRUE(driver::fence(window));
    EXPECT_TRUE(driver::isChecked(window, IDC_CLASS_HAL_NUM));
    EXPECT_FALSE(driver::isChecked(window, IDC_CLASS_ALL_HIRA));
    generate(window);
    const std::vector<driver::ShellOpen> opens = driver::waitForShellOpens(dir);
    ASSERT_EQ(opens.size(), 1u);
    const std::optional<std::string> file = driver::readFile(dir / driver::kOutputFile);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 5u * 6u) << *file;  // five lines of four digits and CR LF
    for (std::size_t line = 0; line + 6 <= file->size(); line += 6) {
        EXPECT_TRUE(
            onlyFrom(driver::fromCp932(file->substr(line, 4)), defaultCharacters("HalNum")));
        EXPECT_EQ(file->substr(line + 4, 2), "\r\n");
    }

    driver::pressKey(window, list, VK_DOWN);
    ASSERT_TRUE(driver::waitForText(list, u"規則"));
    ASSERT_TRUE(driver::fence(window));
    EXPECT_TRUE(driver::isChecked(window, IDC_RULE_SWITCH));
    EXPECT_FALSE(driver::isEnabled(window, IDC_CLASS_HAL_NUM));
    EXPECT_FALSE(driver::isEnabled(window, IDC_METHOD_RANDOM));

    driver::pressKey(window, list, VK_UP);
    ASSERT_TRUE(driver::waitForText(list, u"多数"));
    ASSERT_TRUE(driver::fence(window));
    EXPECT_FALSE(driver::isChecked(window, IDC_RULE_SWITCH));
    EXPECT_TRUE(driver::isEnabled(window, IDC_CLASS_HAL_NUM));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// The byte-text path shows and takes names in code page 932.
TEST_F(ProfileRowTest, BytePlatformSavesAndChoosesInCodePage932) {
    ASSERT_TRUE(start({.family = driver::Family::Win98,
                       .settings = "[Setting]\r\nWarning=1\r\nHalNum=1\r\nNumber1=6\r\n"
                                   "Number2=6\r\n[Setting:航空]\r\nHalEngSma=1\r\n"}));
    const HWND window = program.window;
    EXPECT_EQ(driver::textBytes(window, IDC_PROFILE_LIST), driver::toCp932(kUnnamedChoicesEntry));
    const HWND dialog = openNameDialog(window);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(driver::setTextBytes(dialog, IDC_PROFILE_NAME, driver::toCp932(u"銀行")));
    ASSERT_TRUE(confirm(dialog));
    EXPECT_EQ(driver::textBytes(window, IDC_PROFILE_LIST), driver::toCp932(u"銀行"));
    ASSERT_TRUE(driver::click(window, IDC_CLASS_HAL_ENG_BIG));
    EXPECT_EQ(driver::textBytes(window, IDC_PROFILE_LIST), driver::toCp932(u"銀行（変更あり）"));
    ASSERT_TRUE(choose(window, 1));
    EXPECT_EQ(driver::textBytes(window, IDC_PROFILE_LIST), driver::toCp932(u"航空"));
    EXPECT_TRUE(driver::isChecked(window, IDC_CLASS_HAL_ENG_SMA));
    EXPECT_FALSE(driver::isChecked(window, IDC_CLASS_HAL_NUM));
    ASSERT_TRUE(choose(window, 2));
    expectDigitsProfileLoaded(window);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    EXPECT_TRUE(holds(settingsText(dir), "[Setting:銀行]\r\nNumber1=6\r\n")) << settingsText(dir);
}

}  // namespace
}  // namespace zelmar::test
