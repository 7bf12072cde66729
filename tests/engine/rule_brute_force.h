// A site's rule restated for the tests: whether a password meets it, read straight from the
// rule's record, and every password of a length that does, by trying them all.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "site_rule.h"

namespace zelmar::test {

// The rule of a text that the parser accepts (the test fails otherwise).
inline SiteRule ruleOf(std::u16string_view text) {
    const SiteRuleOutcome outcome = parseSiteRule(text);
    EXPECT_TRUE(std::holds_alternative<SiteRule>(outcome));
    return std::holds_alternative<SiteRule>(outcome) ? std::get<SiteRule>(outcome) : SiteRule{};
}

// 1 for a-z, 2 for A-Z, 3 for 0-9, 0 for any other character.
inline int sequenceClassOf(char c) {
    if (c >= 'a' && c <= 'z') {
        return 1;
    }
    if (c >= 'A' && c <= 'Z') {
        return 2;
    }
    return c >= '0' && c <= '9' ? 3 : 0;
}

inline bool allowsPassword(const SiteRule& rule, std::string_view password) {
    for (const char c : password) {
        if (static_cast<unsigned char>(c) >= 128 ||
            !rule.characters.test(static_cast<std::size_t>(c))) {
            return false;
        }
    }
    for (const AsciiSet& clause : rule.clauses) {
        if (std::none_of(password.begin(), password.end(),
                         [&](char c) { return clause.test(static_cast<std::size_t>(c)); })) {
            return false;
        }
    }
    int identical = 0;
    int up = 0;
    int down = 0;
    for (std::size_t i = 0; i < password.size(); ++i) {
        const char c = password[i];
        const bool follows = i > 0;
        const char before = follows ? password[i - 1] : '\0';
        const bool sameClass =
            follows && sequenceClassOf(c) != 0 && sequenceClassOf(c) == sequenceClassOf(before);
        identical = follows && c == before ? identical + 1 : 1;
        up = sameClass && c == before + 1 ? up + 1 : 1;
        down = sameClass && c + 1 == before ? down + 1 : 1;
        if (rule.maxConsecutive && identical > *rule.maxConsecutive) {
            return false;
        }
        if (rule.maxSequential && std::max(up, down) > *rule.maxSequential) {
            return false;
        }
    }
    return true;
}

inline std::string charactersOf(const SiteRule& rule) {
    std::string characters;
    for (std::size_t c = 0; c < 128; ++c) {
        if (rule.characters.test(c)) {
            characters.push_back(static_cast<char>(c));
        }
    }
    return characters;
}

// Every password of this length that the rule allows, in ascending order.
inline std::vector<std::string> allowedPasswords(const SiteRule& rule, std::size_t length) {
    const std::string characters = charactersOf(rule);
    std::vector<std::string> allowed;
    std::vector<std::size_t> digits(length, 0);
    std::string password(length, characters.front());
    for (;;) {
        if (allowsPassword(rule, password)) {
            allowed.push_back(password);
        }
        std::size_t place = length;
        while (place > 0 && digits[place - 1] + 1 == characters.size()) {
            digits[place - 1] = 0;
            password[place - 1] = characters.front();
            --place;
        }
        if (place == 0) {
            return allowed;
        }
        password[place - 1] = characters[++digits[place - 1]];
    }
}

}  // namespace zelmar::test
