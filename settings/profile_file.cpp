#include "profile_file.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <type_traits>
#include <utility>

#include "cp932.h"
#include "stored_text.h"
#include "utf8_text.h"

namespace zelmar {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The profile reader's blanks: the ASCII controls from tab to CR, Ctrl-Z and the space; not the
// ideographic space.
bool isBlank(char16_t unit) {
    return (unit >= u'\t' && unit <= u'\r') || unit == u'\x1a' || unit == u' ';
}

bool isLineEnd(char16_t unit) {
    return unit == u'\n' || unit == u'\r';
}

// Over UTF-16 units and over the ASCII bytes of a name alike.
template <class Unit>
std::basic_string_view<Unit> trim(std::basic_string_view<Unit> text) {
    const auto blank = [](Unit unit) {
        return isBlank(static_cast<char16_t>(static_cast<std::make_unsigned_t<Unit>>(unit)));
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::u16string utf16Units(std::string_view bytes, bool bigEndian) {
    std::u16string text;
    // An odd last byte has no partner and is dropped. The bytes are widened as unsigned, since a
    // negative char would set the whole upper half of the unit.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        text += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    }
    return text;
}

// The profile reader's encodings: a byte-order mark of UTF-8 or UTF-16, else code page 932.
std::u16string decodeFile(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) {
        bytes.remove_prefix(kUtf8Mark.size());
        // Bytes that fail the strict decoding fall through with the mark already removed, so it
        // does not turn up as text in the code page 932 result.
        if (std::optional<std::u16string> text = utf16FromUtf8(bytes)) {
            return std::move(*text);
        }
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return utf16Units(bytes.substr(2), bytes[0] == '\xFE');
    }
    return decodeCp932(bytes);
}

char16_t foldAscii(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

// The asked name is code page 932, as the byte form of the profile functions takes it. Only
// ASCII letters match in either case, as the real functions have it under Wine 8 (Ａ and ａ,
// Α and α are other names there).
bool sameName(std::u16string_view stored, std::string_view asked) {
    return std::ranges::equal(stored, decodeCp932(asked),
                              [](char16_t a, char16_t b) { return foldAscii(a) == foldAscii(b); });
}

// The stored value, or null when the key is absent. Only the first section of the name counts.
const std::u16string* find(const ProfileFile& file, std::string_view section,
                           std::string_view key) {
    section = trim(section);
    key = trim(key);
    for (const ProfileFile::Section& s : file.sections) {
        // Keys above the first section line sit in a section with an empty name; it is passed
        // over, so asking for an empty name does not reach them.
        if (s.name.empty() || !sameName(s.name, section)) {
            continue;
        }
        for (const ProfileFile::Key& k : s.keys) {
            if (sameName(k.name, key)) {
                // The first key of the name settles the search, even when it has no value and a
                // later one does.
                return k.value ? &*k.value : nullptr;
            }
        }
        return nullptr;
    }
    return nullptr;
}

std::u16string cut(std::u16string_view text, std::size_t capacity) {
    return std::u16string(text.substr(0, capacity == 0 ? 0 : capacity - 1));
}

// A value in one pair of the same quotes loses them. The reader cuts the value with its closing
// quote to capacity - 1 units and then drops the last unit whenever the closing quote could have
// fitted, so that a value one unit shorter than the capacity loses its last character too.
std::u16string copyEntry(std::u16string_view value, std::size_t capacity) {
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                        value.back() == value.front();
    if (!quoted) {
        return cut(value, capacity);
    }
    value.remove_prefix(1);
    std::u16string text = cut(value, capacity);
    // For "abc" in quotes, abc and the closing quote remain here, 4 units. Capacity 10 keeps all 4
    // and drops the quote; capacity 4 cuts to abc and still drops one, giving ab; capacity 3 cuts
    // to ab and drops nothing. The emptiness test matters for an empty quoted value at capacity 1.
    if (capacity >= value.size() && !text.empty()) {
        text.pop_back();
    }
    return text;
}

}  // namespace

ProfileFile parseProfileFile(std::string_view bytes) {
    const std::u16string text = decodeFile(bytes);
    ProfileFile file;
    // The unnamed section takes keys that precede any section line, and keeps back() below valid.
    file.sections.emplace_back();
    std::u16string_view rest = text;
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !isLineEnd(rest[end])) {
            ++end;
        }
        const std::u16string_view line = trim(rest.substr(0, end));
        rest.remove_prefix(end);
        while (!rest.empty() && isLineEnd(rest.front())) {
            rest.remove_prefix(1);
        }
        if (line.empty()) {
            continue;
        }
        // A line that opens with a bracket but never closes it is read as a key. Whatever follows
        // the last closing bracket is ignored.
        const std::size_t close = line.rfind(u']');
        if (line.front() == u'[' && close != std::u16string_view::npos) {
            file.sections.push_back({std::u16string(trim(line.substr(1, close - 1))), {}});
            continue;
        }
        ProfileFile::Key key;
        // The first '=' splits the line, so a=b=c holds b=c under a. Without one, npos makes the
        // whole line the name and the value stays unset, unlike "a=", whose value is present but
        // empty.
        const std::size_t equals = line.find(u'=');
        key.name = trim(line.substr(0, equals));
        if (equals != std::u16string_view::npos) {
            key.value = trim(line.substr(equals + 1));
        }
        file.sections.back().keys.push_back(std::move(key));
    }
    return file;
}

