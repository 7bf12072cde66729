#include "site_rule.h"

#include <algorithm>
#include <array>
#include <limits>

namespace zelmar {

namespace {

constexpr char32_t kSpace = U' ';

constexpr bool isAsciiPrintable(char32_t c) {
    return c >= 0x20 && c <= 0x7E;
}

constexpr bool isWordCharacter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           c == U'-';
}

constexpr char32_t asciiLower(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

AsciiSet rangeSet(char32_t first, char32_t last) {
    AsciiSet set;
    for (char32_t c = first; c <= last; ++c) {
        set.set(c);
    }
    return set;
}

enum class Property : std::uint8_t {
    MinLength,
    MaxLength,
    Allowed,
    Required,
    MaxConsecutive,
    MaxSequential,
};

struct Named {
    std::u32string_view name;
    Property property;
};

constexpr std::array kProperties{
    Named{U"minlength", Property::MinLength},
    Named{U"maxlength", Property::MaxLength},
    Named{U"allowed", Property::Allowed},
    Named{U"required", Property::Required},
    Named{U"max-consecutive", Property::MaxConsecutive},
    Named{U"max-repeating", Property::MaxConsecutive},
    Named{U"max-sequential", Property::MaxSequential},
};

struct Identifier {
    std::u32string_view name;
    AsciiSet (*set)();
};

constexpr std::array kIdentifiers{
    Identifier{U"upper", upperSet},
    Identifier{U"lower", lowerSet},
    Identifier{U"digit", digitSet},
    Identifier{U"special", specialSet},
    Identifier{U"ascii-printable", asciiPrintableSet},
    // Generated as ASCII printable: the password must be typed on any keyboard.
    Identifier{U"unicode", asciiPrintableSet},
};

// The rule's characters, a surrogate pair as one; a surrogate alone stands for itself.
std::u32string charactersOf(std::u16string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            characters.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            characters.push_back(unit);
        }
    }
    return characters;
}

struct Clause {
    AsciiSet set;
    std::size_t position = 0;  // of the value, 1-based
};

// Everything the text says, before its meaning is taken.
struct Properties {
    std::optional<std::int32_t> minLength;
    std::optional<std::int32_t> maxLength;
    std::optional<std::int32_t> maxConsecutive;
    std::optional<std::int32_t> maxSequential;
    bool setsGiven = false;
    AsciiSet allowed;
    std::vector<Clause> clauses;
    std::u32string leftOut;
};

class Parser {
public:
    explicit Parser(std::u32string_view text) : text_(text) {}

    std::optional<RuleRefusal> parse(Properties& properties) {
        skipBlanks();
        while (!atEnd()) {
            RuleExpected next = RuleExpected::Separator;
            if (auto refusal = property(properties, next)) {
                return refusal;
            }
            skipBlanks();
            if (atEnd()) {
                break;
            }
            if (text_[at_] != U';') {
                return refusalHere(RuleRefusalKind::UnexpectedCharacter, next);
            }
            ++at_;
            skipBlanks();
        }
        return std::nullopt;
    }

private:
    bool atEnd() const { return at_ >= text_.size(); }

    void skipBlanks() {
        while (!atEnd() && text_[at_] == kSpace) {
            ++at_;
        }
    }

    // A character outside ASCII printable is the fault wherever it stands, whatever was looked
    // for: an IME's full-width punctuation is the usual one.
    RuleRefusal refusalAt(std::size_t index, RuleRefusalKind kind, RuleExpected expected) const {
        RuleRefusal refusal;
        refusal.kind = kind;
        refusal.position = index + 1;
        refusal.expected = expected;
        if (index >= text_.size()) {
            refusal.atEnd = true;
            return refusal;
        }
        refusal.found = text_[index];
        if (!isAsciiPrintable(refusal.found)) {
            refusal.kind = halfWidthOf(refusal.found) != 0 ? RuleRefusalKind::FullWidthCharacter
                                                           : RuleRefusalKind::NotAsciiPrintable;
        }
        return refusal;
    }

    RuleRefusal refusalHere(RuleRefusalKind kind, RuleExpected expected) const {
        return refusalAt(at_, kind, expected);
    }

    // A name or an identifier: ASCII letters, digits and '-', lower-cased.
    std::u32string word() {
        std::u32string lowered;
        while (!atEnd()) {
            if (!isWordCharacter(text_[at_])) {
                break;
            }
            lowered.push_back(asciiLower(text_[at_]));
            ++at_;
        }
        return lowered;
    }

