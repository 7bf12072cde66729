#include "rule_choices.h"

#include <vector>

#include "rule_text_parts.h"
#include "utf16_text.h"

namespace zelmar {

namespace {

// The identifiers the text writes for the classes.
constexpr std::array<std::u16string_view, kRuleClassCount> kIdentifiers{u"lower", u"upper",
                                                                        u"digit", u"special"};

bool isBlank(char32_t c) {
    return c == U' ' || c == U'\u3000';
}

// The ASCII symbols of the field; the rest is ruleChoicesProblem's to refuse.
AsciiSet symbolSetOf(std::u16string_view symbols) {
    const AsciiSet symbolClass = ruleClassSet(RuleClass::Symbol);
    AsciiSet set;
    for (const char16_t c : symbols) {
        if (c < 128 && symbolClass.test(c)) {
            set.set(c);
        }
    }
    return set;
}

std::optional<std::u16string> symbolProblem(char32_t c) {
    if (isBlank(c) || (c < 128 && ruleClassSet(RuleClass::Symbol).test(c))) {
        return std::nullopt;
    }
    const char32_t half = halfWidthOf(c);
    const char32_t ascii = half != 0 ? half : c;
    const bool alphanumeric = ascii < 128 && (ruleClassSet(RuleClass::Lower).test(ascii) ||
                                              ruleClassSet(RuleClass::Upper).test(ascii) ||
                                              ruleClassSet(RuleClass::Digit).test(ascii));
    if (alphanumeric) {
        return concat({u"「使える記号」の", characterName(c), u"は記号ではありません"});
    }
    if (half != 0) {
        return concat({u"「使える記号」の", characterName(c), u"は全角です。半角の",
                       characterName(half), u"を入力してください"});
    }
    return concat({u"「使える記号」の", characterName(c), u"は半角の記号ではありません"});
}

// A set as the text writes it: special, or a custom set with '-' first and ']' last.
std::u16string setText(const AsciiSet& set, RuleClass ruleClass) {
    if (set == ruleClassSet(ruleClass)) {
        return std::u16string(kIdentifiers[ruleClassIndex(ruleClass)]);
    }
    std::u16string text = u"[";
    if (set.test('-')) {
        text += u'-';
    }
    for (std::size_t c = 0; c < set.size(); ++c) {
        if (set.test(c) && c != '-' && c != ']') {
            text.push_back(static_cast<char16_t>(c));
        }
    }
    if (set.test(']')) {
        text += u']';
    }
    return text + u"]";
}

}  // namespace

AsciiSet ruleClassSet(RuleClass ruleClass) {
    switch (ruleClass) {
        case RuleClass::Lower:
            return lowerSet();
        case RuleClass::Upper:
            return upperSet();
        case RuleClass::Digit:
            return digitSet();
        case RuleClass::Symbol: {
            AsciiSet set = specialSet();
            set.reset(' ');
            return set;
        }
    }
    return {};
}

std::optional<std::u16string> ruleChoicesProblem(const RuleChoices& choices) {
    const auto inRange = [](std::int32_t length) {
        return length >= kShortestLength && length <= kLongestLength;
    };
    if (!inRange(choices.minLength) || !inRange(choices.maxLength)) {
        return concat({u"文字数は", numberText(kShortestLength), u"〜", numberText(kLongestLength),
                       u"の範囲で指定してください"});
    }
    if (choices.minLength > choices.maxLength) {
        return concat({u"文字数の下限（", numberText(choices.minLength), u"）が上限（",
                       numberText(choices.maxLength), u"）を超えています"});
    }
    const auto used = [&](RuleClass ruleClass) {
        return choices.uses[ruleClassIndex(ruleClass)] != RuleClassUse::NotUsed;
    };
    if (!used(RuleClass::Lower) && !used(RuleClass::Upper) && !used(RuleClass::Digit) &&
        !used(RuleClass::Symbol)) {
        return u"使う文字の種類を1つ以上選んでください";
    }
    if (used(RuleClass::Symbol)) {
        for (const char32_t c : codePointsOf(choices.symbols)) {
            if (auto problem = symbolProblem(c)) {
                return problem;
            }
        }
        if (symbolSetOf(choices.symbols).none()) {
            return u"「使える記号」に記号を1つ以上入力してください";
        }
    }
    if (choices.maxConsecutive && *choices.maxConsecutive < 1) {
        return u"同じ文字の連続は1文字以上で指定してください";
    }
    if (choices.maxSequential && *choices.maxSequential < 1) {
        return u"「abc」「123」のような並びは1文字以上で指定してください";
    }
    return std::nullopt;
}

std::u16string ruleTextOf(const RuleChoices& choices) {
    const auto use = [&](RuleClass ruleClass) { return choices.uses[ruleClassIndex(ruleClass)]; };
    const auto setOf = [&](RuleClass ruleClass) {
        return ruleClass == RuleClass::Symbol
                   ? setText(symbolSetOf(choices.symbols), ruleClass)
                   : std::u16string(kIdentifiers[ruleClassIndex(ruleClass)]);
    };
    std::u16string text = concat({u"minlength: ", numberText(choices.minLength), u"; maxlength: ",
                                  numberText(choices.maxLength)});
    // With the letters together, the letter classes that are used are one requirement.
    const bool lettersRequired =
        choices.lettersTogether && (use(RuleClass::Lower) == RuleClassUse::MustUse ||
                                    use(RuleClass::Upper) == RuleClassUse::MustUse);
    std::vector<std::u16string> required;
    std::vector<std::u16string> allowed;
    if (lettersRequired) {
        std::u16string letters;
        for (const RuleClass ruleClass : {RuleClass::Lower, RuleClass::Upper}) {
            if (use(ruleClass) != RuleClassUse::NotUsed) {
                letters += concat({letters.empty() ? u"" : u", ", setOf(ruleClass)});
            }
        }
        required.push_back(letters);
    }
    for (const RuleClass ruleClass : kRuleClasses) {
        if (use(ruleClass) == RuleClassUse::NotUsed ||
            (lettersRequired && isLetterClass(ruleClass))) {
            continue;
        }
        (use(ruleClass) == RuleClassUse::MustUse ? required : allowed).push_back(setOf(ruleClass));
    }
    if (required.empty() && allowed.empty()) {
        allowed.emplace_back(u"[]");  // no class: no character, which the parser refuses
    }
    for (const std::u16string& set : required) {
        text += concat({u"; required: ", set});
    }
    for (std::size_t i = 0; i < allowed.size(); ++i) {
        text += concat({i == 0 ? u"; allowed: " : u", ", allowed[i]});
    }
    if (choices.maxConsecutive) {
        text += concat({u"; max-consecutive: ", numberText(*choices.maxConsecutive)});
    }
    if (choices.maxSequential) {
        text += concat({u"; max-sequential: ", numberText(*choices.maxSequential)});
    }
    return text;
}

RuleChoicesOf ruleChoicesOf(const SiteRule& rule) {
    RuleChoicesOf shown;
    RuleChoices& choices = shown.choices;
    choices.minLength = rule.minLength;
    choices.maxLength = rule.maxLength;
    choices.maxConsecutive = rule.maxConsecutive;
    choices.maxSequential = rule.maxSequential;
    for (const RuleClass ruleClass : kRuleClasses) {
        const AsciiSet set = ruleClassSet(ruleClass);
        const AsciiSet part = rule.characters & set;
        choices.uses[ruleClassIndex(ruleClass)] =
            part.any() ? RuleClassUse::MayUse : RuleClassUse::NotUsed;
        if (ruleClass == RuleClass::Symbol) {
            choices.symbols = charactersOf(part);
        } else if (part.any() && part != set) {
            shown.exact = false;  // a class allowed only in part
        }
    }
    for (const AsciiSet& clause : distinctClauses(rule.clauses)) {
        std::vector<RuleClass> touched;
        bool whole = true;  // it holds all of the rule's characters of each class it touches
        for (const RuleClass ruleClass : kRuleClasses) {
            const AsciiSet set = ruleClassSet(ruleClass);
            if ((clause & set).any()) {
                touched.push_back(ruleClass);
                whole = whole && (clause & set) == (rule.characters & set);
            }
        }
        const bool bothLetters =
            touched.size() == 2 && isLetterClass(touched[0]) && isLetterClass(touched[1]);
        if (touched.size() == 1 || bothLetters) {
            for (const RuleClass ruleClass : touched) {
                choices.uses[ruleClassIndex(ruleClass)] = RuleClassUse::MustUse;
            }
            choices.lettersTogether = choices.lettersTogether || bothLetters;
            shown.exact = shown.exact && whole;
        } else if (clause != rule.characters) {  // else every password meets it
            shown.exact = false;  // a requirement of several classes that the choices lack
        }
    }
    return shown;
}

}  // namespace zelmar
