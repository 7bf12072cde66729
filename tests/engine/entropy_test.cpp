/*
 * Checks entropyBits, the number of bits of a request's password, against answers found by other
 * routes. Small random requests are compared with the entropy of their enumerated outcomes, other
 * requests with formulas worked by hand, and passwords of up to 99 places with inclusion and
 * exclusion. The enumeration is itself tied to the engine by running its restated methods and
 * generateOne on equal draws. Requests for which the command makes no password must give no
 * entropy. The last test checks where strengthBandOf changes from one band to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "entropy.h"
#include "every_class.h"
#include "password_enumeration.h"
#include "strength_band.h"
#include "test_support.h"

namespace zelmar {
namespace {

using test::check;
using test::setCharacters;
using test::setFrequency;

// Converts character by character with no decoding, so the text has to be ASCII.
template <class Unit>
std::basic_string<Unit> units(std::string_view ascii) {
    return std::basic_string<Unit>(ascii.begin(), ascii.end());
}

// Small requests that brute force can enumerate: up to three short classes that repeat and share
// characters (and now and then hold a zero unit or none at all), lengths 1 to 3, frequencies
// that wrap or always pass, a form now and then, both methods, the every-class switch.
template <class Unit>
BasicGenerationRequest<Unit> smallRequest(std::mt19937& rng) {
    // Gives 0 to n - 1, so n must be at least 1: at 0 the unsigned n - 1 would wrap to a huge
    // bound. How the distribution maps the generator's output is left to the standard library, so
    // a seed may stand for other requests on another platform.
    const auto below = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    // The byte path has no full-width classes, so HalSig takes the place of AllNum there.
    const std::vector<std::string_view> keys =
        sizeof(Unit) == 2 ? std::vector<std::string_view>{"AllNum", "HalEngSma", "HalNum", "Free"}
                          : std::vector<std::string_view>{"HalEngSma", "HalNum", "HalSig", "Free"};
    BasicGenerationRequest<Unit> request = defaultRequest<Unit>();
    // Chosen before the classes are filled, because the loop below reads the method to decide
    // whether a zero unit may occur.
    request.method = below(5) == 0 ? Method::Rearrange : Method::Random;
    for (const std::string_view key : keys) {
        // The draw comes first in the condition, so every key spends one even when three classes
        // are already checked. Three classes of at most three characters keep the enumeration
        // small.
        if (below(3) == 0 || test::classesChecked(request) == 3) {
            continue;
        }
        check(request, {key});
        // A zero unit ends the password where it is written; no field holds one, and the
        // rearrange method's entropy does not allow for it.
        std::basic_string<Unit> text;
        // Gives 0 to 3 characters: none a quarter of the time, three one time in twelve.
        for (std::size_t n = below(3) + (below(4) == 0); n > 0; --n) {
            const bool zero = request.method == Method::Random && below(10) == 0;
            // Only four characters to pick from, so repeats within a class and characters shared
            // between classes are common. The asterisk is an ordinary character here, and a
            // wildcard only in a form pattern.
            text.push_back(zero ? Unit{} : static_cast<Unit>("ab1*"[below(4)]));
        }
        if (key == "Free") {
            request.freeText = text;
        } else {
            setCharacters<Unit>(request, key, text);
        }
        // The weights add up in 32 bits: 4294967295 and 1, or 2147483648 twice, wrap to a total of
        // 0. A frequency of 0 makes a later class overwrite the earlier ones.
        constexpr std::uint32_t kFrequencies[] = {0, 1, 2, 3, 5, 4294967295u, 2147483648u};
        setFrequency(request, key, kFrequencies[below(std::size(kFrequencies))]);
    }
    // The two bounds are drawn independently, so the first may be the larger.
    request.lengthValues = {static_cast<std::int32_t>(below(4)),
                            static_cast<std::int32_t>(below(4))};
    if (below(4) == 0) {
        // Covers an empty pattern, wildcards alone, fixed characters on either side of a wildcard,
        // and no wildcard at all. The x is in no class, since the classes hold only a, b, 1 and
        // the asterisk.
        constexpr std::string_view kPatterns[] = {"", "*", "**", "a*", "*1*", "ab", "*a", "x**"};
        request.formEnabled = true;
        request.formPattern = units<Unit>(kPatterns[below(std::size(kPatterns))]);
    }
    request.everyClass = below(2) == 0;
    return request;
}

// Gives a failing random request in readable form for the trace. Units are narrowed to char, which
// suits the ASCII texts of smallRequest.
template <class Unit>
std::string describe(const BasicGenerationRequest<Unit>& request) {
    std::ostringstream text;
    text << (request.method == Method::Rearrange ? "rearrange" : "random");
    for (std::size_t order = 0; order < kClassCount; ++order) {
        // A checked class that this path does not have is left out, as it adds nothing to the
        // password.
        if (test::classOnPath<Unit>(order) && request.checkedClasses[order]) {
            text << ' ' << kCharacterClasses[order].key << '[';
            for (const Unit unit : test::charactersOfClass(request, order)) {
                if (unit == Unit{}) {
                    text << "\\0";
                } else {
                    text << static_cast<char>(unit);
                }
            }
            text << "]/" << request.classFrequencies[order];
        }
    }
    text << " lengths " << request.lengthValues[0] << '-' << request.lengthValues[1];
    if (request.formEnabled) {
        text << " form \"";
        for (const Unit unit : request.formPattern) {
            text << static_cast<char>(unit);
        }
        text << '"';
    }
    text << (request.everyClass ? " every class" : "");
    return text.str();
}

// The brute-force answer: the entropy of the strings, or nullopt where the command refuses.
template <class Unit>
std::optional<double> bruteForceEntropy(const BasicGenerationRequest<Unit>& request) {
    // These outcomes leave the every-class switch out of account; it is applied below, and only
    // for the random method, since rearranging ignores it.
    test::Outcomes<Unit> outcomes = test::enumerateCommand(request);
    if (!request.everyClass || request.method == Method::Rearrange) {
        return test::entropyOf(outcomes);
    }
    // Refused exactly where no attempt would be kept: too short a password (a fixed character
    // meeting its classes), or classes that are never written.
    if (test::conditionOnEveryClass(request, outcomes) == 0) {
        return std::nullopt;
    }
    // conditionOnEveryClass has changed the outcomes in place, so this is the entropy of the kept
    // passwords alone.
    return test::entropyOf(outcomes);
}

// One generator runs through all the requests, so a given request depends on the seed and on every
// request before it.
template <class Unit>
void expectBruteForceAgrees(std::uint32_t seed, int requests) {
    std::mt19937 rng(seed);
    for (int i = 0; i < requests; ++i) {
        const BasicGenerationRequest<Unit> request = smallRequest<Unit>(rng);
        SCOPED_TRACE(describe(request));
        const std::optional<double> expected = bruteForceEntropy(request);
        const std::optional<double> actual = entropyBits(request);
        // Fatal, so that the dereference of actual below is never reached when it is empty.
        ASSERT_EQ(actual.has_value(), expected.has_value());
        // The free text here has at most 3 characters, far from the 50 beyond which it is refused,
        // so a missing entropy has to come from the every-class switch.
        EXPECT_EQ(everyClassShortfall(request) == EveryClassShortfall::None, expected.has_value());
        if (expected) {
            // The tolerance is relative above one bit and absolute below it, because an entropy of
            // 0 would otherwise have to match exactly.
            EXPECT_NEAR(*actual, *expected, 1e-9 * std::max(1.0, *expected));
        }
    }
}

TEST(Entropy, AgreesWithBruteForceOnSmallWideRequests) {
    expectBruteForceAgrees<char16_t>(1, 400);
}

TEST(Entropy, AgreesWithBruteForceOnSmallByteRequests) {
    expectBruteForceAgrees<char>(2, 400);
}

// The brute force itself stands on the engine: its restated methods give the engine's passwords
// on the same draws.
TEST(Entropy, RestatedMethodsMakeTheEnginesPasswords) {
    std::mt19937 rng(3);
    for (int i = 0; i < 300; ++i) {
        GenerationRequest request = smallRequest<char16_t>(rng);
        // With the switch on, the engine may reject attempts or draw by counting, and its draws
        // would no longer match those of a single restated attempt.
        request.everyClass = false;
        SCOPED_TRACE(describe(request));
        const std::uint32_t seed = static_cast<std::uint32_t>(rng());
        MT19937 engineSource(seed);
        MT19937 restatedSource(seed);
        test::DrawnChoices choices{restatedSource};
        const std::u16string restated = request.method == Method::Rearrange
                                            ? test::restatedRearrangement(request, choices)
                                            : test::restatedRandomPassword(request, choices);
        EXPECT_EQ(test::generateOne(request, engineSource), restated);
        // Equal next draws show that both sides used up the same number, which equal passwords
        // alone would not show.
        EXPECT_EQ(engineSource.draw(), restatedSource.draw());
    }
}

struct ClosedForm {
    const char* name;
    std::function<void(GenerationRequest&)> setUp;
    double bits;
};

TEST(Entropy, ClosedForms) {
    const double log10 = std::log2(10.0);
    const ClosedForm cases[] = {
        {"eight digits", [](GenerationRequest& r) { check(r, {"HalNum"}); }, 8 * log10},
        {"lengths 1 to 3 are told apart by the length",
         [](GenerationRequest& r) {
             check(r, {"HalNum"});
             // Reversed bounds mean the range 1 to 3, whose mean length of 2 gives the two digits'
             // worth of bits besides the log2(3) of the length.
             r.lengthValues = {3, 1};
         },
         std::log2(3.0) + 2 * log10},
        {"a repeated character is twice as likely",
         [](GenerationRequest& r) {
             check(r, {"HalEngSma"});
             // a has 2/3 and b 1/3, so the entropy is 2/3 * log2(3/2) + 1/3 * log2(3), about 0.918
             // bits.
             setCharacters<char16_t>(r, "HalEngSma", u"aab");
             r.lengthValues = {1, 1};
         },
         std::log2(3.0) - 2.0 / 3},
        {"two classes of frequency 3 share the places half and half",
         [](GenerationRequest& r) {
             check(r, {"HalEngSma", "HalNum"});
             r.lengthValues = {1, 1};
         },
         1 + (std::log2(26.0) + log10) / 2},
        {"a class of frequency 0 always overwrites",
         [](GenerationRequest& r) {
             check(r, {"HalEngSma", "HalNum"});
             setFrequency(r, "HalNum", 0);
         },
         8 * log10},
        {"the form's fixed characters carry nothing",
         [](GenerationRequest& r) {
             check(r, {"HalNum"});
             r.formEnabled = true;
             // The length bounds are left at their default of 8; the pattern's four places decide,
             // and two of them are wildcards.
             r.formPattern = u"ab**";
         },
         2 * log10},
        {"a pattern beyond 99 places: wildcards past the length end the password",
         [](GenerationRequest& r) {
             check(r, {"HalNum"});
             r.formEnabled = true;
             r.formPattern = std::u16string(120, u'*');
         },
         99 * log10},
        {"no class checked", [](GenerationRequest&) {}, 0},
        {"every default class, rearranged: 315 distinct characters",
         [](GenerationRequest& r) {
             for (bool& checked : r.checkedClasses) {
                 checked = true;
             }
             // lgamma(316) is the natural logarithm of 315!, and dividing by ln 2 turns it into
             // bits.
             r.method = Method::Rearrange;
         },
         std::lgamma(316.0) / std::log(2.0)},
        {"a rearranged pool with repeats across classes: 5!/(2! 2!) arrangements",
         [](GenerationRequest& r) {
             check(r, {"HalEngSma", "Free"});
             setCharacters<char16_t>(r, "HalEngSma", u"abc");
             r.freeText = u"ab";
             r.method = Method::Rearrange;
         },
         std::log2(30.0)},
        {"every class of digits and letters at length 2: one of each, either order",
         [](GenerationRequest& r) {
             check(r, {"HalEngSma", "HalNum"});
             // The 2 * 26 * 10 = 520 kept passwords are equally likely, which gives log2(520),
             // about 9.02 bits.
             r.lengthValues = {2, 2};
             r.everyClass = true;
         },
         1 + std::log2(26.0) + log10},
    };
    for (const ClosedForm& c : cases) {
        SCOPED_TRACE(c.name);
        GenerationRequest request = test::wideRequest();
        c.setUp(request);
        const std::optional<double> bits = entropyBits(request);
        ASSERT_TRUE(bits.has_value());
        EXPECT_NEAR(*bits, c.bits, 1e-9 * std::max(1.0, c.bits));
    }
    GenerationRequest digits = test::wideRequest();
    check(digits, {"HalNum"});
    // 8 * log2(10) is 26.5754, which rounds to 26.58.
    EXPECT_NEAR(*entropyBits(digits), 26.58, 0.005);
}

TEST(Entropy, NoneWhereTheCommandMakesNoPassword) {
    for (const Method method : {Method::Random, Method::Rearrange}) {
        GenerationRequest request = test::wideRequest();
        request.method = method;
        check(request, {"Free"});
        request.freeText = std::u16string(50, u'a');
        EXPECT_TRUE(entropyBits(request).has_value());
        // The 51st character is one too many, whichever method is chosen.
        request.freeText += u'a';
        EXPECT_FALSE(entropyBits(request).has_value());
        ByteGenerationRequest bytes = test::byteRequest();
        bytes.method = method;
        check(bytes, {"Free"});
        bytes.freeText = std::string(51, 'a');
        EXPECT_FALSE(entropyBits(bytes).has_value());
    }
    GenerationRequest request = test::wideRequest();
    check(request, {"HalEngSma", "HalNum", "HalSig"});
    // Three classes share no character and cannot fit in two places.
    request.lengthValues = {1, 2};
    request.everyClass = true;
    EXPECT_FALSE(entropyBits(request).has_value());
    request.method = Method::Rearrange;  // which ignores the switch
    EXPECT_TRUE(entropyBits(request).has_value());
}

// Beyond brute force: at one length m, the kept share and the entropy by plain inclusion and
// exclusion over every set of classes, in long double, from the per-place distribution that
// brute force gives for a single place.
struct Overlapping {
    const char* name;
    std::vector<std::pair<std::string_view, std::u16string_view>> classes;
    // Left empty, the Free class stays unchecked.
    std::u16string freeText;
};

TEST(Entropy, EveryClassAgreesWithInclusionAndExclusionOnLongerPasswords) {
    const Overlapping cases[] = {
        {"free text sharing with several classes",
         {{"AllNum", u"１２３"},
          {"HalEngSma", u"abcd"},
          {"HalEngBig", u"ABC"},
          {"HalNum", u"123"},
          {"HalSig", u"!?"}},
         u"aA1!"},
        {"pairs of classes sharing, and one character in three",
         {{"AllEngSma", u"xyz"},
          {"AllNum", u"yq"},
          {"HalEngSma", u"qr"},
          {"HalEngBig", u"rs"},
          {"HalNum", u"st"},
          {"HalKana", u"xu"}},
         u"x"},
        {"disjoint classes of uneven weight",
         {{"AllSig", u"＃＄"}, {"HalEngSma", u"abcdef"}, {"HalNum", u"1"}, {"HalKana", u"ｱｲｳ"}},
         u""},
    };
    for (const Overlapping& c : cases) {
        SCOPED_TRACE(c.name);
        GenerationRequest request = test::wideRequest();
        std::uint32_t frequency = 1;
        for (const auto& [key, text] : c.classes) {
            // The frequencies run 2, 3, 4, 5, 1, 2 in the order of the classes, so none is 0 and
            // each class can be written.
            check(request, {key});
            setCharacters<char16_t>(request, key, text);
            setFrequency(request, key, frequency++ % 5 + 1);
        }
        if (!c.freeText.empty()) {
            check(request, {"Free"});
            request.freeText = c.freeText;
        }
        // Must come while the switch is still off: the single-place distribution has to be the
        // unconditioned one. Places are drawn independently and alike, so it serves for every
        // length below.
        request.lengthValues = {1, 1};
        const test::Outcomes<char16_t> place = test::enumerateCommand(request);
        std::vector<std::u16string> texts;
        for (std::size_t order = 0; order < kClassCount; ++order) {
            if (request.checkedClasses[order]) {
                texts.emplace_back(test::charactersOfClass(request, order));
            }
        }
        for (const std::int32_t length : {8, 20, 60, 99}) {
            SCOPED_TRACE(length);
            long double kept = 0;
            long double keptLogs = 0;  // sum of P ln P over the strings kept
            // Each bit of out names a class that must be absent, by its index in texts. Seven
            // classes, the most here, give 128 sets.
            for (std::uint32_t out = 0; out < (1u << texts.size()); ++out) {
                long double mass = 0;
                long double massLogs = 0;
                for (const auto& [unit, p] : place) {
                    // A character shared by several classes is ruled out as soon as one of them is
                    // in the set.
                    bool avoided = true;
                    for (std::size_t j = 0; j < texts.size(); ++j) {
                        avoided = avoided && !((out >> j & 1) &&
                                               texts[j].find(unit[0]) != std::u16string::npos);
                    }
                    if (avoided) {
                        mass += p;
                        massLogs += p * std::log(static_cast<long double>(p));
                    }
                }
                const long double sign = std::popcount(out) % 2 == 0 ? 1 : -1;
                // mass to the power of length is the chance that no place holds a class of the
                // set. Adding even sets and subtracting odd ones leaves the chance that no class
                // is missing.
                kept += sign * std::pow(mass, length);
                // The logarithm of a string's chance is the sum over its places. Each of the
                // length places contributes massLogs times the mass of the other length - 1
                // places.
                keptLogs += sign * length * std::pow(mass, length - 1) * massLogs;
            }
            // A kept string has the chance P / kept, so its entropy in nats is ln(kept) - keptLogs
            // / kept; the division by ln 2 gives bits.
            const long double expected = (std::log(kept) - keptLogs / kept) / std::log(2.0L);
            request.lengthValues = {length, length};
            request.everyClass = true;
            const std::optional<double> bits = entropyBits(request);
            ASSERT_TRUE(bits.has_value());
            EXPECT_NEAR(*bits, static_cast<double>(expected), 1e-9 * static_cast<double>(expected));
            request.everyClass = false;
        }
    }
}

// Each band's edges: the lower one belongs to it, the upper one to the next.
TEST(StrengthBand, HoldsItsLowerEdgeAndLeavesItsUpperToTheNext) {
    // Zero and below are Dangerous and 0.01 is already VeryWeak; from there on the edges 40, 75
    // and 100 open the next band.
    const struct {
        double bits;
        StrengthBand band;
    } cases[] = {{-1, StrengthBand::Dangerous},   {0, StrengthBand::Dangerous},
                 {0.01, StrengthBand::VeryWeak},  {39.99, StrengthBand::VeryWeak},
                 {40, StrengthBand::Weak},        {74.99, StrengthBand::Weak},
                 {75, StrengthBand::Strong},      {99.99, StrengthBand::Strong},
                 {100, StrengthBand::VeryStrong}, {1000, StrengthBand::VeryStrong}};
    for (const auto& c : cases) {
        EXPECT_EQ(strengthBandOf(c.bits), c.band) << c.bits;
    }
}

}  // namespace
}  // namespace zelmar
