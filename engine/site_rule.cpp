/*
 * Turns the text of a site's password rule into a SiteRule, or into a RuleRefusal that tells what
 * stops it. Parser walks the code points once and only collects values into Properties;
 * parseSiteRule then merges them into lengths, characters and clauses and checks that some
 * password can meet them. Those checks run in a fixed order, since the later searches rely on a
 * length range that is not empty, on at least one character and on clauses that each hold one.
 * Positions are 1-based code points, so ruleWordAt decodes the text the same way to find the word
 * at one.
 */
#include "site_rule.h"

#include <algorithm>
#include <array>
#include <limits>

#include "utf16_text.h"

namespace zelmar {

namespace {

// The one blank that the parser skips, and the one printable character taken out of every rule; a
// tab or line break is refused outside a custom set.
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

// Both ends are included.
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

// The names are in lower case because word() lowers the text before the comparison. Two names
// share MaxConsecutive, so "max-consecutive: 3; max-repeating: 2" merges to 2.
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
    // A function and not a set, so that the table can be constexpr while the sets are built at run
    // time.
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

struct Clause {
    AsciiSet set;
    std::size_t position = 0;  // of the value, 1-based
};

// Everything the text says, before its meaning is taken.
struct Properties {
    // The four bounds stay empty until their property appears, which lets parseSiteRule tell a
    // missing bound from a given one.
    std::optional<std::int32_t> minLength;
    std::optional<std::int32_t> maxLength;
    std::optional<std::int32_t> maxConsecutive;
    std::optional<std::int32_t> maxSequential;
    // Tells a text without any set from one whose sets came out empty: the first falls back to
    // ASCII printable, the second is refused as NoCharacters.
    bool setsGiven = false;
    AsciiSet allowed;
    std::vector<Clause> clauses;
    std::u32string leftOut;
};

// Recursive descent with a single cursor that only moves forward. A step that fails leaves the
// cursor on the character it could not take, which is where refusalHere points. Only a view is
// held, so the text must outlive the parser.
class Parser {
public:
    explicit Parser(std::u32string_view text) : text_(text) {}

    // Empty or blank text is accepted and sets nothing. A ';' may end the text, but ";;" is
    // refused, because property() needs a name after each one. After a refusal the properties may
    // be partly filled.
    std::optional<RuleRefusal> parse(Properties& properties) {
        skipBlanks();
        while (!atEnd()) {
            // What the refusal names as expected after a complete property; property() changes it
            // after a list of sets, where a ',' could have followed as well.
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
        // At the end of the text this is one past the last character.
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
        // Comes back empty, with the cursor unmoved, where no word character stands; the callers
        // take that as a missing name.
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
        // Kept because word() moves past the name, and an unknown one is reported at its first
        // character.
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
            // A repeated property must hold each time it is given, so the larger minimum wins here
            // and the smaller maximum below: "minlength: 8; minlength: 12" gives 12.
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
                // Points at the value and not at the name: in "required: lower" it is 11. A clause
                // that turns out to hold no character is reported there.
                clause.position = at_ + 1;
                if (auto refusal = sets(clause.set, properties.leftOut)) {
                    return refusal;
                }
                // Every allowed set joins one union, while each required property stays a clause
                // of its own: "required: upper, digit" is met by either kind, "required: upper;
                // required: digit" needs both.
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
            // Clamped at each digit and not after the loop, so the next step is at most ten times
            // the 32-bit maximum plus 9 and cannot overflow 64 bits, however many digits follow.
            number = std::min<std::int64_t>(number * 10 + (text_[at_] - U'0'),
                                            std::numeric_limits<std::int32_t>::max());
            ++at_;
        }
        // "8.5" and "8a" are not numbers; other characters after the digits are misplaced.
        const bool attached = !atEnd() && (text_[at_] == U'.' || isWordCharacter(text_[at_]));
        // The cursor is past the digits by now, so "8a" is refused at the 'a', and a value without
        // digits at its first character.
        if (at_ == start || attached) {
            return refusalHere(RuleRefusalKind::NotPositiveInteger, RuleExpected::PositiveInteger);
        }
        if (number == 0) {
            // Reported at the first digit, for "000" as for "0".
            return refusalAt(start, RuleRefusalKind::ZeroBound, RuleExpected::PositiveInteger);
        }
        const auto parsed = static_cast<std::int32_t>(number);
        // An earlier value is never just replaced, so the order of repeated properties does not
        // matter.
        value = value ? merge(*value, parsed) : parsed;
        return std::nullopt;
    }