std::optional<ProfileFile> readProfileFile(const std::filesystem::path& path,
                                           ProfileFileProblem* problem) {
    const auto refused = [&](ProfileFileProblem why) {
        if (problem != nullptr) {
            *problem = why;
        }
        return std::nullopt;
    };
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return refused(ProfileFileProblem::Unreadable);
    }
    std::ifstream in(path, std::ios::binary);
    // One byte more than the bound tells a file over it, even one that grows while it is read.
    std::string bytes(kLargestProfileFile + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad() || (!in && !in.eof())) {
        return refused(ProfileFileProblem::Unreadable);
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kLargestProfileFile) {
        return refused(ProfileFileProblem::TooLarge);
    }
    if (problem != nullptr) {
        *problem = ProfileFileProblem::None;
    }
    return parseProfileFile(bytes);
}

int ProfileFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    // The platform reads the value into room for 30 units, and parses what it got.
    constexpr std::size_t kRoom = 30;
    // With an empty default, an absent key and an empty value look the same and both give
    // defaultValue. Text without a leading number, such as abc, gives 0 instead.
    const std::u16string value = GetString(section, key, std::u16string_view(), kRoom);
    if (value.empty()) {
        return defaultValue;
    }
    std::u16string_view digits = value;
    while (!digits.empty() && digits.front() <= u' ') {
        digits.remove_prefix(1);
    }
    bool negative = false;
    if (!digits.empty() && (digits.front() == u'+' || digits.front() == u'-')) {
        negative = digits.front() == u'-';
        digits.remove_prefix(1);
    }
    std::uint32_t base = 10;
    // Only lower-case prefixes count: 0x1F gives 1 * 16 + 15 = 31, while 0X1F stops at the X and
    // gives 0. A plain leading zero stays decimal, so 010 is 10.
    if (digits.size() >= 2 && digits[0] == u'0') {
        for (const auto& [letter, prefixed] : {std::pair{u'b', 2u}, {u'o', 8u}, {u'x', 16u}}) {
            if (digits[1] == letter) {
                base = prefixed;
                digits.remove_prefix(2);
                break;
            }
        }
    }
    std::uint32_t total = 0;
    for (const char16_t unit : digits) {
        std::uint32_t digit = base;
        if (unit >= u'0' && unit <= u'9') {
            digit = unit - u'0';
        } else if (unit >= u'a' && unit <= u'z') {
            digit = unit - u'a' + 10u;
        } else if (unit >= u'A' && unit <= u'Z') {
            digit = unit - u'A' + 10u;
        }
        if (digit >= base) {
            break;
        }
        total = total * base + digit;
    }
    // Negating while unsigned keeps the wrap defined: -1 becomes 4294967295 and then int -1, the
    // same result as the text 4294967295.
    return static_cast<int>(negative ? 0u - total : total);
}

std::u16string ProfileFile::GetString(std::string_view section, std::string_view key,
                                      std::u16string_view defaultText, std::size_t capacity) const {
    const std::u16string* value = find(*this, section, key);
    return value != nullptr ? copyEntry(*value, capacity) : cut(defaultText, capacity);
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view defaultText, std::size_t capacity) const {
    const std::u16string* value = find(*this, section, key);
    const std::size_t room = capacity == 0 ? 0 : capacity - 1;
    if (value == nullptr) {
        return std::string(defaultText.substr(0, room));
    }
    // Two cuts apply: copyEntry counts units, then room counts bytes. At capacity 5, three
    // double-byte characters pass the first cut, but only two fit the 4 bytes.
    return std::string(wholeCharacterPrefix(toCp932(copyEntry(*value, capacity)), room));
}

std::vector<std::string> ProfileFile::SectionNames() const {
    std::vector<std::string> names;
    for (const Section& section : sections) {
        if (!section.name.empty()) {
            names.push_back(toCp932(section.name));
        }
    }
    return names;
}

}  // namespace zelmar
