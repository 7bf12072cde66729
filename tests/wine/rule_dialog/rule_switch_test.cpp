// The main window's rule row: the switch and its keys across a restart, a stored rule that is
// refused, the controls that the rule greys, and what a rule makes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "class_controls.h"
#include "rule_steps.h"
#include "strength_checks.h"

namespace zelmar::test {
namespace {

using driver::toUtf8;

using RuleSwitch = driver::ProgramTest;

std::string ruleKeys(std::u16string_view rule, bool on) {
    return std::string("[Setting]\r\nRule=") + (on ? "1" : "0") +
           "\r\n[Character]\r\nRule=" + toUtf8(rule) + "\r\n";
}

// What the window offers while a rule is off: the class buttons, the free field (with Free
// checked), the method and the length fields as the method says.
void expectRuleOff(HWND window, bool random) {
    for (const CharacterClass& c : kCharacterClasses) {
        EXPECT_TRUE(driver::isEnabled(window, controlsOf(c).buttonId)) << c.key;
    }
    EXPECT_EQ(driver::isEnabled(window, IDC_FREE_TEXT), driver::isChecked(window, IDC_CLASS_FREE));
    EXPECT_TRUE(driver::isEnabled(window, IDC_METHOD_RANDOM));
    EXPECT_TRUE(driver::isEnabled(window, IDC_METHOD_REARRANGE));
    EXPECT_EQ(driver::isEnabled(window, IDC_LENGTH_FIRST), random);
    EXPECT_EQ(driver::isEnabled(window, IDC_LENGTH_SECOND), random);
}

// While a rule is on: the class buttons, the free field and the method greyed; the length
// fields, which the rule clamps, open.
void expectRuleOn(HWND window) {
    EXPECT_TRUE(driver::isChecked(window, IDC_RULE_SWITCH));
    for (const CharacterClass& c : kCharacterClasses) {
        EXPECT_FALSE(driver::isEnabled(window, controlsOf(c).buttonId)) << c.key;
    }
    EXPECT_FALSE(driver::isEnabled(window, IDC_FREE_TEXT));
    EXPECT_FALSE(driver::isEnabled(window, IDC_METHOD_RANDOM));
    EXPECT_FALSE(driver::isEnabled(window, IDC_METHOD_REARRANGE));
    EXPECT_TRUE(driver::isEnabled(window, IDC_LENGTH_FIRST));
    EXPECT_TRUE(driver::isEnabled(window, IDC_LENGTH_SECOND));
}

// The close writes the switch; the next opening reads both keys back, and the dialog shows the
// stored rule. Off again, the close keeps the rule's text.
TEST_F(RuleSwitch, TheStoredKeysComeBackAfterARestart) {
    ASSERT_TRUE(start());
    HWND dialog = openRuleDialog(program.window);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_TEXT, kBankRule));
    ASSERT_TRUE(confirm(dialog));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    std::string settings = settingsText(dir);
    EXPECT_NE(settings.find("[Character]\r\nRule=" + toUtf8(kBankRule) + "\r\n"), std::string::npos)
        << settings;
    EXPECT_NE(settings.find("Free=0\r\nRule=1\r\n"), std::string::npos) << settings;

    ASSERT_TRUE(start());
    expectRuleOn(program.window);
    dialog = openRuleDialog(program.window);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(driver::text(dialog, IDC_RULE_TEXT), kBankRule);
    expectSummary(dialog, ruleSummary(parsed(kBankRule)));
    driver::clickPosted(dialog, IDCANCEL);
    ASSERT_TRUE(driver::waitUntilGone(dialog));

