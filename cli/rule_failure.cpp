/*
 * Puts the rule parser's refusals into messages. readRule parses a text and passes a refusal to
 * ruleRefusalFailure, which picks the message by kind and leaves the arguments to small helpers:
 * atPlace for faults at a position, unmeetable for numbers that cannot be met. A message's
 * arguments start with where, the name of the rule's source, and their order must match the
 * catalogue's text. No language is needed here, since messages are carried as identifiers and
 * worded later. leftOutWarning serves a rule that was accepted.
 */
#include "rule_failure.h"

#include <variant>

#include "unusable_characters.h"
#include "utf16_text.h"
#include "utf8_text.h"

namespace zelmar::cli {
namespace {

// The UTF-8 and code point helpers both take UTF-16, so a single character passes through here
// first; one beyond U+FFFF becomes two units.
std::u16string unitsOf(char32_t c) {
    std::u16string units;
    appendUtf16(units, c);
    return units;
}

std::string utf8Of(char32_t c) {
    return utf8FromUtf16(unitsOf(c));
}

std::string codePointOf(char32_t c) {
    return codePointName(unitsOf(c));
}

// What a message may not print as it is: it would act on the terminal, or not be seen.
bool showsAsCodePoint(char32_t c) {
    return isUnusableCharacter(c) || isSpaceCharacter(c) || isSurrogate(c);
}

// Nothing gives nullopt, and atPlace then adds no expectation. Without a default, a new
// RuleExpected value can draw a compiler warning here.
std::optional<Message> expectedText(RuleExpected expected) {
    switch (expected) {
        case RuleExpected::Nothing:
            break;
        case RuleExpected::PropertyName:
            return Message::RuleExpectsPropertyName;
        case RuleExpected::Colon:
            return Message::RuleExpectsColon;
        case RuleExpected::PositiveInteger:
            return Message::RuleExpectsPositiveInteger;
        case RuleExpected::Set:
            return Message::RuleExpectsSet;
        case RuleExpected::SetEnd:
            return Message::RuleExpectsSetEnd;
        case RuleExpected::Separator:
            return Message::RuleExpectsSeparator;
        case RuleExpected::SetSeparator:
            return Message::RuleExpectsSetSeparator;
    }
    return std::nullopt;
}

// The place and what it expected after the message's own arguments.
Failure atPlace(Message message, const RuleRefusal& refused, const std::string& where,
                std::vector<std::string> named = {}) {
    Failure failure = refusal(message, {where, std::to_string(refused.position)});
    // The message's own arguments follow where and position, while the expectation goes into
    // worded as a Message, to be put into the user's language later. An 'x' at position 5 where a
    // colon belongs gives the arguments "--rules", "5", "x" and the worded RuleExpectsColon.
    failure.arguments.insert(failure.arguments.end(), named.begin(), named.end());
    if (const std::optional<Message> expected = expectedText(refused.expected)) {
        failure.worded.push_back(*expected);
    }
    return failure;
}

// A character that the place cannot hold, or the text's end.
Failure misplaced(const RuleRefusal& refused, const std::string& where) {
    // At the end of the text there is no found character to show, so this is asked first.
    if (refused.atEnd) {
        return atPlace(Message::RuleEndsEarly, refused, where);
    }
    return atPlace(Message::RuleUnexpected, refused, where, {utf8Of(refused.found)});
}

// A character that cannot be shown is named by its code point alone; a visible one appears both as
// itself and as its code point, which tells look-alikes apart.
Failure outsideAscii(const RuleRefusal& refused, const std::string& where) {
    if (showsAsCodePoint(refused.found)) {
        return atPlace(Message::RuleInvisible, refused, where, {codePointOf(refused.found)});
    }
    return atPlace(Message::RuleNotAscii, refused, where,
                   {utf8Of(refused.found), codePointOf(refused.found)});
}

// count comes before limit; what the two numbers measure depends on the message.
Failure unmeetable(Message message, const RuleRefusal& refused, const std::string& where) {
    return refusal(message, {where, std::to_string(refused.count), std::to_string(refused.limit)});
}

}  // namespace

std::optional<Failure> readRule(std::u16string_view text, const std::string& where,
                                SiteRule& rule) {
    SiteRuleOutcome outcome = parseSiteRule(text);
    // On a refusal rule keeps the value it had; it is assigned only after a successful parse.
    if (const auto* refusedHere = std::get_if<RuleRefusal>(&outcome)) {
        return ruleRefusalFailure(*refusedHere, text, where);
    }
    rule = std::move(std::get<SiteRule>(outcome));
    return std::nullopt;
}

// text must be the one that was parsed, because refused.position is used to look up the unknown
// word in it.
Failure ruleRefusalFailure(const RuleRefusal& refused, std::u16string_view text,
                           const std::string& where) {
    // No default: a kind without its words does not build.
    switch (refused.kind) {
        case RuleRefusalKind::UnknownProperty:
        case RuleRefusalKind::UnknownIdentifier:
            return atPlace(refused.kind == RuleRefusalKind::UnknownProperty
                               ? Message::RuleUnknownProperty
                               : Message::RuleUnknownSet,
                           refused, where, {utf8FromUtf16(ruleWordAt(text, refused.position))});
        case RuleRefusalKind::MalformedCustomSet:
            // One kind covers two faults: the text ended before the set was closed, or a dash
            // stands where the set cannot have it.
            return atPlace(refused.atEnd ? Message::RuleSetNotClosed : Message::RuleDashInSet,
                           refused, where);
        // Shows the character found and then its half-width form, the one to type instead.
        case RuleRefusalKind::FullWidthCharacter:
            return atPlace(Message::RuleFullWidth, refused, where,
                           {utf8Of(refused.found), utf8Of(halfWidthOf(refused.found))});
        case RuleRefusalKind::NotAsciiPrintable:
            return outsideAscii(refused, where);
        case RuleRefusalKind::NotPositiveInteger:
        case RuleRefusalKind::MissingColon:
        case RuleRefusalKind::UnexpectedCharacter:
            return misplaced(refused, where);
        // Gives the place but no expectation, unlike the kinds that go through atPlace.
        case RuleRefusalKind::ZeroBound:
            return refusal(Message::RuleZeroBound, {where, std::to_string(refused.position)});
        case RuleRefusalKind::NoCharacters:
            return refusal(Message::RuleNoCharacters, {where});
        case RuleRefusalKind::ClauseWithoutCharacter:
            return refusal(Message::RuleClauseWithoutCharacter,
                           {where, std::to_string(refused.position)});
        case RuleRefusalKind::MinLengthAboveMaxLength:
            return unmeetable(Message::RuleMinAboveMax, refused, where);
        case RuleRefusalKind::MinLengthAboveLimit:
            return unmeetable(Message::RuleMinAboveLimit, refused, where);
        case RuleRefusalKind::TooManyClauses:
            return unmeetable(Message::RuleTooManyClauses, refused, where);
        // With a count of 0 there is no length to report, so the message names only the rule's
        // source.
        case RuleRefusalKind::BoundsUnmeetable:
            // A count is the longest password that runs of one character allow.
            return refused.count > 0 ? unmeetable(Message::RuleBoundsTooShort, refused, where)
                                     : refusal(Message::RuleBoundsUnmeetable, {where});
    }
    // Reached only if kind holds none of the enumerators; the function must still return a
    // Failure.
    return refusal(Message::RuleBoundsUnmeetable, {where});
}

std::optional<Failure> leftOutWarning(const SiteRule& rule, const std::string& where) {
    if (rule.leftOut.empty()) {
        return std::nullopt;
    }
    std::string characters;
    for (const char32_t c : rule.leftOut) {
        // The separator goes before every character but the first, so the list has no space at
        // either end. A space that was itself left out appears as its code point and cannot be
        // mistaken for a separator.
        characters += characters.empty() ? "" : " ";
        characters += showsAsCodePoint(c) ? codePointOf(c) : utf8Of(c);
    }
    return warning(Message::RuleLeftOut, {where, characters});
}

}  // namespace zelmar::cli
