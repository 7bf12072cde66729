// A site's password rule in the password-rules language ("minlength: 8; required: digit; ..."),
// read into the record that generation, the entropy and the front ends work from. A rule that
// the language does not hold, or that no password can meet, is a refusal value with its place;
// the front ends word it.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "length_limits.h"

namespace zelmar {

// A set of ASCII characters, bit c for the character c.
using AsciiSet = std::bitset<128>;

struct SiteRule {
    // The length range, within the program's own (maxlength absent or above it: its longest).
    std::int32_t minLength = kShortestLength;
    std::int32_t maxLength = kLongestLength;
    // The characters that may be generated: every allowed and required set, ASCII printable
    // when there is neither; never the space.
    AsciiSet characters;
    // Each required property: at least one of its characters (the space taken out), in the
    // order of the text.
    std::vector<AsciiSet> clauses;
    // No more than this many identical characters in a row.
    std::optional<std::int32_t> maxConsecutive;
    // No run longer than this of a-z, A-Z or 0-9 each one above (or each one below) the last.
    std::optional<std::int32_t> maxSequential;
    // Characters outside ASCII printable that custom sets held and that were left out, each
    // once, in the order of the text.
    std::u32string leftOut;

    friend bool operator==(const SiteRule&, const SiteRule&) = default;
};

enum class RuleRefusalKind : std::uint8_t {
    // The text is not the language: position is where, expected what the place may hold.
    UnknownProperty,     // found is the name's first character
    UnknownIdentifier,   // likewise the identifier's
    MalformedCustomSet,  // a '-' not first, or no closing ']' (position at the end)
    FullWidthCharacter,  // the full-width form of an ASCII character, as an IME types it
    NotAsciiPrintable,   // any other character outside ASCII printable, outside a custom set
    NotPositiveInteger,  // a value that is not decimal digits
    MissingColon,
    UnexpectedCharacter,  // anything else that the place cannot hold
    // No password can meet the rule.
    ZeroBound,                // position: the 0
    NoCharacters,             // the sets give no character but the space
    MinLengthAboveMaxLength,  // count: the minlength, limit: the maxlength
    MinLengthAboveLimit,      // count: the minlength, limit: the program's longest length
    // More clauses than the longest password has places, and no few characters meet them
    // all: count is the clauses (one that holds another not counted), limit the places.
    TooManyClauses,
    ClauseWithoutCharacter,  // a required property that only a space, or nothing, could meet
    // max-consecutive and max-sequential leave no password of an allowed length that meets the
    // clauses. Where they leave runs of one character only: count is the longest such password
    // (0: none meets the clauses), limit the minlength; otherwise both 0.
    BoundsUnmeetable,
};
inline constexpr std::size_t kRuleRefusalKindCount =
    static_cast<std::size_t>(RuleRefusalKind::BoundsUnmeetable) + 1;

constexpr bool isUnmeetable(RuleRefusalKind kind) {
    return kind >= RuleRefusalKind::ZeroBound;
}

// What the place of a refusal in the text may hold.
enum class RuleExpected : std::uint8_t {
    Nothing,       // an unmeetable rule: no place in the text is wrong
    PropertyName,  // minlength, maxlength, allowed, required, max-consecutive, ...
    Colon,         // ':' after the name
    PositiveInteger,
    Set,           // an identifier or '['
    SetEnd,        // ']' (or a character of the set)
    Separator,     // ';' or the end, after a number
    SetSeparator,  // ',' ';' or the end, after a set
};

struct RuleRefusal {
    RuleRefusalKind kind = RuleRefusalKind::UnknownProperty;
    // 1-based character of the text (a surrogate pair is one), or 0 for the rule as a whole; one
    // past the last character where the text ends too early.
    std::size_t position = 0;
    RuleExpected expected = RuleExpected::Nothing;
    char32_t found = 0;  // the character at position, when there is one
    bool atEnd = false;  // the text ended at position
    std::int32_t count = 0;
    std::int32_t limit = 0;

    friend bool operator==(const RuleRefusal&, const RuleRefusal&) = default;
};

using SiteRuleOutcome = std::variant<SiteRule, RuleRefusal>;

SiteRuleOutcome parseSiteRule(std::u16string_view text);

// The name or identifier, as written, that begins at a refusal's 1-based position (an unknown
// property's or identifier's), for the messages that quote it; empty where none begins.
std::u16string ruleWordAt(std::u16string_view text, std::size_t position);

// The ASCII character whose full-width form c is (the ideographic space for the space), or 0.
constexpr char32_t halfWidthOf(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) {
        return c - 0xFEE0;
    }
    return c == 0x3000 ? U' ' : 0;
}

constexpr bool inSequenceClass(std::size_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether two characters side by side make a sequential run of two.
constexpr bool sequentialNeighbours(std::size_t a, std::size_t b) {
    // The classes' ends border characters outside them, so no pair crosses from one to another.
    return inSequenceClass(a) && inSequenceClass(b) && (a + 1 == b || b + 1 == a);
}

// A max-* bound at or above the longest run that can happen binds nothing, and is not followed
// (0, as for no bound): every state it would add costs time in every search and count.
constexpr std::int32_t boundThatBinds(const std::optional<std::int32_t>& bound,
                                      std::int32_t longestRun) {
    return bound && *bound < longestRun ? *bound : 0;
}

// The identifiers' sets, as the language defines them (with the space where it has one).
AsciiSet upperSet();
AsciiSet lowerSet();
AsciiSet digitSet();
AsciiSet specialSet();
AsciiSet asciiPrintableSet();

// The clauses that say the same as these, each once: a clause that holds another is dropped
// (whatever meets the smaller meets it), and equal clauses count once, the first kept.
std::vector<AsciiSet> distinctClauses(const std::vector<AsciiSet>& clauses);

}  // namespace zelmar