    // SET, SET, ...: their union.
    std::optional<RuleRefusal> sets(AsciiSet& set, std::u32string& leftOut) {
        for (;;) {
            // Also reached after a ',', so a list that ends in one is refused for want of a set.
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
        // The word is compared in lower case, so "Upper" and "upper" name the same set.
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
        // Steps over the '[' that oneSet has seen. Blanks are not skipped from here on: a space
        // inside the brackets is a member until parseSiteRule takes it out.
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
                // A ']' counts as a member only when a second one follows it at once: "[a]]" holds
                // 'a' and ']', "[]]" holds only ']', and "[]" is an empty set.
                if (!atEnd() && text_[at_] == U']') {
                    set.set(U']');
                    ++at_;
                }
                return std::nullopt;
            }
            // There are no ranges: "[a-z]" is refused at its '-' and not read as the letters
            // between.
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

// A refusal of the rule as a whole, which has no place in the text; the caller sets a position
// where a single clause is to blame.
RuleRefusal unmeetable(RuleRefusalKind kind, std::int32_t count = 0, std::int32_t limit = 0) {
    RuleRefusal refusal;
    refusal.kind = kind;
    refusal.count = count;
    refusal.limit = limit;
    return refusal;
}

// Whether some maxLength characters or fewer meet every clause, where there are more clauses
// than that: one character may meet several. Characters that meet the same clauses are one
// choice; a search too long to finish counts as no.
bool fewCharactersMeet(const SiteRule& rule, const std::vector<AsciiSet>& clauses) {
    constexpr std::size_t kBudget = 200'000;
    std::vector<std::vector<bool>> choices;  // the clauses that each kind of character meets
    // Characters outside the rule need no test: they are in no clause, since the rule's characters
    // include every clause. Their choice meets nothing, and the search skips it.
    for (std::size_t c = 0; c < rule.characters.size(); ++c) {
        std::vector<bool> meets(clauses.size());
        for (std::size_t k = 0; k < clauses.size(); ++k) {
            meets[k] = clauses[k].test(c);
        }
        if (std::find(choices.begin(), choices.end(), meets) == choices.end()) {
            choices.push_back(meets);
        }
    }
    std::size_t steps = 0;
    // Counts and not flags, because two chosen characters may meet the same clause, and taking one
    // back must leave the other's hit.
    std::vector<int> hits(clauses.size(), 0);
    const auto search = [&](const auto& self, std::int32_t places) -> bool {
        const auto unmet = std::find(hits.begin(), hits.end(), 0);
        if (unmet == hits.end()) {
            return true;
        }
        if (places == 0 || ++steps > kBudget) {
            return false;
        }
        // Branching on the first unmet clause alone loses no answer: whatever meets all the
        // clauses has a character for this one, and the order of the characters does not matter
        // here.
        const auto k = static_cast<std::size_t>(unmet - hits.begin());
        for (const std::vector<bool>& meets : choices) {
            if (!meets[k]) {
                continue;
            }
            for (std::size_t i = 0; i < meets.size(); ++i) {
                hits[i] += meets[i] ? 1 : 0;
            }
            const bool found = self(self, places - 1);
            // Taken back before the result is looked at, so hits is the same after each try as
            // before it.
            for (std::size_t i = 0; i < meets.size(); ++i) {
                hits[i] -= meets[i] ? 1 : 0;
            }
            if (found) {
                return true;
            }
        }
        return false;
    };
    // The lambda is handed to itself because it cannot name itself while it is being defined.
    return search(search, rule.maxLength);
}

// Where the max-* bounds leave only runs of one character: one character to draw from, or two
// sequential neighbours that may not stand side by side. Any other set holds two characters
// that can alternate for ever without a repeat or a run of two.
std::optional<RuleRefusal> boundsRefusal(const SiteRule& rule) {
    std::vector<std::size_t> characters;
    // Stops once a third character is found, since only sets of one or two can be refused here.
    for (std::size_t c = 0; c < rule.characters.size() && characters.size() <= 2; ++c) {
        if (rule.characters.test(c)) {
            characters.push_back(c);
        }
    }
    const bool single = characters.size() == 1;
    // For example 'a' and 'b' under max-sequential 1: neither "ab" nor "ba" may occur, so a
    // password is all 'a' or all 'b'.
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
    // Zero when no character meets every clause alone. With "required: [a]; max-consecutive: 3;
    // minlength: 8" it is 3, which is below 8, so the rule is refused with both numbers.
    const std::int32_t longest = !some ? 0 : rule.maxConsecutive.value_or(kLongestLength);
    if (longest < rule.minLength) {
        return unmeetable(RuleRefusalKind::BoundsUnmeetable, longest, rule.minLength);
    }
    return std::nullopt;
}

// Whether some password of an allowed length meets the clauses and the max-* bounds: a search
// over the places, each state the last character, its run (identical or sequential, and which
// way) and the clauses met so far. Nothing when that would take too long to say; the rules
// that it leaves are long-bounded and wide, and the counting that draws under a rule finds any
// that still has no password.
std::optional<bool> meetsBounds(const SiteRule& rule, const std::vector<AsciiSet>& clauses) {
    constexpr std::size_t kBudget = 8'000'000;
    constexpr std::size_t kMostClauses = 10;
    std::vector<std::size_t> characters;
    for (std::size_t c = 0; c < rule.characters.size(); ++c) {
        if (rule.characters.test(c)) {
            characters.push_back(c);
        }
    }
    const auto longest = static_cast<std::size_t>(rule.maxLength);
    // Zero means that the bound is not followed: the steps below then neither count such runs nor
    // stop at them.
    const auto consecutive =
        static_cast<std::size_t>(boundThatBinds(rule.maxConsecutive, rule.maxLength));
    const auto sequential =
        static_cast<std::size_t>(boundThatBinds(rule.maxSequential, rule.maxLength));
    // The run that the last character ends: identical r = 1..consecutive at r - 1 (one run,
    // r = 1, where repeats are not followed), then sequential q = 2..sequential upward at
    // consecutive + q - 2, downward after those.
    const std::size_t identicalRuns = std::max<std::size_t>(consecutive, 1);
    // With a bound of 1 there is no state to keep: two neighbours side by side are already a run
    // of two, which the step below rejects.
    const std::size_t sequentialRuns = sequential > 1 ? sequential - 1 : 0;
    // With consecutive 2 and sequential 3, identical runs take 0 and 1, upward runs of two and
    // three take 2 and 3, downward ones 4 and 5: six in all.
    const std::size_t runs = identicalRuns + 2 * sequentialRuns;
    // Checked before the shift, so that there are at most 1024 masks.
    if (clauses.size() > kMostClauses) {
        return std::nullopt;
    }
    const std::size_t masks = std::size_t{1} << clauses.size();
    const std::size_t states = characters.size() * runs * masks;
    // An upper bound on the innermost steps. With 94 characters, 2 runs, 4 masks and length 20
    // there are 752 states and 1,413,760 steps, which is within the budget.
    if (states * characters.size() * longest > kBudget) {
        return std::nullopt;
    }
    std::vector<std::size_t> met(characters.size(), 0);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        for (std::size_t k = 0; k < clauses.size(); ++k) {
            if (clauses[k].test(characters[i])) {
                met[i] |= std::size_t{1} << k;
            }
        }
    }
    // Numbers the states without gaps, the mask varying fastest, so that each triple has its own
    // place below states.
    const auto index = [&](std::size_t last, std::size_t run, std::size_t mask) {
        return (last * runs + run) * masks + mask;
    };
    std::vector<bool> now(states, false);
    std::vector<bool> next(states, false);
    // The passwords of length one: each character in a run of one, with the clauses that it meets
    // alone.
    for (std::size_t i = 0; i < characters.size(); ++i) {
        now[index(i, 0, met[i])] = true;
    }
    // At the top of each round, now marks the states that some password of exactly this length
    // reaches without breaking a bound.
    for (std::size_t length = 1;; ++length) {
        if (length >= static_cast<std::size_t>(rule.minLength)) {
            for (std::size_t i = 0; i < characters.size(); ++i) {
                for (std::size_t run = 0; run < runs; ++run) {
                    // The last mask has every clause met; without clauses it is mask 0, so any
                    // state reached will do.
                    if (now[index(i, run, masks - 1)]) {
                        return true;
                    }
                }
            }
        }
        // Tested after the states are looked at, so that the longest length counts too.
        if (length == longest) {
            return false;
        }
        // After the swap this holds the states of an earlier length, which must not leak into the
        // new ones.
        std::fill(next.begin(), next.end(), false);
        for (std::size_t i = 0; i < characters.size(); ++i) {
            for (std::size_t run = 0; run < runs; ++run) {
                for (std::size_t mask = 0; mask < masks; ++mask) {
                    if (!now[index(i, run, mask)]) {
                        continue;
                    }
                    for (std::size_t j = 0; j < characters.size(); ++j) {
                        const std::size_t a = characters[i];
                        const std::size_t b = characters[j];
                        // Stays 0, a run of one, for a character that continues nothing and for a
                        // repeat when repeats are not followed.
                        std::size_t nextRun = 0;
                        if (a == b && consecutive != 0) {
                            // How many times the last character stands in a row; at the end of a
                            // sequential run it stands once. Index r - 1 means r in a row, so this
                            // count is also the index of the run one longer. With consecutive 2, a
                            // second 'a' goes to run 1 and a third is skipped.
                            const std::size_t identical = run < identicalRuns ? run + 1 : 1;
                            if (identical + 1 > consecutive) {
                                continue;
                            }
                            nextRun = identical;
                        } else if (a != b && sequential != 0 && sequentialNeighbours(a, b)) {
                            const bool up = b == a + 1;
                            // Longer in the same direction, or a new run of two.
                            std::size_t q = 2;
                            if (run >= identicalRuns) {
                                const std::size_t offset = run - identicalRuns;
                                const bool wasUp = offset < sequentialRuns;
                                const std::size_t was =
                                    (wasUp ? offset : offset - sequentialRuns) + 2;
                                // A turn starts a new run of two that shares the middle character:
                                // in "abcb" the "cb" is a downward two. With sequential 3, "abc"
                                // has q = 3, and a 'd' after it makes 4 and is skipped.
                                q = wasUp == up ? was + 1 : 2;
                            }
                            if (q > sequential) {
                                continue;
                            }
                            nextRun = identicalRuns + (up ? 0 : sequentialRuns) + (q - 2);
                        }
                        next[index(j, nextRun, mask | met[j])] = true;
                    }
                }
            }
        }
        now.swap(next);
    }
}

}  // namespace

std::vector<AsciiSet> distinctClauses(const std::vector<AsciiSet>& clauses) {
    std::vector<AsciiSet> distinct;
    for (std::size_t i = 0; i < clauses.size(); ++i) {
        bool covered = false;
        for (std::size_t j = 0; j < clauses.size() && !covered; ++j) {
            // Whatever meets clause j also meets clause i when j lies inside i, so i adds nothing:
            // "required: lower; required: [abc]" keeps only the second. Of equal clauses the first
            // stays; without the test on j < i they would drop each other.
            const bool inside = (clauses[j] & ~clauses[i]).none();
            covered = j != i && inside && (clauses[j] != clauses[i] || j < i);
        }
        if (!covered) {
            distinct.push_back(clauses[i]);
        }
    }
    return distinct;
}

AsciiSet upperSet() {
    return rangeSet(U'A', U'Z');
}

AsciiSet lowerSet() {
    return rangeSet(U'a', U'z');
}

AsciiSet digitSet() {
    return rangeSet(U'0', U'9');
}

// The printable characters that are neither letters nor digits, 33 with the space, which
// parseSiteRule then takes out.
AsciiSet specialSet() {
    return rangeSet(0x20, 0x2F) | rangeSet(0x3A, 0x40) | rangeSet(0x5B, 0x60) |
           rangeSet(0x7B, 0x7E);
}

AsciiSet asciiPrintableSet() {
    return rangeSet(0x20, 0x7E);
}

SiteRuleOutcome parseSiteRule(std::u16string_view text) {
    const std::u32string characters = codePointsOf(text);
    Properties properties;
    if (auto refusal = Parser(characters).parse(properties)) {
        return *refusal;
    }

    SiteRule rule;
    rule.minLength = properties.minLength.value_or(kShortestLength);
    // Only the maximum is cut to the limit. A minimum above the limit is left as it is, so that
    // the range check below refuses it.
    rule.maxLength = std::min(properties.maxLength.value_or(kLongestLength), kLongestLength);
    rule.maxConsecutive = properties.maxConsecutive;
    rule.maxSequential = properties.maxSequential;
    rule.leftOut = properties.leftOut;
    AsciiSet space;
    space.set(kSpace);
    // Where only required sets are given, the allowed set is empty and the characters come from
    // the clauses alone: "required: digit" by itself gives passwords of digits only.
    rule.characters = properties.setsGiven ? properties.allowed : asciiPrintableSet();
    for (const Clause& clause : properties.clauses) {
        rule.characters |= clause.set;
        // Pushed in the order of properties.clauses, since the refusal below finds the clause's
        // position by the same index.
        rule.clauses.push_back(clause.set & ~space);
    }
    rule.characters &= ~space;

    if (rule.minLength > rule.maxLength) {
        // Says which maximum is in the way: the text's own maxlength if it is below the minimum,
        // otherwise the built-in limit.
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
        // The clause held nothing but spaces or characters that were left out, so no password
        // could meet it.
        if (rule.clauses[i].none()) {
            RuleRefusal refusal = unmeetable(RuleRefusalKind::ClauseWithoutCharacter);
            refusal.position = properties.clauses[i].position;
            return refusal;
        }
    }
    const std::vector<AsciiSet> clauses = distinctClauses(rule.clauses);
    // With no more clauses than places, one character for each clause is enough, so the search
    // runs only when some characters must meet several.
    if (const auto count = static_cast<std::int32_t>(clauses.size());
        count > rule.maxLength && !fewCharactersMeet(rule, clauses)) {
        return unmeetable(RuleRefusalKind::TooManyClauses, count, rule.maxLength);
    }
    if (auto refusal = boundsRefusal(rule)) {
        return *refusal;
    }
    // Only a definite no refuses the rule: an empty optional, for a search too big to run, does
    // not equal false and lets the rule through.
    if ((rule.maxConsecutive || rule.maxSequential) && meetsBounds(rule, clauses) == false) {
        return unmeetable(RuleRefusalKind::BoundsUnmeetable);
    }
    return rule;
}

// Takes a position as refusals give it and returns the word from there on in the text's own case,
// unlike Parser's lowered one. Position 0, one past the end, or one on another kind of character
// gives an empty word.
std::u16string ruleWordAt(std::u16string_view text, std::size_t position) {
    const std::u32string characters = codePointsOf(text);
    std::u16string word;
    // At position 0 this wraps round to the largest value, so the loop tests the position before
    // it uses the index.
    for (std::size_t at = position - 1;
         position != 0 && at < characters.size() && isWordCharacter(characters[at]); ++at) {
        // Nothing is lost in the cast, as word characters are all ASCII.
        word.push_back(static_cast<char16_t>(characters[at]));
    }
    return word;
}

}  // namespace zelmar
