/*
 * Reads the values that options carry, checks them and words the refusals. The parse functions
 * share one pattern: they return nothing on success and a Failure naming the option or place
 * otherwise, and the numbers, ranges and texts are stored only once all checks have passed. Class
 * names are resolved against kCharacterClasses in one place, which also supplies the list in the
 * refusal and the table of classes, so these cannot drift apart. The small helpers work on ASCII
 * alone and leave other bytes as they are.
 */
#include "option_values.h"

#include <algorithm>

#include "random_method.h"
#include "unusable_characters.h"
#include "utf16_text.h"
#include "utf8_text.h"

namespace zelmar::cli {
namespace {

// Unlike std::tolower this does not depend on the locale, and it accepts a negative char, which
// the bytes of UTF-8 text can be.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // The loop below indexes both texts by a's size, so unequal sizes must end here.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Removes spaces and tabs at both ends only; a text of nothing else becomes empty. The result is a
// view into the caller's text.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

bool isDigits(std::string_view text) {
    // An empty text would otherwise pass the loop and count as a number, as the missing half of
    // "8-" would.
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::string decimal(std::int64_t value) {
    return std::to_string(value);
}

// Columns on a terminal: a character beyond ASCII in the labels is full width.
std::size_t displayWidth(std::u16string_view text) {
    std::size_t width = 0;
    for (const char16_t unit : text) {
        width += unit < 0x80 ? 1 : 2;
    }
    return width;
}

void padTo(std::string& line, std::size_t width, std::size_t shown) {
    // At least one blank is added even when the cell fills or exceeds its column, so two cells
    // never run together. The width shown is passed in because a UTF-8 label has more bytes than
    // columns.
    line.append(shown < width ? width - shown : 1, ' ');
}

}  // namespace

// Name and settings key match in any ASCII case, the label only exactly. The result is the class's
// order, usable as an index, or kClassCount when nothing matches; callers must test for that
// before indexing.
std::size_t classOfName(std::string_view name) {
    for (const CharacterClass& c : kCharacterClasses) {
        if (equalIgnoringAsciiCase(name, c.name) || equalIgnoringAsciiCase(name, c.key) ||
            name == utf8FromUtf16(c.label)) {
            return c.order;
        }
    }
    return kClassCount;
}

std::string classNameList() {
    std::string list;
    for (const CharacterClass& c : kCharacterClasses) {
        list += list.empty() ? "" : ", ";
        list += c.name;
        list += " (";
        list += utf8FromUtf16(c.label);
        list += ')';
    }
    return list;
}

std::string classTable() {
    constexpr std::size_t kNameColumn = 12;
    constexpr std::size_t kLabelColumn = 8;
    std::string table;
    for (const CharacterClass& c : kCharacterClasses) {
        std::string line = "  ";
        line += c.name;
        padTo(line, kNameColumn, c.name.size());
        line += utf8FromUtf16(c.label);
        padTo(line, kLabelColumn, displayWidth(c.label));
        line += c.key;
        table += line;
        table += '\n';
    }
    return table;
}

std::optional<Failure> parseClassList(std::string_view option, std::string_view list,
                                      std::array<bool, kClassCount>& classes) {
    // Clears earlier choices first. After a refusal the array may hold the classes read before the
    // unknown one.
    classes = {};
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view name = trimBlanks(list.substr(0, comma));
        const std::size_t order = classOfName(name);
        // An empty piece, as after a trailing comma, is looked up like any other name. A class
        // named twice just sets its flag again.
        if (order == kClassCount) {
            return refusal(Message::UnknownClass,
                           {std::string(option), std::string(name), classNameList()});
        }
        classes[order] = true;
        if (comma == std::string_view::npos) {
            return std::nullopt;
        }
        list.remove_prefix(comma + 1);
    }
}

std::optional<Failure> parseWholeNumber(std::string_view option, std::string_view text,
                                        std::int64_t lowest, std::int64_t highest,
                                        std::int64_t& value) {
    const auto refused = [&] {
        return refusal(Message::NumberOutOfRange,
                       {std::string(option), decimal(lowest), decimal(highest), std::string(text)});
    };
    // Signs, blanks and decimal points are refused here, so the code below sees digits only.
    if (!isDigits(text)) {
        return refused();
    }
    // Twelve digits hold every range zelmar takes; more can only be out of it.
    const std::string_view significant =
        text.substr(std::min(text.find_first_not_of('0'), text.size()));
    // Leading zeros do not count: "0016" leaves "16", and "000" leaves an empty text that yields
    // 0. Twelve digits stay far below the limit of std::int64_t, so the loop cannot overflow.
    if (significant.size() > 12) {
        return refused();
    }
    std::int64_t number = 0;
    for (const char c : significant) {
        number = number * 10 + (c - '0');
    }
    if (number < lowest || number > highest) {
        return refused();
    }
    value = number;
    return std::nullopt;
}

std::optional<Failure> parseLengthRange(std::string_view option, std::string_view text,
                                        LengthRange& range) {
    constexpr std::int64_t kShortest = kShortestLength;
    constexpr std::int64_t kLongest = kLongestLength;
    const std::size_t dash = text.find('-');
    const std::string_view first = text.substr(0, dash);
    // A single number serves as both ends: "12" gives 12 and 12, "8-16" gives 8 and 16. In "1-2-3"
    // the second part is "2-3", which is refused as no number.
    const std::string_view second = dash == std::string_view::npos ? first : text.substr(dash + 1);
    std::int64_t a = 0;
    std::int64_t b = 0;
    if (parseWholeNumber(option, first, kShortest, kLongest, a) ||
        parseWholeNumber(option, second, kShortest, kLongest, b)) {
        // Replaces the refusal of the single number, so that the message quotes the whole value
        // and explains the N-M form.
        return refusal(Message::RangeOutOfRange, {std::string(option), decimal(kShortest),
                                                  decimal(kLongest), std::string(text)});
    }
    range = {static_cast<std::int32_t>(a), static_cast<std::int32_t>(b)};
    return std::nullopt;
}

std::optional<Failure> parseText(std::string_view where, std::string_view utf8,
                                 std::size_t shortest, std::size_t longest, std::u16string& text) {
    std::optional<std::u16string> units = utf16FromUtf8(utf8);
    if (!units) {
        return refusal(Message::NotUtf8, {std::string(where)});
    }
    for (std::size_t i = 0; i < units->size(); ++i) {
        const char16_t unit = (*units)[i];
        // Runs before the length check: with no surrogates left, one unit is one character and
        // units->size() is the count the user sees. Taking two units puts the whole character into
        // the message.
        if (isSurrogate(unit)) {
            return refusal(Message::BeyondBasicPlane,
                           {std::string(where), utf8FromUtf16(units->substr(i, 2))});
        }
    }
    const std::size_t unusable = findUnusableCharacter(*units);
    if (unusable != kNoUnusableCharacter) {
        return refusal(
            Message::UnusableCharacter,
            {std::string(where), codePointName(std::u16string_view(*units).substr(unusable))});
    }
    if (units->size() < shortest || units->size() > longest) {
        return refusal(Message::TextLengthOutOfRange,
                       {std::string(where), decimal(static_cast<std::int64_t>(shortest)),
                        decimal(static_cast<std::int64_t>(longest)),
                        decimal(static_cast<std::int64_t>(units->size()))});
    }
    if (isSpacesOnly<char16_t>(*units)) {
        return refusal(Message::SpacesOnly, {std::string(where)});
    }
    text = std::move(*units);
    return std::nullopt;
}

bool splitKeyValue(std::string_view text, std::string_view& key, std::string_view& value) {
    // Splits at the first equals sign, so the value may contain more of them: "Free=a=b" gives
    // "Free" and "a=b". Either side may be empty. Both results are views into text, and without an
    // equals sign they are left untouched.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    key = text.substr(0, equals);
    value = text.substr(equals + 1);
    return true;
}

}  // namespace zelmar::cli