    std::optional<RuleRefusal> property(Properties& properties, RuleExpected& next) {
        const std::size_t start = at_;
        const std::u32string name = word();
        if (name.empty()) {
            return refusalHere(RuleRefusalKind::UnexpectedCharacter, RuleExpected::PropertyName);
        }
        const auto named = std::find_if(kProperties.begin(), kProperties.end(),
                                        [&](const Named& entry) { return entry.name == name; });
        if (named == kProperties.end()) {
            return refusalAt(start, RuleRefusalKind::UnknownProperty, RuleExpected::PropertyName);
        }
        skipBlanks();
        if (atEnd() || text_[at_] != U':') {
            return refusalHere(RuleRefusalKind::MissingColon, RuleExpected::Colon);
        }
        ++at_;
        skipBlanks();
        switch (named->property) {
            case Property::MinLength:
                return bound(properties.minLength,
                             [](std::int32_t a, std::int32_t b) { return std::max(a, b); });
            case Property::MaxLength:
                return bound(properties.maxLength,
                             [](std::int32_t a, std::int32_t b) { return std::min(a, b); });
            case Property::MaxConsecutive:
                return bound(properties.maxConsecutive,
                             [](std::int32_t a, std::int32_t b) { return std::min(a, b); });
            case Property::MaxSequential:
                return bound(properties.maxSequential,
                             [](std::int32_t a, std::int32_t b) { return std::min(a, b); });
            case Property::Allowed:
            case Property::Required: {
                next = RuleExpected::SetSeparator;
                properties.setsGiven = true;
                Clause clause;
                clause.position = at_ + 1;
                if (auto refusal = sets(clause.set, properties.leftOut)) {
                    return refusal;
                }
                if (named->property == Property::Allowed) {
                    properties.allowed |= clause.set;
                } else {
                    properties.clauses.push_back(clause);
                }
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // A decimal number, merged with the earlier value of the same property. Digits beyond the
    // 32-bit range saturate: every bound far above the longest length means the same.
    template <class Merge>
    std::optional<RuleRefusal> bound(std::optional<std::int32_t>& value, Merge merge) {
        const std::size_t start = at_;
        std::int64_t number = 0;
        while (!atEnd() && text_[at_] >= U'0' && text_[at_] <= U'9') {
            number = std::min<std::int64_t>(number * 10 + (text_[at_] - U'0'),
                                            std::numeric_limits<std::int32_t>::max());
            ++at_;
        }
        // "8.5" and "8a" are not numbers; other characters after the digits are misplaced.
        const bool attached = !atEnd() && (text_[at_] == U'.' || isWordCharacter(text_[at_]));
        if (at_ == start || attached) {
            return refusalHere(RuleRefusalKind::NotPositiveInteger, RuleExpected::PositiveInteger);
        }
        if (number == 0) {
            return refusalAt(start, RuleRefusalKind::ZeroBound, RuleExpected::PositiveInteger);
        }
        const auto parsed = static_cast<std::int32_t>(number);
        value = value ? merge(*value, parsed) : parsed;
        return std::nullopt;
    }

    // SET, SET, ...: their union.
    std::optional<RuleRefusal> sets(AsciiSet& set, std::u32string& leftOut) {
        for (;;) {
            if (auto refusal = oneSet(set, leftOut)) {
                return refusal;
            }
            skipBlanks();
            if (atEnd() || text_[at_] != U',') {
                return std::nullopt;
            }
            ++at_;
            skipBlanks();
        }
    }

    std::optional<RuleRefusal> oneSet(AsciiSet& set, std::u32string& leftOut) {
        if (!atEnd() && text_[at_] == U'[') {
            return customSet(set, leftOut);
        }
        const std::size_t start = at_;
        const std::u32string name = word();
        if (name.empty()) {
            return refusalHere(RuleRefusalKind::UnexpectedCharacter, RuleExpected::Set);
        }
        const auto identifier =
            std::find_if(kIdentifiers.begin(), kIdentifiers.end(),
                         [&](const Identifier& entry) { return entry.name == name; });
        if (identifier == kIdentifiers.end()) {
            return refusalAt(start, RuleRefusalKind::UnknownIdentifier, RuleExpected::Set);
        }
        set |= identifier->set();
        return std::nullopt;
    }

    // '[' then the characters, '-' only first and ']' only last, then ']'. Characters outside
    // ASCII printable are left out and kept for the warning.
    std::optional<RuleRefusal> customSet(AsciiSet& set, std::u32string& leftOut) {
        ++at_;
        if (!atEnd() && text_[at_] == U'-') {
            set.set(U'-');
            ++at_;
        }
        for (;;) {
            if (atEnd()) {
                return refusalHere(RuleRefusalKind::MalformedCustomSet, RuleExpected::SetEnd);
            }
            const char32_t c = text_[at_];
            if (c == U']') {
                ++at_;
                if (!atEnd() && text_[at_] == U']') {
                    set.set(U']');
                    ++at_;
                }
                return std::nullopt;
            }
            if (c == U'-') {
                return refusalHere(RuleRefusalKind::MalformedCustomSet, RuleExpected::SetEnd);
            }
            if (isAsciiPrintable(c)) {
                set.set(c);
            } else if (leftOut.find(c) == std::u32string::npos) {
                leftOut.push_back(c);
            }
            ++at_;
        }
    }

    std::u32string_view text_;
    std::size_t at_ = 0;
};

RuleRefusal unmeetable(RuleRefusalKind kind, std::int32_t count = 0, std::int32_t limit = 0) {
    RuleRefusal refusal;
    refusal.kind = kind;
    refusal.count = count;
    refusal.limit = limit;
    return refusal;
}

// The clauses that remain when a clause that holds another is dropped (whatever meets the
// smaller meets it) and equal clauses count once.
std::int32_t distinctClauseCount(const std::vector<AsciiSet>& clauses) {
    std::int32_t count = 0;
    for (std::size_t i = 0; i < clauses.size(); ++i) {
        bool covered = false;
        for (std::size_t j = 0; j < clauses.size() && !covered; ++j) {
            const bool inside = (clauses[j] & ~clauses[i]).none();
            covered = j != i && inside && (clauses[j] != clauses[i] || j < i);
        }
        count += covered ? 0 : 1;
    }
    return count;
}

constexpr bool inSequenceClass(std::size_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether two characters side by side make a sequential run of two.
constexpr bool sequentialNeighbours(std::size_t a, std::size_t b) {
    // The classes' ends border characters outside them, so no pair crosses from one to another.
    return inSequenceClass(a) && inSequenceClass(b) && (a + 1 == b || b + 1 == a);
}

// Where the max-* bounds leave only runs of one character: one character to draw from, or two
// sequential neighbours that may not stand side by side. Any other set holds two characters
// that can alternate for ever without a repeat or a run of two.
std::optional<RuleRefusal> boundsRefusal(const SiteRule& rule) {
    std::vector<std::size_t> characters;
    for (std::size_t c = 0; c < rule.characters.size() && characters.size() <= 2; ++c) {
        if (rule.characters.test(c)) {
            characters.push_back(c);
        }
    }
    const bool single = characters.size() == 1;
    const bool pairApart = characters.size() == 2 && rule.maxSequential == 1 &&
                           sequentialNeighbours(characters[0], characters[1]);
    if (!single && !pairApart) {
        return std::nullopt;
    }
    // The password is one character repeated: it must meet every clause alone.
    const bool some = std::any_of(characters.begin(), characters.end(), [&](std::size_t c) {
        return std::all_of(rule.clauses.begin(), rule.clauses.end(),
                           [&](const AsciiSet& clause) { return clause.test(c); });
    });
    const std::int32_t longest = !some ? 0 : rule.maxConsecutive.value_or(kLongestLength);
    if (longest < rule.minLength) {
        return unmeetable(RuleRefusalKind::BoundsUnmeetable, longest, rule.minLength);
    }
    return std::nullopt;
}

}  // namespace

AsciiSet upperSet() {
    return rangeSet(U'A', U'Z');
}

AsciiSet lowerSet() {
    return rangeSet(U'a', U'z');
}

AsciiSet digitSet() {
    return rangeSet(U'0', U'9');
}

AsciiSet specialSet() {
    return rangeSet(0x20, 0x2F) | rangeSet(0x3A, 0x40) | rangeSet(0x5B, 0x60) |
           rangeSet(0x7B, 0x7E);
}

AsciiSet asciiPrintableSet() {
    return rangeSet(0x20, 0x7E);
}

SiteRuleOutcome parseSiteRule(std::u16string_view text) {
    const std::u32string characters = charactersOf(text);
    Properties properties;
    if (auto refusal = Parser(characters).parse(properties)) {
        return *refusal;
    }

    SiteRule rule;
    rule.minLength = properties.minLength.value_or(kShortestLength);
    rule.maxLength = std::min(properties.maxLength.value_or(kLongestLength), kLongestLength);
    rule.maxConsecutive = properties.maxConsecutive;
    rule.maxSequential = properties.maxSequential;
    rule.leftOut = properties.leftOut;
    AsciiSet space;
    space.set(kSpace);
    rule.characters = properties.setsGiven ? properties.allowed : asciiPrintableSet();
    for (const Clause& clause : properties.clauses) {
        rule.characters |= clause.set;
        rule.clauses.push_back(clause.set & ~space);
    }
    rule.characters &= ~space;

    if (rule.minLength > rule.maxLength) {
        if (properties.maxLength && *properties.maxLength < rule.minLength) {
            return unmeetable(RuleRefusalKind::MinLengthAboveMaxLength, rule.minLength,
                              *properties.maxLength);
        }
        return unmeetable(RuleRefusalKind::MinLengthAboveLimit, rule.minLength, kLongestLength);
    }
    if (rule.characters.none()) {
        return unmeetable(RuleRefusalKind::NoCharacters);
    }
    for (std::size_t i = 0; i < rule.clauses.size(); ++i) {
        if (rule.clauses[i].none()) {
            RuleRefusal refusal = unmeetable(RuleRefusalKind::ClauseWithoutCharacter);
            refusal.position = properties.clauses[i].position;
            return refusal;
        }
    }
    if (const std::int32_t clauses = distinctClauseCount(rule.clauses); clauses > rule.maxLength) {
        return unmeetable(RuleRefusalKind::TooManyClauses, clauses, rule.maxLength);
    }
    if (auto refusal = boundsRefusal(rule)) {
        return *refusal;
    }
    return rule;
}

}  // namespace zelmar
