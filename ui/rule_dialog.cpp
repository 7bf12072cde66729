#include "rule_dialog.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "dialog_platform.h"
#include "resource_ids.h"
#include "rule_choices.h"
#include "rule_counting.h"
#include "rule_texts.h"
#include "site_rule.h"
#include "stored_rule.h"
#include "stored_settings.h"
#include "stored_text.h"
#include "text_unit.h"
#include "window_messages.h"
#include "window_text.h"

namespace zelmar {
namespace {

constexpr RuleClassUse kUses[] = {RuleClassUse::NotUsed, RuleClassUse::MayUse,
                                  RuleClassUse::MustUse};

// Three radio buttons a kind of character, in the order of RuleClass, then of RuleClassUse.
constexpr int useButton(std::size_t ruleClass, RuleClassUse use) {
    return IDC_RULE_LOWER_NOT_USED +
           static_cast<int>(ruleClass * std::size(kUses) + static_cast<std::size_t>(use));
}
static_assert(useButton(static_cast<std::size_t>(RuleClass::Upper), RuleClassUse::NotUsed) ==
              IDC_RULE_UPPER_NOT_USED);
static_assert(useButton(static_cast<std::size_t>(RuleClass::Digit), RuleClassUse::MayUse) ==
              IDC_RULE_DIGIT_MAY_USE);
static_assert(useButton(static_cast<std::size_t>(RuleClass::Symbol), RuleClassUse::MustUse) ==
              IDC_RULE_SYMBOL_MUST_USE);

// The rule field holds what the settings file keeps; the number fields take two digits as typed
// (a pasted rule may show more).
constexpr WPARAM kRuleTextLimit = schema::kRuleTextRoom - 1;
constexpr WPARAM kNumberDigits = 2;
constexpr int kNumberFields[] = {IDC_RULE_MIN_LENGTH, IDC_RULE_MAX_LENGTH, IDC_RULE_MAX_CONSECUTIVE,
                                 IDC_RULE_MAX_SEQUENTIAL};

constexpr std::u16string_view kNotAllShownNote = u"選択肢では表せない指定があります";

struct RuleDialogState {
    const SettingsStore& settings;
    bool accepted = false;
    // The dialog writes its own controls: their notifications are no edit of the user's.
    bool syncing = false;
    // What keeps the choices from making a rule, after the user's last edit of them.
    std::optional<std::u16string> choicesProblem;
};

RuleDialogState* stateOf(HWND dialog) {
    return reinterpret_cast<RuleDialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

template <class Unit>
std::u16string controlText(HWND dialog, int id) {
    std::basic_string<Unit> text = wholeWindowText<Unit>(GetDlgItem(dialog, id));
    if constexpr (std::is_same_v<Unit, char16_t>) {
        return text;
    } else {
        return decodeStoredText(text);
    }
}

template <class Unit>
void showControlText(HWND dialog, int id, std::u16string_view text) {
    setWindowText<Unit>(GetDlgItem(dialog, id), windowTextIn<Unit>(text));
}

// The field's number; nullopt for an empty field or one that holds more than digits. Digits are
// ASCII in every code page, so the byte form serves both platforms.
std::optional<std::int32_t> numberIn(HWND dialog, int id) {
    const std::string text = wholeWindowText<char>(GetDlgItem(dialog, id));
    if (text.empty()) {
        return std::nullopt;
    }
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (const char unit : text) {
        if (unit < '0' || unit > '9') {
            return std::nullopt;
        }
        value = std::min(value * 10 + (unit - '0'), kLargest);
    }
    return static_cast<std::int32_t>(value);
}

void showNumber(HWND dialog, int id, std::optional<std::int32_t> number) {
    setWindowText<char>(GetDlgItem(dialog, id), number ? std::to_string(*number) : std::string());
}

template <class Unit>
RuleChoices readChoices(HWND dialog) {
    RuleChoices choices;
    // An empty length is no length: the choices then say what is wrong.
    choices.minLength = numberIn(dialog, IDC_RULE_MIN_LENGTH).value_or(0);
    choices.maxLength = numberIn(dialog, IDC_RULE_MAX_LENGTH).value_or(0);
    for (std::size_t ruleClass = 0; ruleClass < kRuleClassCount; ++ruleClass) {
        for (const RuleClassUse use : kUses) {
            if (isChecked(dialog, useButton(ruleClass, use))) {
                choices.uses[ruleClass] = use;
            }
        }
    }
    choices.lettersTogether = isChecked(dialog, IDC_RULE_LETTERS_TOGETHER);
    choices.symbols = controlText<Unit>(dialog, IDC_RULE_SYMBOLS);
    choices.maxConsecutive = numberIn(dialog, IDC_RULE_MAX_CONSECUTIVE);
    choices.maxSequential = numberIn(dialog, IDC_RULE_MAX_SEQUENTIAL);
    return choices;
}

// Called with the state syncing: setting a field's text notifies as an edit would.
template <class Unit>
void showChoices(HWND dialog, const RuleChoices& choices) {
    showNumber(dialog, IDC_RULE_MIN_LENGTH, choices.minLength);
    showNumber(dialog, IDC_RULE_MAX_LENGTH, choices.maxLength);
    for (std::size_t ruleClass = 0; ruleClass < kRuleClassCount; ++ruleClass) {
        CheckRadioButton(dialog, useButton(ruleClass, RuleClassUse::NotUsed),
                         useButton(ruleClass, RuleClassUse::MustUse),
                         useButton(ruleClass, choices.uses[ruleClass]));
    }
    CheckDlgButton(dialog, IDC_RULE_LETTERS_TOGETHER,
                   choices.lettersTogether ? BST_CHECKED : BST_UNCHECKED);
    showControlText<Unit>(dialog, IDC_RULE_SYMBOLS, choices.symbols);
    showNumber(dialog, IDC_RULE_MAX_CONSECUTIVE, choices.maxConsecutive);
    showNumber(dialog, IDC_RULE_MAX_SEQUENTIAL, choices.maxSequential);
}

// Why no password could be made under the text, or nullopt: a refusal of the language, with its
// place, or one that generation would give at every length.
std::optional<std::u16string> ruleProblem(const SiteRuleOutcome& outcome) {
    if (const RuleRefusal* refusal = std::get_if<RuleRefusal>(&outcome)) {
        return ruleRefusalText(*refusal);
    }
    if (const std::optional<Outcome> refusal = uncountedRuleRefusal(std::get<SiteRule>(outcome))) {
        return std::u16string(windowMessage(refusal->kind).text.wide);
    }
    return std::nullopt;
}

// The summary line: what the rule means, or why it is refused.
template <class Unit>
void showMeaning(HWND dialog, const SiteRuleOutcome& outcome) {
    const std::optional<std::u16string> problem = ruleProblem(outcome);
    showControlText<Unit>(dialog, IDC_RULE_SUMMARY,
                          problem ? *problem : ruleSummary(std::get<SiteRule>(outcome)));
}

// The user edited the text: a rule that parses shows in the choices, as well as they can show it.
template <class Unit>
void textEdited(HWND dialog, RuleDialogState& state) {
    state.choicesProblem.reset();
    const SiteRuleOutcome outcome = parseSiteRule(controlText<Unit>(dialog, IDC_RULE_TEXT));
    std::u16string_view note;
    if (const SiteRule* rule = std::get_if<SiteRule>(&outcome)) {
        const RuleChoicesOf shown = ruleChoicesOf(*rule);
        state.syncing = true;
        showChoices<Unit>(dialog, shown.choices);
        state.syncing = false;
        if (!shown.exact) {
            note = kNotAllShownNote;
        }
    }
    showControlText<Unit>(dialog, IDC_RULE_NOTE, note);
    showMeaning<Unit>(dialog, outcome);
}

// The user edited the choices: they rewrite the text.
template <class Unit>
void choicesEdited(HWND dialog, RuleDialogState& state) {
    const RuleChoices choices = readChoices<Unit>(dialog);
    const std::u16string text = ruleTextOf(choices);
    state.syncing = true;
    showControlText<Unit>(dialog, IDC_RULE_TEXT, text);
    state.syncing = false;
    showControlText<Unit>(dialog, IDC_RULE_NOTE, u"");
    state.choicesProblem = ruleChoicesProblem(choices);
    if (state.choicesProblem) {
        showControlText<Unit>(dialog, IDC_RULE_SUMMARY, *state.choicesProblem);
        return;
    }
    showMeaning<Unit>(dialog, parseSiteRule(text));
}

bool isChoiceEdit(int id, int notification) {
    switch (id) {
        case IDC_RULE_MIN_LENGTH:
        case IDC_RULE_MAX_LENGTH:
        case IDC_RULE_SYMBOLS:
        case IDC_RULE_MAX_CONSECUTIVE:
        case IDC_RULE_MAX_SEQUENTIAL:
            return notification == EN_CHANGE;
        case IDC_RULE_LETTERS_TOGETHER:
            return notification == BN_CLICKED;
        default:
            return notification == BN_CLICKED && id >= IDC_RULE_LOWER_NOT_USED &&
                   id <= IDC_RULE_SYMBOL_MUST_USE;
    }
}

// The stored rule as it is, a refused one too, so that the user can mend it.
template <class Unit>
void load(HWND dialog, RuleDialogState& state) {
    SendDlgItemMessageW(dialog, IDC_RULE_TEXT, EM_SETLIMITTEXT, kRuleTextLimit, 0);
    for (const int id : kNumberFields) {
        SendDlgItemMessageW(dialog, id, EM_SETLIMITTEXT, kNumberDigits, 0);
    }
    state.syncing = true;
    showChoices<Unit>(dialog, RuleChoices());
    showControlText<Unit>(dialog, IDC_RULE_TEXT,
                          decodeStoredText(readStoredSettings(state.settings).ruleText));
    state.syncing = false;
    textEdited<Unit>(dialog, state);
}

// A refused rule, or choices that make none, is told in a box and the dialog stays open.
template <class Unit>
void confirm(HWND dialog, RuleDialogState& state) {
    if (state.choicesProblem) {
        showRuleError(dialog, *state.choicesProblem);
        return;
    }
    const std::u16string text = controlText<Unit>(dialog, IDC_RULE_TEXT);
    const std::optional<std::string> stored = storedRuleText(text);
    const std::optional<std::u16string> problem = ruleProblem(parseSiteRule(text));
    if (!stored || problem) {
        showRuleError(dialog, *problem);
        return;
    }
    if (!state.settings.WriteString(schema::kRuleText, *stored)) {
        showSaveFailure(dialog);
        return;
    }
    state.accepted = true;
    EndDialog(dialog, IDOK);
}

template <class Unit>
void command(HWND dialog, RuleDialogState& state, int id, int notification) {
    switch (id) {
        case IDOK:
            confirm<Unit>(dialog, state);
            break;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            break;
        case IDC_RULE_TEXT:
            if (notification == EN_CHANGE && !state.syncing) {
                textEdited<Unit>(dialog, state);
            }
            break;
        default:
            if (!state.syncing && isChoiceEdit(id, notification)) {
                choicesEdited<Unit>(dialog, state);
            }
            break;
    }
}

INT_PTR CALLBACK ruleDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        centreDialog(dialog);
        withPlatformTextUnit([&]<class Unit>() { load<Unit>(dialog, *stateOf(dialog)); });
        return TRUE;  // the focus on the first tab stop, the rule field
    }
    RuleDialogState* state = stateOf(dialog);
    if (message != WM_COMMAND || state == nullptr) {
        return FALSE;  // the close box becomes IDCANCEL in the dialog manager
    }
    withPlatformTextUnit(
        [&]<class Unit>() { command<Unit>(dialog, *state, LOWORD(wParam), HIWORD(wParam)); });
    return TRUE;
}

}  // namespace

void showRuleError(HWND owner, std::u16string_view text) {
    withPlatformTextUnit([&]<class Unit>() {
        showWarningBox(owner, std::basic_string_view<Unit>(windowTextIn<Unit>(text)),
                       inUnits<Unit>(kErrorCaption));
    });
}

bool runRuleDialog(HWND owner, const SettingsStore& settings) {
    RuleDialogState state{settings, false, false, std::nullopt};
    showDialog(IDD_RULE, owner, ruleDialogProcedure, reinterpret_cast<LPARAM>(&state));
    return state.accepted;
}

}  // namespace zelmar
