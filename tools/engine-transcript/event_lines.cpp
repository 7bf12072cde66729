/*
 * Turns the engine's effects into lines of JSON text. Each line function fills an event member by
 * member and passes it to one serializer, which adds the line break, so the order of the
 * assignments is the order in the output. Texts are converted from UTF-16 to UTF-8 first, while
 * passwords and file contents arrive as hex digits.
 */
#include "event_lines.h"

#include <nlohmann/json.hpp>

#include "utf8_text.h"

namespace zelmar::transcript {

namespace {

// ordered_json keeps the members in the order they are set.
using Event = nlohmann::ordered_json;

// The indent of -1 keeps the object on one line, and line breaks inside a text are escaped, so one
// event is one line.
std::string lineOf(const Event& event) {
    // Every text is valid UTF-8 already; replacing rather than throwing only guards the boundary.
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

}  // namespace

std::string warningLine(std::u16string_view text, std::u16string_view caption) {
    Event event;
    event["event"] = "warning";
    event["text"] = utf8FromUtf16(text);
    event["caption"] = utf8FromUtf16(caption);
    return lineOf(event);
}

std::string lengthFieldLine(LengthField field, std::u16string_view text) {
    // The documents' numbers for the fields; they stay as they are whatever the window's ids.
    constexpr int kFirstField = 3100;
    constexpr int kSecondField = 5100;
    Event event;
    event["event"] = "setLengthFieldText";
    event["field"] = field == LengthField::First ? kFirstField : kSecondField;
    event["text"] = utf8FromUtf16(text);
    return lineOf(event);
}

std::string passwordLine(std::string_view units) {
    Event event;
    event["event"] = "showPassword";
    event["units"] = units;
    return lineOf(event);
}

std::string openOutputFileLine(bool fileShown, const std::optional<std::string>& file) {
    Event event;
    event["event"] = "openOutputFile";
    if (fileShown) {
        // Both arms are made Events because a string and nullptr have no common type.
        event["file"] = file ? Event(*file) : Event(nullptr);
    }
    return lineOf(event);
}

std::string endLine(std::uint32_t nextDraw) {
    Event event;
    event["event"] = "end";
    event["nextDraw"] = nextDraw;
    return lineOf(event);
}

template <class Unit>
std::string hexUnits(std::basic_string_view<Unit> units) {
    constexpr int kDigits = 2 * sizeof(Unit);
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(units.size() * kDigits);
    for (Unit unit : units) {
        const auto value = static_cast<std::make_unsigned_t<Unit>>(unit);
        // The highest digit comes first: for the UTF-16 unit 0x3042 the shifts 12, 8, 4 and 0 give
        // "3042".
        for (int shift = 4 * (kDigits - 1); shift >= 0; shift -= 4) {
            out.push_back(kHex[(value >> shift) & 0xF]);
        }
    }
    return out;
}

// The template's body is visible only here, so other files link to these two instantiations, and a
// further unit type needs its own line.
template std::string hexUnits<char16_t>(std::u16string_view);
template std::string hexUnits<char>(std::string_view);

}  // namespace zelmar::transcript
