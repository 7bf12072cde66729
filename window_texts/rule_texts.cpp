#include "rule_texts.h"

#include <array>
#include <vector>

#include "cp932.h"
#include "rule_choices.h"
#include "rule_text_parts.h"

namespace zelmar {

namespace {

// A switch without a default: a new kind of place does not build without its words.
std::u16string expectedText(RuleExpected expected) {
    switch (expected) {
        case RuleExpected::Nothing:
            return u"";
        case RuleExpected::PropertyName:
            return u"名前（minlength、maxlength、allowed、required、max-consecutive、"
                   u"max-sequential のどれか）";
        case RuleExpected::Colon:
            return u"「:」";
        case RuleExpected::PositiveInteger:
            return u"1以上の整数";
        case RuleExpected::Set:
            return u"文字の集まり（upper、lower、digit、special、ascii-printable、unicode か [ ] で"
                   u"囲んだ文字）";
        case RuleExpected::SetEnd:
            return u"「]」";
        case RuleExpected::Separator:
            return u"「;」";
        case RuleExpected::SetSeparator:
            return u"「,」か「;」";
    }
    return u"";
}

// "12文字目：" or "末尾：", nothing for the rule as a whole.
std::u16string placeText(const RuleRefusal& refusal) {
    if (refusal.atEnd) {
        return u"末尾：";
    }
    if (refusal.position == 0) {
        return u"";
    }
    return concat({numberText(static_cast<std::int64_t>(refusal.position)), u"文字目："});
}

// A word of the user's text, cut where it would overflow the message.
std::u16string quoted(std::u16string_view word) {
    constexpr std::size_t kLongest = 32;
    return word.size() <= kLongest ? std::u16string(word)
                                   : concat({word.substr(0, kLongest - 1), u"…"});
}

constexpr char16_t kBoundsNames[] =
    u"同じ文字の連続や abc のような並びの制限（max-consecutive、max-sequential）";

// word: the name or identifier that the place begins, or empty to quote its first character.
std::u16string problemText(const RuleRefusal& refusal, std::u16string_view word) {
    const std::u16string expected = expectedText(refusal.expected);
    const std::u16string found = characterName(refusal.found);
    const std::u16string named =
        word.empty() ? concat({found, u"から始まる"}) : concat({u"「", quoted(word), u"」という"});
    const std::u16string count = numberText(refusal.count);
    const std::u16string limit = numberText(refusal.limit);
    const std::u16string missing = concat({expected, u"がありません"});
    const std::u16string write = concat({u"ここには", expected, u"を書いてください"});
    switch (refusal.kind) {
        case RuleRefusalKind::UnknownProperty:
            return concat({named, u"名前はありません。", write});
        case RuleRefusalKind::UnknownIdentifier:
            return concat({named, u"文字の集まりはありません。", write});
        case RuleRefusalKind::MalformedCustomSet:
            if (refusal.atEnd) {
                return concat({u"[ ] が閉じていません。", expected, u"を書いてください"});
            }
            return concat({u"[ ] の中の", found, u"は先頭にだけ置けます"});
        case RuleRefusalKind::FullWidthCharacter: {
            const char32_t half = halfWidthOf(refusal.found);
            return concat({u"全角の", found, u"は使えません。半角の",
                           characterName(half != 0 ? half : refusal.found), u"を入力してください"});
        }
        case RuleRefusalKind::NotAsciiPrintable:
            return concat({found, u"は [ ] の外では使えません。", write});
        case RuleRefusalKind::NotPositiveInteger:
            if (refusal.atEnd) {
                return missing;
            }
            return concat({found, u"は数に使えません。", expected, u"を半角数字で書いてください"});
        case RuleRefusalKind::MissingColon:
            if (refusal.atEnd) {
                return concat({u"名前の後に", missing});
            }
            return concat({u"名前の後に", found, u"があります。", write});
        case RuleRefusalKind::UnexpectedCharacter:
            if (refusal.atEnd) {
                return missing;
            }
            return concat({found, u"は書けません。", write});
        case RuleRefusalKind::ZeroBound:
            return concat({u"0 は指定できません。", expected, u"を書いてください"});
        case RuleRefusalKind::NoCharacters:
            return u"このルールで使える文字がありません（空白は使いません）";
        case RuleRefusalKind::MinLengthAboveMaxLength:
            return concat(
                {u"minlength の ", count, u"文字が maxlength の ", limit, u"文字を超えています"});
        case RuleRefusalKind::MinLengthAboveLimit:
            return concat(
                {u"minlength の ", count, u"文字が、作れる最長の ", limit, u"文字を超えています"});
        case RuleRefusalKind::TooManyClauses:
            return concat({u"required の条件が ", count, u"個あり、最長 ", limit,
                           u"文字のパスワードではすべてを満たせません"});
        case RuleRefusalKind::ClauseWithoutCharacter:
            return u"この required に使える文字がありません（空白は使いません）";
        case RuleRefusalKind::BoundsUnmeetable:
            if (refusal.count > 0) {
                return concat({kBoundsNames, u"のため ", count,
                               u"文字までのパスワードしか作れず、minlength の ", limit,
                               u"文字に届きません"});
            }
            return concat(
                {kBoundsNames,
                 u"のため、許される長さでは required をすべて満たすパスワードが作れません"});
    }
    return u"";
}

constexpr std::array<std::u16string_view, kRuleClassCount> kClassNames{u"英小文字", u"英大文字",
                                                                       u"数字", u"記号"};

// Names joined by one word: "英小文字と数字", "英字か数字".
std::u16string joined(const std::vector<std::u16string>& names, std::u16string_view word) {
    std::u16string text;
    for (const std::u16string& name : names) {
        if (!text.empty()) {
            text += word;
        }
        text += name;
    }
    return text;
}

// The classes of a set by name: both letter classes as 英字.
std::vector<std::u16string> classNames(const std::array<bool, kRuleClassCount>& named) {
    std::vector<std::u16string> names;
    const bool letters =
        named[ruleClassIndex(RuleClass::Lower)] && named[ruleClassIndex(RuleClass::Upper)];
    if (letters) {
        names.emplace_back(u"英字");
    }
    for (const RuleClass ruleClass : kRuleClasses) {
        if (named[ruleClassIndex(ruleClass)] && !(letters && isLetterClass(ruleClass))) {
            names.emplace_back(kClassNames[ruleClassIndex(ruleClass)]);
        }
    }
    return names;
}

std::u16string lengthText(const SiteRule& rule) {
    if (rule.minLength == rule.maxLength) {
        return concat({numberText(rule.minLength), u"文字"});
    }
    if (rule.maxLength >= kLongestLength) {
        return concat({numberText(rule.minLength), u"文字以上"});
    }
    return concat({numberText(rule.minLength), u"〜", numberText(rule.maxLength), u"文字"});
}

// A clause by the classes whose characters (of those the rule uses) it holds all of, and any
// other characters it holds listed: "英字を1文字以上", "数字か「#$」を1文字以上".
std::u16string clauseText(const SiteRule& rule, const AsciiSet& clause) {
    std::array<bool, kRuleClassCount> named{};
    AsciiSet listed;
    for (const RuleClass ruleClass : kRuleClasses) {
        const AsciiSet set = ruleClassSet(ruleClass);
        const AsciiSet part = clause & set;
        named[ruleClassIndex(ruleClass)] = part.any() && part == (rule.characters & set);
        if (!named[ruleClassIndex(ruleClass)]) {
            listed |= part;
        }
    }
    std::vector<std::u16string> names = classNames(named);
    if (listed.any()) {
        names.push_back(concat({u"「", charactersOf(listed), u"」"}));
    }
    return concat({joined(names, u"か"), u"を1文字以上"});
}

// What may be used, where it is not every character: "記号は #+-./:_ のみ", "記号なし",
// "数字のみ", "英小文字と数字のみ", or every character where no class is used whole.
std::vector<std::u16string> characterTexts(const SiteRule& rule) {
    std::array<bool, kRuleClassCount> whole{};
    std::array<bool, kRuleClassCount> absent{};
    bool anyWhole = false;
    bool anyPart = false;
    for (const RuleClass ruleClass : kRuleClasses) {
        const AsciiSet set = ruleClassSet(ruleClass);
        const AsciiSet part = rule.characters & set;
        whole[ruleClassIndex(ruleClass)] = part == set;
        absent[ruleClassIndex(ruleClass)] = part.none();
        anyWhole = anyWhole || whole[ruleClassIndex(ruleClass)];
        anyPart = anyPart || (part.any() && part != set);
    }
    if (!anyWhole) {
        return {concat({u"使える文字は ", charactersOf(rule.characters), u" のみ"})};
    }
    std::vector<std::u16string> texts;
    const std::vector<std::u16string> absentNames = classNames(absent);
    if (!anyPart) {
        if (absentNames.size() == 1) {
            texts.push_back(concat({absentNames.front(), u"なし"}));
        } else if (!absentNames.empty()) {
            texts.push_back(concat({joined(classNames(whole), u"と"), u"のみ"}));
        }
        return texts;
    }
    for (const RuleClass ruleClass : kRuleClasses) {
        const AsciiSet part = rule.characters & ruleClassSet(ruleClass);
        if (part.any() && !whole[ruleClassIndex(ruleClass)]) {
            texts.push_back(concat(
                {kClassNames[ruleClassIndex(ruleClass)], u"は ", charactersOf(part), u" のみ"}));
        }
    }
    if (!absentNames.empty()) {
        texts.push_back(concat({joined(absentNames, u"と"), u"なし"}));
    }
    return texts;
}

}  // namespace

std::u16string ruleRefusalText(const RuleRefusal& refusal, std::u16string_view ruleText) {
    const bool named = refusal.kind == RuleRefusalKind::UnknownProperty ||
                       refusal.kind == RuleRefusalKind::UnknownIdentifier;
    return placeText(refusal) +
           problemText(refusal, named ? ruleWordAt(ruleText, refusal.position) : u"");
}

std::u16string ruleSummary(const SiteRule& rule) {
    std::vector<std::u16string> parts{lengthText(rule)};
    for (const AsciiSet& clause : distinctClauses(rule.clauses)) {
        if (clause != rule.characters) {  // else every password meets it
            parts.push_back(clauseText(rule, clause));
        }
    }
    for (std::u16string& text : characterTexts(rule)) {
        parts.push_back(std::move(text));
    }
    if (rule.maxConsecutive) {
        parts.push_back(
            *rule.maxConsecutive == 1
                ? u"同じ文字の連続なし"
                : concat({u"同じ文字の連続は", numberText(*rule.maxConsecutive), u"文字まで"}));
    }
    if (rule.maxSequential) {
        parts.push_back(*rule.maxSequential == 1
                            ? u"ab や 12 のような並びなし"
                            : concat({u"abc や 123 のような並びは", numberText(*rule.maxSequential),
                                      u"文字まで"}));
    }
    std::u16string summary = joined(parts, u"・");
    if (!rule.leftOut.empty()) {
        std::vector<std::u16string> names;
        for (const char32_t c : rule.leftOut) {
            names.push_back(characterText(c));
        }
        summary += concat({u"（", joined(names, u" "), u" は使えないため除きました）"});
    }
    return summary;
}

std::string windowTextBytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t dash = std::min(text.find(u'\u301C', start), text.size());
        appendCp932(bytes, text.substr(start, dash - start));
        if (dash < text.size()) {
            bytes += "\x81\x60";
        }
        start = dash + 1;
    }
    return bytes;
}

}  // namespace zelmar
