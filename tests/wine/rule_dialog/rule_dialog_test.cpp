// The rule dialog, reached from the main window's ルールの編集: a pasted rule, a rule built from
// the choices, refusals, the keyboard, and the byte-text platform.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rule_steps.h"
#include "template_checks.h"
#include "window_messages.h"

namespace zelmar::test {
namespace {

using driver::toUtf8;

using RuleDialog = driver::ProgramTest;

// The choices that the dialog's controls show.
RuleChoices readChoicesShown(HWND dialog) {
    const auto number = [&](int id) -> std::optional<std::int32_t> {
        const std::string text = toUtf8(driver::text(dialog, id));
        return text.empty() ? std::nullopt : std::optional(std::stoi(text));
    };
    RuleChoices choices;
    choices.minLength = number(IDC_RULE_MIN_LENGTH).value_or(0);
    choices.maxLength = number(IDC_RULE_MAX_LENGTH).value_or(0);
    for (std::size_t ruleClass = 0; ruleClass < kRuleClassCount; ++ruleClass) {
        for (const RuleClassUse use :
             {RuleClassUse::NotUsed, RuleClassUse::MayUse, RuleClassUse::MustUse}) {
            if (driver::isChecked(dialog, useButton(ruleClass, use))) {
                choices.uses[ruleClass] = use;
            }
        }
    }
    choices.lettersTogether = driver::isChecked(dialog, IDC_RULE_LETTERS_TOGETHER);
    choices.symbols = driver::text(dialog, IDC_RULE_SYMBOLS);
    choices.maxConsecutive = number(IDC_RULE_MAX_CONSECUTIVE);
    choices.maxSequential = number(IDC_RULE_MAX_SEQUENTIAL);
    return choices;
}

// Top to bottom: the rule's text, the length range, a group of three radio buttons for each kind
// of character (the button control keeps the tab stop on the checked one), the letters' one
// requirement, the symbols, the two run bounds, the summary, OK and Cancel.
TEST_F(RuleDialog, ControlsInTabOrderWithTheFocusOnTheRuleText) {
    ASSERT_TRUE(start());
    const HWND dialog = openRuleDialog(program.window);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(toUtf8(driver::text(dialog)), "サイトのルール");
    EXPECT_TRUE(isCentred(dialog));
    const auto label = [](std::u16string_view text, DWORD style = 0) {
        return ExpectedControl{kNoId, L"Static", text, SS_LEFT, style, WS_TABSTOP};
    };
    const auto edit = [](int id, DWORD style = 0) {
        return ExpectedControl{id, L"Edit", std::nullopt, 0, ES_AUTOHSCROLL | WS_TABSTOP | style};
    };
    std::vector<ExpectedControl> expected{
        label(u"ルール（サイトのルールを貼り付けられます）"),
        edit(IDC_RULE_TEXT),
        label(u"文字数"),
        edit(IDC_RULE_MIN_LENGTH, ES_NUMBER),
        label(u"～"),
        edit(IDC_RULE_MAX_LENGTH, ES_NUMBER),
        label(u"文字"),
    };
    const char16_t* const kinds[] = {u"英小文字", u"英大文字", u"数字", u"記号"};
    for (std::size_t ruleClass = 0; ruleClass < kRuleClassCount; ++ruleClass) {
        expected.push_back(label(kinds[ruleClass], WS_GROUP));
        expected.push_back({useButton(ruleClass, RuleClassUse::NotUsed), L"Button", u"使わない",
                            BS_AUTORADIOBUTTON, WS_GROUP});
        expected.push_back({useButton(ruleClass, RuleClassUse::MayUse), L"Button", u"使ってよい",
                            BS_AUTORADIOBUTTON, 0, WS_GROUP});
        expected.push_back({useButton(ruleClass, RuleClassUse::MustUse), L"Button", u"必ず使う",
                            BS_AUTORADIOBUTTON, 0, WS_GROUP});
    }
    const std::vector<ExpectedControl> rest{
        {IDC_RULE_LETTERS_TOGETHER, L"Button", u"英大文字か英小文字を1文字以上（どちらでもよい）",
         BS_AUTOCHECKBOX, WS_GROUP | WS_TABSTOP},
        label(u"使える記号"),
        edit(IDC_RULE_SYMBOLS),
        label(u"同じ文字の連続"),
        edit(IDC_RULE_MAX_CONSECUTIVE, ES_NUMBER),
        label(u"文字まで（空欄: 制限なし）"),
        label(u"「abc」「123」のような並び"),
        edit(IDC_RULE_MAX_SEQUENTIAL, ES_NUMBER),
        label(u"文字まで（空欄: 制限なし）"),
        {IDC_RULE_SUMMARY, L"Static", std::nullopt, SS_LEFT, SS_NOPREFIX, WS_TABSTOP},
        {IDC_RULE_NOTE, L"Static", std::nullopt, SS_LEFT, SS_NOPREFIX, WS_TABSTOP},
        {IDOK, L"Button", u"OK", BS_DEFPUSHBUTTON, WS_TABSTOP},
        {IDCANCEL, L"Button", u"ｷｬﾝｾﾙ", BS_PUSHBUTTON, WS_TABSTOP},
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    expectControls(dialog, expected);
    EXPECT_EQ(GetDlgCtrlID(driver::focusedControl(dialog)), IDC_RULE_TEXT);

    // Tab reaches every group once, top to bottom, and comes back to the rule's text: the
    // dialog manager's own walk (a posted Tab reads the focus back, which a test beside this
    // one can move by taking the foreground).
    std::vector<int> order;
    HWND at = driver::control(dialog, IDC_RULE_TEXT);
    for (int step = 0; step < 16; ++step) {
        at = GetNextDlgTabItem(dialog, at, FALSE);
        order.push_back(GetDlgCtrlID(at));
    }
    const auto checkedUse = [&](std::size_t ruleClass) {
        for (const RuleClassUse use :
             {RuleClassUse::NotUsed, RuleClassUse::MayUse, RuleClassUse::MustUse}) {
            if (driver::isChecked(dialog, useButton(ruleClass, use))) {
                return useButton(ruleClass, use);
            }
        }
        return useButton(ruleClass, RuleClassUse::NotUsed);
    };
    const std::vector<int> expectedOrder{IDC_RULE_MIN_LENGTH,
                                         IDC_RULE_MAX_LENGTH,
                                         checkedUse(0),
                                         checkedUse(1),
                                         checkedUse(2),
                                         checkedUse(3),
                                         IDC_RULE_LETTERS_TOGETHER,
                                         IDC_RULE_SYMBOLS,
                                         IDC_RULE_MAX_CONSECUTIVE,
                                         IDC_RULE_MAX_SEQUENTIAL,
                                         IDOK,
                                         IDCANCEL,
                                         IDC_RULE_TEXT,
                                         IDC_RULE_MIN_LENGTH,
                                         IDC_RULE_MAX_LENGTH,
                                         checkedUse(0)};
    EXPECT_EQ(order, expectedOrder);

    // Inside a group the arrow keys choose, and the choice rewrites the text.
    const std::size_t digit = static_cast<std::size_t>(RuleClass::Digit);
    ASSERT_TRUE(driver::click(dialog, useButton(digit, RuleClassUse::NotUsed)));
    driver::pressKey(dialog, driver::control(dialog, useButton(digit, RuleClassUse::NotUsed)),
                     VK_DOWN);
    EXPECT_TRUE(driver::waitUntil(
        [&] { return driver::isChecked(dialog, useButton(digit, RuleClassUse::MayUse)); },
        "使ってよい of 数字 chosen by the arrow key"));
    ASSERT_TRUE(driver::fence(dialog));
    EXPECT_EQ(toUtf8(driver::text(dialog, IDC_RULE_TEXT)),
              toUtf8(ruleTextOf(readChoicesShown(dialog))));
    driver::clickPosted(dialog, IDCANCEL);
    ASSERT_TRUE(driver::waitUntilGone(dialog));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

struct PastedRule {
    const char* name;
    std::u16string_view text;
    bool allShown;  // the choices say all of it
};

void PrintTo(const PastedRule& pasted, std::ostream* out) {
    *out << toUtf8(pasted.text);
}

class RuleDialogPaste : public driver::ProgramTest,
                        public ::testing::WithParamInterface<PastedRule> {};

// A pasted rule shows in the choices, with a note where they cannot show all of it, and in the
// summary; OK stores it as pasted and turns the rule on.
TEST_P(RuleDialogPaste, ShowsTheRuleInTheChoicesAndOkStoresItAndTurnsItOn) {
    const PastedRule& pasted = GetParam();
    ASSERT_TRUE(start());
    const HWND dialog = openRuleDialog(program.window);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_TEXT, pasted.text));
    const SiteRule rule = parsed(pasted.text);
    const RuleChoicesOf shown = ruleChoicesOf(rule);
    ASSERT_EQ(shown.exact, pasted.allShown);
    expectChoices(dialog, shown.choices);
    expectSummary(dialog, ruleSummary(rule));
    EXPECT_EQ(toUtf8(driver::text(dialog, IDC_RULE_NOTE)),
              pasted.allShown ? "" : toUtf8(kNotAllShown));
    EXPECT_EQ(driver::text(dialog, IDC_RULE_TEXT), pasted.text);  // the text is the user's

    ASSERT_TRUE(confirm(dialog));
    EXPECT_TRUE(driver::isChecked(program.window, IDC_RULE_SWITCH));
    EXPECT_EQ(settingsText(dir), "[Character]\r\nRule=" + toUtf8(pasted.text) + "\r\n");
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleDialogPaste,
    ::testing::Values(PastedRule{"Bank", kBankRule, true},
                      PastedRule{"Shop",
                                 u"minlength: 10; required: upper; required: lower; required: "
                                 u"digit; max-sequential: 2",
                                 true},
                      PastedRule{"PartOfAClass", u"minlength: 6; allowed: [abc], digit", false}),
    [](const testing::TestParamInfo<PastedRule>& tested) { return tested.param.name; });

// Each choice rewrites the text, and the summary follows; OK stores the text that the choices
// wrote.
TEST_F(RuleDialog, TheChoicesWriteTheRuleText) {
    ASSERT_TRUE(start());
    const HWND dialog = openRuleDialog(program.window);
    ASSERT_TRUE(dialog);
    RuleChoices choices;
    choices.minLength = 10;
    choices.maxLength = 20;
    choices.uses = {RuleClassUse::MustUse, RuleClassUse::MayUse, RuleClassUse::MustUse,
                    RuleClassUse::MayUse};
    choices.symbols = u"#+-";
    choices.maxConsecutive = 2;
    choices.maxSequential = 3;
    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_MIN_LENGTH, u"10"));
    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_MAX_LENGTH, u"20"));
    for (std::size_t ruleClass = 0; ruleClass < kRuleClassCount; ++ruleClass) {
        ASSERT_TRUE(driver::click(dialog, useButton(ruleClass, choices.uses[ruleClass])));
    }
    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_SYMBOLS, u"#+-"));
    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_MAX_CONSECUTIVE, u"2"));
    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_MAX_SEQUENTIAL, u"3"));
    if (driver::isChecked(dialog, IDC_RULE_LETTERS_TOGETHER)) {
        ASSERT_TRUE(driver::click(dialog, IDC_RULE_LETTERS_TOGETHER));
    }
    const std::u16string text = ruleTextOf(choices);
    EXPECT_EQ(toUtf8(driver::text(dialog, IDC_RULE_TEXT)), toUtf8(text));
    expectSummary(dialog, ruleSummary(parsed(text)));
    expectChoices(dialog, choices);  // writing the text leaves the choices as they were

    // The letters' one requirement, then a bound emptied again.
    ASSERT_TRUE(driver::click(dialog, IDC_RULE_LETTERS_TOGETHER));
    choices.lettersTogether = true;
    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_MAX_SEQUENTIAL, u""));
    choices.maxSequential.reset();
    const std::u16string together = ruleTextOf(choices);
    EXPECT_EQ(toUtf8(driver::text(dialog, IDC_RULE_TEXT)), toUtf8(together));
    expectSummary(dialog, ruleSummary(parsed(together)));

    ASSERT_TRUE(confirm(dialog));
    EXPECT_EQ(settingsText(dir), "[Character]\r\nRule=" + toUtf8(together) + "\r\n");
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// A refused rule says why with its place, in the summary as it is typed and in a box at OK; the
// dialog stays open, writes nothing, and takes the mended rule.
TEST_F(RuleDialog, ARefusedRuleIsToldWithItsPlaceAndTheDialogStaysOpen) {
    ASSERT_TRUE(start());
    const HWND dialog = openRuleDialog(program.window);
    ASSERT_TRUE(dialog);
    for (const std::u16string_view text :
         {u"minlength: 8; maxlenght: 16", u"minlength: 8；maxlength: 16",
          u"minlength: 20; maxlength: 16"}) {
        SCOPED_TRACE(toUtf8(text));
        ASSERT_TRUE(driver::setText(dialog, IDC_RULE_TEXT, text));
        const std::u16string message = ruleRefusalText(refusalOf(text));
        expectSummary(dialog, message);
        expectRefusal(dialog, message);
        EXPECT_EQ(driver::text(dialog, IDC_RULE_TEXT), text);
        EXPECT_EQ(settingsText(dir), "(absent)");
    }

    // More clauses than a command counts: refused here as the command would refuse it.
    const std::u16string_view sixClauses =
        u"required: [a]; required: [b]; required: [c]; required: [d]; required: [e]; required: [f]";
    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_TEXT, sixClauses));
    const std::u16string tooMany(windowMessage(OutcomeKind::RuleTooManyClauses).text.wide);
    expectSummary(dialog, tooMany);
    expectRefusal(dialog, tooMany);
    EXPECT_EQ(settingsText(dir), "(absent)");

    // Choices that make no rule: an emptied length.
    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_TEXT, kBankRule));
    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_MIN_LENGTH, u""));
    RuleChoices choices = ruleChoicesOf(parsed(kBankRule)).choices;
    choices.minLength = 0;
    const std::optional<std::u16string> problem = ruleChoicesProblem(choices);
    ASSERT_TRUE(problem);
    expectSummary(dialog, *problem);
    expectRefusal(dialog, *problem);
    EXPECT_EQ(settingsText(dir), "(absent)");

    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_MIN_LENGTH, u"8"));
    choices.minLength = 8;
    ASSERT_TRUE(confirm(dialog));
    EXPECT_EQ(settingsText(dir), "[Character]\r\nRule=" + toUtf8(ruleTextOf(choices)) + "\r\n");
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// Enter is OK, also from the rule's text; Esc cancels and writes nothing.
TEST_F(RuleDialog, EnterIsOkAndEscapeCancels) {
    ASSERT_TRUE(start());
    HWND dialog = openRuleDialog(program.window);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_TEXT, kBankRule));
    driver::pressEnter(dialog, IDC_RULE_TEXT);
    ASSERT_TRUE(driver::waitUntilGone(dialog));
    EXPECT_TRUE(driver::isChecked(program.window, IDC_RULE_SWITCH));
    const std::string stored = settingsText(dir);
    EXPECT_EQ(stored, "[Character]\r\nRule=" + toUtf8(kBankRule) + "\r\n");

    dialog = openRuleDialog(program.window);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(driver::text(dialog, IDC_RULE_TEXT), kBankRule);  // the stored rule
    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_TEXT, u"minlength: 4"));
    driver::pressEscape(dialog, IDC_RULE_TEXT);
    ASSERT_TRUE(driver::waitUntilGone(dialog));
    EXPECT_EQ(settingsText(dir), stored);
    EXPECT_TRUE(driver::isChecked(program.window, IDC_RULE_SWITCH));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// A custom set's characters outside ASCII are left out, and the summary says so; the file keeps
