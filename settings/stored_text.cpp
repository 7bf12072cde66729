#include "stored_text.h"

#include "cp932.h"

namespace zelmar {
namespace {

std::size_t characterSize(std::string_view bytes, std::size_t at) {
    return isCp932LeadByte(bytes[at]) ? 2 : 1;
}

// What the profile reader may drop around a value: the ASCII blanks and Ctrl-Z, and the
// ideographic space U+3000, which a wide reader can take for a blank as well (Wine 8's keeps it;
// quoting a value that would have been kept costs nothing).
bool isBlank(std::string_view character) {
    if (character.size() == 1) {
        switch (character[0]) {
            case ' ':
            case '\t':
            case '\v':
            case '\f':
            case '\x1a':
                return true;
            default:
                return false;
        }
    }
    return character == "\x81\x40";
}

bool isQuote(char byte) {
    return byte == '"' || byte == '\'';
}

}  // namespace

std::string_view wholeCharacterPrefix(std::string_view bytes, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t size = characterSize(bytes, end);
        if (end + size > bytes.size() || end + size > maxBytes) {
            break;
        }
        end += size;
    }
    return bytes.substr(0, end);
}

std::string encodeStoredText(std::u16string_view text, std::size_t maxBytes) {
    const std::string bytes = toCp932(text);
    return std::string(wholeCharacterPrefix(bytes, maxBytes));
}

std::u16string decodeStoredText(std::string_view bytes) {
    return decodeCp932(wholeCharacterPrefix(bytes, bytes.size()));
}

std::string protectedValue(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    std::size_t last = 0;
    for (std::size_t at = 0; at < bytes.size(); at += characterSize(bytes, at)) {
        last = at;
    }
    const std::string_view first = bytes.substr(0, characterSize(bytes, 0));
    const std::string_view final = bytes.substr(last);
    const bool enclosedInQuotes =
        bytes.size() >= 2 && isQuote(bytes.front()) && bytes.back() == bytes.front();
    if (isBlank(first) || isBlank(final) || enclosedInQuotes) {
        std::string quoted;
        quoted.reserve(bytes.size() + 2);
        quoted += '"';
        quoted += bytes;
        quoted += '"';
        return quoted;
    }
    return std::string(bytes);
}

}  // namespace zelmar
