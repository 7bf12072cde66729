// Shared fixtures of the engine tests: a host that records every call, a batch output that
// counts its calls, generators with scripted draws, and a fresh working directory per test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "generate.h"
#include "generation.h"
#include "mt19937.h"

namespace zelmar::test {

template <class Unit>
struct RecordingHost : BasicGenerationHost<Unit> {
    using Text = std::basic_string<Unit>;
    using View = std::basic_string_view<Unit>;

    struct FieldText {
        LengthField field;
        Text text;
    };

    std::vector<Outcome> notices;
    std::vector<int> noticeCalls;  // how many calls came before each notice
    std::vector<FieldText> fieldTexts;
    std::vector<Text> passwords;
    int calls = 0;

    void notify(const Outcome& notice) override {
        noticeCalls.push_back(calls++);
        notices.push_back(notice);
    }
    void setLengthFieldText(LengthField field, View text) override {
        ++calls;
        fieldTexts.push_back({field, Text(text)});
    }
    void showPassword(View password) override {
        ++calls;
        passwords.emplace_back(password);
    }

    // The text the field shows after the command; nullopt when it was never set.
    std::optional<Text> fieldText(LengthField field) const {
        std::optional<Text> text;
        for (const FieldText& f : fieldTexts) {
            if (f.field == field) {
                text = f.text;
            }
        }
        return text;
    }
};

// Counts hand-overs and keeps the output file's bytes as they were at each.
struct RecordingOutput : BatchOutput {
    using BatchOutput::BatchOutput;

    std::vector<std::optional<std::string>> filesAtOpen;

    void openOutputFile() override;
    int opens() const { return static_cast<int>(filesAtOpen.size()); }
};

// The file's bytes, or nullopt when there is none.
std::optional<std::string> readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// Draws after the scripted ones return kMarker + their draw index, so that the next draw tells
// how many were taken.
inline constexpr std::uint32_t kMarker = 0x40000000u;

// A generator whose first draws are exactly these values.
MT19937 scriptedGenerator(const std::vector<std::uint32_t>& draws);

// How many draws a generator built by scriptedGenerator has given (it takes one more).
std::uint32_t drawsTaken(MT19937& random);

// How many draws a generator seeded with seed has given, found by matching its next draw.
std::size_t drawsSinceSeed(std::uint32_t seed, MT19937 random);

// The text's units in ascending order, for comparing permutations.
template <class Unit>
std::basic_string<Unit> sorted(std::basic_string<Unit> text) {
    std::sort(text.begin(), text.end());
    return text;
}

// ASCII units as they are and any other as '?', for trace messages.
inline std::string traceText(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char16_t unit : text) {
        out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return out;
}

// The lines of a batch file, without their CR LF; fails the test on a line without one.
std::vector<std::string> splitLines(const std::string& bytes);

// Runs the test in its own new, empty directory and returns to the old one after.
class InFreshDirectory : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path previous_;
    std::filesystem::path directory_;
};

// A wide request without any class checked and the default characters.
inline GenerationRequest wideRequest() {
    return defaultRequest<char16_t>();
}
inline ByteGenerationRequest byteRequest() {
    return defaultRequest<char>();
}

template <class Unit>
void check(BasicGenerationRequest<Unit>& request, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        const std::size_t order = classIndexOfKey(key);
        ASSERT_LT(order, kClassCount) << key;
        request.checkedClasses[order] = true;
    }
}

template <class Unit>
void setFrequency(BasicGenerationRequest<Unit>& request, std::string_view key,
                  std::uint32_t frequency) {
    request.classFrequencies[classIndexOfKey(key)] = frequency;
}

template <class Unit>
void setCharacters(BasicGenerationRequest<Unit>& request, std::string_view key,
                   std::basic_string_view<Unit> text) {
    request.classCharacters[classIndexOfKey(key)] = std::basic_string<Unit>(text);
}

// The kinds of these outcomes, in order.
inline std::vector<OutcomeKind> kindsOf(const std::vector<Outcome>& outcomes) {
    std::vector<OutcomeKind> kinds;
    for (const Outcome& outcome : outcomes) {
        kinds.push_back(outcome.kind);
    }
    return kinds;
}

inline std::optional<OutcomeKind> kindOf(const std::optional<Outcome>& outcome) {
    return outcome ? std::optional<OutcomeKind>(outcome->kind) : std::nullopt;
}

// Everything one generate command reported, how it ended, and its generator after it.
template <class Unit>
struct CommandRun {
    RecordingHost<Unit> host;
    RecordingOutput output;
    MT19937 random;
    std::optional<Outcome> ending;
};

// One generate command on this generator, or on one seeded with seed.
template <class Unit>
CommandRun<Unit> runCommand(const BasicGenerationRequest<Unit>& request, MT19937 random) {
    CommandRun<Unit> run;
    run.random = random;
    run.ending = generate(request, run.random, run.host, run.output);
    return run;
}
template <class Unit>
CommandRun<Unit> runCommand(const BasicGenerationRequest<Unit>& request, std::uint32_t seed) {
    MT19937 random(seed);
    return runCommand(request, random);
}

// One single generate command; the password it showed (the test fails unless there is one).
template <class Unit>
std::basic_string<Unit> generateOne(const BasicGenerationRequest<Unit>& request, MT19937& random) {
    RecordingHost<Unit> host;
    RecordingOutput output;
    EXPECT_EQ(generate(request, random, host, output), std::nullopt);
    EXPECT_EQ(host.passwords.size(), 1u);
    EXPECT_EQ(output.opens(), 0);
    return host.passwords.empty() ? std::basic_string<Unit>() : host.passwords.back();
}

}  // namespace zelmar::test