    ASSERT_TRUE(driver::click(program.window, IDC_RULE_SWITCH));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    settings = settingsText(dir);
    EXPECT_NE(settings.find("Free=0\r\nRule=0\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("[Character]\r\nRule=" + toUtf8(kBankRule) + "\r\n"), std::string::npos)
        << settings;
}

// A stored rule that is refused, or not ASCII, is told once as the window opens, with the
// refusal and its place; the rule stays off and its text is kept for the dialog to mend.
TEST_F(RuleSwitch, ARefusedStoredRuleLeavesTheRuleOffAndSaysSoOnce) {
    const struct {
        const char* name;
        std::u16string_view text;
        RuleRefusal refusal;
    } cases[] = {
        {"refused", u"minlength: 8; maxlenght: 16", refusalOf(u"minlength: 8; maxlenght: 16")},
        {"not ASCII",
         u"minlength: 8; allowed: lower, [§]",
         {RuleRefusalKind::NotAsciiPrintable, 32, RuleExpected::SetEnd, U'§', false, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start({.waitForWindow = false, .settings = ruleKeys(c.text, true)}));
        const HWND box = driver::waitForOwnedDialog(program.window);
        ASSERT_NE(box, nullptr);
        expectWarningBox(box, kErrorCaption,
                         u"「Zelmarquintos.ini」の [Character] Rule のルールは使えないため、"
                         u"ルールをオフにしました\n" +
                             ruleRefusalText(c.refusal));
        ASSERT_TRUE(driver::answer(box, IDOK));
        ASSERT_NE(driver::waitForMainWindow(program), nullptr);
        const HWND window = program.window;
        EXPECT_TRUE(driver::handledWithoutOwnedDialog(window));  // once
        EXPECT_FALSE(driver::isChecked(window, IDC_RULE_SWITCH));
        expectRuleOff(window, true);

        const HWND dialog = openRuleDialog(window);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(driver::text(dialog, IDC_RULE_TEXT), c.text);
        driver::clickPosted(dialog, IDCANCEL);
        ASSERT_TRUE(driver::waitUntilGone(dialog));
        EXPECT_EQ(driver::closeAndWait(program), 0u);
        const std::string settings = settingsText(dir);
        EXPECT_NE(settings.find("Rule=0\r\n"), std::string::npos) << settings;
        EXPECT_NE(settings.find("[Character]\r\nRule=" + toUtf8(c.text) + "\r\n"),
                  std::string::npos)
            << settings;
    }
}

// Turned on with no rule in the file that parses, the switch opens the dialog; cancelled, the
// rule stays off.
TEST_F(RuleSwitch, TurnedOnWithoutARuleItAsksForOne) {
    ASSERT_TRUE(start({.settings = ruleKeys(u"minlenght: 8", false)}));
    const HWND window = program.window;
    driver::clickPosted(window, IDC_RULE_SWITCH);
    HWND dialog = driver::waitForOwnedDialog(window);
    ASSERT_TRUE(dialog);
    expectSummary(dialog, ruleRefusalText(refusalOf(u"minlenght: 8")));
    driver::clickPosted(dialog, IDCANCEL);
    ASSERT_TRUE(driver::waitUntilGone(dialog));
    EXPECT_FALSE(driver::isChecked(window, IDC_RULE_SWITCH));
    expectRuleOff(window, true);

    driver::clickPosted(window, IDC_RULE_SWITCH);
    dialog = driver::waitForOwnedDialog(window);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_TEXT, kBankRule));
    ASSERT_TRUE(confirm(dialog));
    expectRuleOn(window);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// The rule greys what it overrides, in the details dialog too; turned off, every control is as
// it was, with its state unchanged.
TEST_F(RuleSwitch, GreysWhatTheRuleDecidesAndOffGivesTheEarlierChoicesBack) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nMethod=0\r\nHalNum=1\r\nFree=1\r\nForm=1\r\n"
                                   "EveryClass=1\r\n[Character]\r\nFree=xyz\r\nRule=minlength: "
                                   "12; required: digit\r\n"}));
    const HWND window = program.window;
    expectRuleOff(window, false);
    ASSERT_TRUE(driver::click(window, IDC_RULE_SWITCH));
    expectRuleOn(window);
    EXPECT_TRUE(driver::isChecked(window, IDC_CLASS_HAL_NUM));
    EXPECT_TRUE(driver::isChecked(window, IDC_METHOD_REARRANGE));

    HWND details = openDetails(program);
    ASSERT_TRUE(details);
    for (const int id : {IDC_EDIT_CHARACTERS, IDC_EDIT_FREQUENCIES, IDC_FORM_SWITCH,
                         IDC_FORM_PATTERN, IDC_EVERY_CLASS_SWITCH}) {
        EXPECT_FALSE(driver::isEnabled(details, id)) << id;
    }
    EXPECT_TRUE(driver::isEnabled(details, IDC_BATCH_SWITCH));
    EXPECT_TRUE(driver::isChecked(details, IDC_FORM_SWITCH));
    EXPECT_TRUE(driver::isChecked(details, IDC_EVERY_CLASS_SWITCH));
    driver::clickPosted(details, IDCANCEL);
    ASSERT_TRUE(driver::waitUntilGone(details));

    ASSERT_TRUE(driver::click(window, IDC_RULE_SWITCH));
    EXPECT_FALSE(driver::isChecked(window, IDC_RULE_SWITCH));
    expectRuleOff(window, false);
    for (const CharacterClass& c : kCharacterClasses) {
        EXPECT_EQ(driver::isChecked(window, controlsOf(c).buttonId),
                  c.order == kFreeClass || c.key == std::string_view("HalNum"))
            << c.key;
    }
    EXPECT_TRUE(driver::isChecked(window, IDC_METHOD_REARRANGE));
    EXPECT_EQ(driver::text(window, IDC_FREE_TEXT), u"xyz");
    details = openDetails(program);
    ASSERT_TRUE(details);
    EXPECT_TRUE(driver::isEnabled(details, IDC_FORM_SWITCH));
    EXPECT_TRUE(driver::isEnabled(details, IDC_FORM_PATTERN));
    EXPECT_TRUE(driver::isEnabled(details, IDC_EVERY_CLASS_SWITCH));
    EXPECT_TRUE(driver::isEnabled(details, IDC_EDIT_FREQUENCIES));
    driver::clickPosted(details, IDCANCEL);
    ASSERT_TRUE(driver::waitUntilGone(details));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// The byte-text platform keeps the full-width class buttons greyed when the rule is off again.
