// A settings file in memory, read as the profile functions read one in their byte form.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "length_text.h"
#include "stored_text.h"

namespace zelmar::test {

class FakeSettingsFile {
public:
    void set(std::string_view section, std::string_view key, std::string value) {
        values_[{std::string(section), std::string(key)}] = std::move(value);
    }

    // Absent or empty: the default; else the decimal number the value begins with.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const {
        const std::string* value = find(section, key);
        return value == nullptr || value->empty() ? defaultValue : parseLengthText(*value);
    }

    // At most room - 1 bytes of whole characters, the default cut alike.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultText, std::size_t room) const {
        const std::string* value = find(section, key);
        const std::string_view text = value == nullptr ? defaultText : std::string_view(*value);
        return room == 0 ? std::string() : std::string(wholeCharacterPrefix(text, room - 1));
    }

private:
    const std::string* find(std::string_view section, std::string_view key) const {
        const auto found = values_.find({std::string(section), std::string(key)});
        return found == values_.end() ? nullptr : &found->second;
    }

    std::map<std::pair<std::string, std::string>, std::string> values_;
};

}  // namespace zelmar::test