// the rule in ASCII, without them.
TEST_F(RuleDialog, CharactersThatTheRuleLeavesOutAreNotStored) {
    ASSERT_TRUE(start());
    const HWND dialog = openRuleDialog(program.window);
    ASSERT_TRUE(dialog);
    constexpr std::u16string_view kText = u"minlength: 8; allowed: lower, [-§#]";
    ASSERT_TRUE(driver::setText(dialog, IDC_RULE_TEXT, kText));
    expectSummary(dialog, ruleSummary(parsed(kText)));
    ASSERT_TRUE(confirm(dialog));
    EXPECT_EQ(settingsText(dir), "[Character]\r\nRule=minlength: 8; allowed: lower, [-#]\r\n");
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// The byte-text platform shows the same texts in code page 932 and stores the same rule.
TEST_F(RuleDialog, BytePlatformShowsTheTextsInCodePage932) {
    ASSERT_TRUE(start({.family = driver::Family::Win98, .settings = kNoStartupWarning}));
    const HWND dialog = openRuleDialog(program.window);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(driver::setTextBytes(dialog, IDC_RULE_TEXT, toUtf8(kBankRule)));
    const SiteRule rule = parsed(kBankRule);
    EXPECT_EQ(driver::textBytes(dialog, IDC_RULE_SUMMARY), windowTextBytes(ruleSummary(rule)));
    expectChoices(dialog, ruleChoicesOf(rule).choices);

    const std::u16string_view refused = u"minlength: 8; maxlenght: 16";
    ASSERT_TRUE(driver::setTextBytes(dialog, IDC_RULE_TEXT, toUtf8(refused)));
    EXPECT_EQ(driver::textBytes(dialog, IDC_RULE_SUMMARY),
              windowTextBytes(ruleRefusalText(refusalOf(refused))));
    driver::clickPosted(dialog, IDOK);
    const HWND box = driver::waitForOwnedDialog(dialog);
    ASSERT_TRUE(box);
    EXPECT_EQ(driver::readMessageBox(box).text,
              driver::fromCp932(windowTextBytes(ruleRefusalText(refusalOf(refused)))));
    ASSERT_TRUE(driver::answer(box, IDOK));

    ASSERT_TRUE(driver::setTextBytes(dialog, IDC_RULE_TEXT, toUtf8(kBankRule)));
    ASSERT_TRUE(confirm(dialog));
    EXPECT_EQ(settingsText(dir),
              "[Setting]\r\nWarning=1\r\n[Character]\r\nRule=" + toUtf8(kBankRule) + "\r\n");
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test