TEST_F(RuleSwitch, BytePlatformKeepsTheFullWidthClassesGreyed) {
    ASSERT_TRUE(start(
        {.family = driver::Family::Win98,
         .settings = std::string(kNoStartupWarning) + "[Character]\r\nRule=minlength: 8\r\n"}));
    const HWND window = program.window;
    ASSERT_TRUE(driver::click(window, IDC_RULE_SWITCH));
    expectRuleOn(window);
    ASSERT_TRUE(driver::click(window, IDC_RULE_SWITCH));
    for (const CharacterClass& c : kCharacterClasses) {
        EXPECT_EQ(driver::isEnabled(window, controlsOf(c).buttonId), c.offeredOnBytePath) << c.key;
    }
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// Under the rule a password and every line of a batch meet it, whatever the classes say, with
// the window's lengths clamped into the rule's range and left as they were typed.
TEST_F(RuleSwitch, APasswordAndABatchUnderTheRuleMeetIt) {
    const auto keys = [](std::string_view batch) {
        return "[Setting]\r\nNumber1=4\r\nNumber2=30\r\nAllKana=1\r\n" + std::string(batch) +
               ruleKeys(kBankRule, true).substr(std::string_view("[Setting]\r\n").size());
    };
    ASSERT_TRUE(start({.settings = keys("")}));
    const HWND window = program.window;
    const SiteRule rule = parsed(kBankRule);
    ASSERT_TRUE(driver::click(window, IDC_GENERATE));
    EXPECT_TRUE(meetsRule(driver::text(window, IDC_OUTPUT), rule));
    EXPECT_EQ(driver::text(window, IDC_LENGTH_FIRST), u"4");
    EXPECT_EQ(driver::text(window, IDC_LENGTH_SECOND), u"30");
    EXPECT_EQ(driver::closeAndWait(program), 0u);

    ASSERT_TRUE(start({.settings = keys("Plural=1\r\nN=300\r\n")}));
    ASSERT_TRUE(driver::click(program.window, IDC_GENERATE));
    ASSERT_EQ(driver::waitForShellOpens(dir).size(), 1u);
    const std::optional<std::string> file = driver::readFile(dir / driver::kOutputFile);
    ASSERT_TRUE(file);
    std::size_t lines = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = file->find("\r\n", start)) != std::string::npos; start = end + 2) {
        EXPECT_TRUE(meetsRule(driver::fromCp932(file->substr(start, end - start)), rule));
        ++lines;
    }
    EXPECT_EQ(start, file->size());
    EXPECT_EQ(lines, 300u);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// The strength row follows the rule while it is on, and the classes again once it is off.
