/*
 * Checks that nothingToDraw tells from the request alone whether generation can yield a character.
 * A table gives the expected answer for wide text and for byte text, and requestOf turns each case
 * into a request of either kind. expectTheModelAgrees then compares the answer with the table, and
 * the table with passwords generated from the same request, so prediction and generator cannot
 * drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "refusal.h"
#include "test_support.h"

namespace zelmar {
namespace {

struct DrawCase {
    const char* name;
    std::vector<std::string_view> checked;
    const char* emptied;  // a checked fixed class whose characters are empty, or nullptr
    std::string_view freeText;
    bool formEnabled;
    std::string_view pattern;
    Method method;
    // Expected answers for char16_t and char requests; true means that every password comes out
    // empty.
    bool nothingOnWide;
    bool nothingOnBytes;
};

// Fixed characters count up to the first asterisk that cannot be filled: with no class checked,
// ab*c still gives ab, while *ab stops at its first place and gives nothing. Rearranging ignores
// the pattern, so ab gives nothing there.
const DrawCase kCases[] = {
    {"no class", {}, nullptr, "", false, "", Method::Random, true, true},
    {"no class, rearrange", {}, nullptr, "ab", false, "", Method::Rearrange, true, true},
    {"Free with an empty field", {"Free"}, nullptr, "", false, "", Method::Random, true, true},
    {"Free empty, rearrange", {"Free"}, nullptr, "", false, "", Method::Rearrange, true, true},
    {"a class of no characters", {"HalNum"}, "HalNum", "", false, "", Method::Random, true, true},
    {"an empty class, then Free",
     {"HalNum", "Free"},
     "HalNum",
     "ab",
     false,
     "",
     Method::Random,
     false,
     false},
    {"Free empty, then a class",
     {"Free", "HalNum"},
     nullptr,
     "",
     false,
     "",
     Method::Rearrange,
     false,
     false},
    {"form with fixed characters first",
     {},
     nullptr,
     "",
     true,
     "ab*c",
     Method::Random,
     false,
     false},
    {"form with a wildcard first", {}, nullptr, "", true, "*ab", Method::Random, true, true},
    {"empty form", {}, nullptr, "", true, "", Method::Random, true, true},
    {"form in the rearrange method", {}, nullptr, "", true, "ab", Method::Rearrange, true, true},
    {"form switched off", {}, nullptr, "", false, "ab", Method::Random, true, true},
    // The byte-text path offers no full-width class.
    {"a full-width class alone", {"AllKana"}, nullptr, "", false, "", Method::Random, false, true},
};

template <class Unit>
std::basic_string<Unit> unitsOf(std::string_view ascii) {
    // Converts char by char, which is right for ASCII only, where one byte is one character.
    return std::basic_string<Unit>(ascii.begin(), ascii.end());
}

template <class Unit>
BasicGenerationRequest<Unit> requestOf(const DrawCase& c) {
    BasicGenerationRequest<Unit> request = defaultRequest<Unit>();
    for (const std::string_view key : c.checked) {
        request.checkedClasses[classIndexOfKey(key)] = true;
    }
    if (c.emptied != nullptr) {
        // The class stays checked but has no characters, which differs from leaving it unchecked.
        request.classCharacters[classIndexOfKey(c.emptied)].clear();
    }
    request.freeText = unitsOf<Unit>(c.freeText);
    request.formEnabled = c.formEnabled;
    request.formPattern = unitsOf<Unit>(c.pattern);
    request.method = c.method;
    request.lengthValues = {4, 4};
    return request;
}

// The answer agrees with what the model makes: only empty passwords when there is nothing to
// draw, and some that are not otherwise.
template <class Unit>
void expectTheModelAgrees(bool(DrawCase::*expected)) {
    // The member pointer selects the table column for the text path under test, so one loop serves
    // both.
    for (const DrawCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const BasicGenerationRequest<Unit> request = requestOf<Unit>(c);
        EXPECT_EQ(nothingToDraw(request), c.*expected);
        MT19937 random(7);
        bool anyCharacter = false;
        // Once a password has a character, the short circuit stops further generation; 20 is the
        // most attempts a case gets.
        for (int i = 0; i < 20; ++i) {
            anyCharacter = anyCharacter || !test::generateOne(request, random).empty();
        }
        EXPECT_EQ(anyCharacter, !(c.*expected));
    }
}

TEST(NothingToDraw, AgreesWithTheModelOnTheWideTextPath) {
    expectTheModelAgrees<char16_t>(&DrawCase::nothingOnWide);
}

TEST(NothingToDraw, AgreesWithTheModelOnTheByteTextPath) {
    expectTheModelAgrees<char>(&DrawCase::nothingOnBytes);
}

}  // namespace
}  // namespace zelmar