TEST_F(RuleSwitch, TheStrengthRowFollowsTheRule) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nHalEngSma=1\r\n[Character]\r\n"
                                   "Rule=minlength: 8; maxlength: 8; allowed: digit\r\n"}));
    const HWND window = program.window;
    EXPECT_TRUE(showsStrengthOf(window, requestOf({"HalEngSma"}, 8, 8)));
    ASSERT_TRUE(driver::click(window, IDC_RULE_SWITCH));
    EXPECT_TRUE(driver::waitForText(driver::control(window, IDC_STRENGTH),
                                    u"強度 26.6 ビット（とても弱い）"));
    ASSERT_TRUE(driver::click(window, IDC_RULE_SWITCH));
    EXPECT_TRUE(showsStrengthOf(window, requestOf({"HalEngSma"}, 8, 8)));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// The generate command asks the file again: a rule that no password of the window's lengths
// meets is told, and a rule changed by hand into one that is refused turns the rule off.
TEST_F(RuleSwitch, AGenerateCommandTellsARuleItCannotUse) {
    const std::u16string_view threeClauses =
        u"maxlength: 4; required: lower; required: upper; required: digit";
    const std::string keys =
        "[Setting]\r\nNumber1=2\r\nNumber2=2\r\n" +
        ruleKeys(threeClauses, true).substr(std::string_view("[Setting]\r\n").size());
    ASSERT_TRUE(start({.settings = keys}));
    const HWND window = program.window;
    ASSERT_TRUE(driver::setText(window, IDC_OUTPUT, u"kept"));
    const auto generateExpecting = [&](std::u16string_view message) {
        driver::clickPosted(window, IDC_GENERATE);
        const HWND box = driver::waitForOwnedDialog(window);
        ASSERT_TRUE(box);
        expectWarningBox(box, kErrorCaption, message);
        ASSERT_TRUE(driver::answer(box, IDOK));
        ASSERT_TRUE(driver::settle(window));
    };
    generateExpecting(u"指定された長さでは、ルールに合うパスワードを作れません");
    EXPECT_EQ(driver::text(window, IDC_OUTPUT), u"kept");
    EXPECT_TRUE(driver::isChecked(window, IDC_RULE_SWITCH));

    constexpr std::u16string_view kMisspelt = u"minlength: 8; maxlenght: 16";
    ASSERT_TRUE(driver::writeSettings(dir, ruleKeys(kMisspelt, true)));
    generateExpecting(
        u"「Zelmarquintos.ini」の [Character] Rule のルールは使えないため、"
        u"ルールをオフにしました\n" +
        ruleRefusalText(refusalOf(kMisspelt)));
    EXPECT_EQ(driver::text(window, IDC_OUTPUT), u"kept");
    EXPECT_FALSE(driver::isChecked(window, IDC_RULE_SWITCH));
    expectRuleOff(window, true);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test
