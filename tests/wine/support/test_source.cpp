/*
 * Turns the environment value into the Choice from which TestSource's private constructor sets up
 * its generators: a seed selects the MT19937, a fill number goes to the system filler.
 */
#include "test_source.h"

#include <windows.h>

#include <charconv>
#include <string_view>

namespace zelmar::test {
namespace {

constexpr UINT kMalformedSource = 3;

template <class Number>
std::optional<Number> numberAfter(std::string_view text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return std::nullopt;
    }
    text.remove_prefix(prefix.size());
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit, so the end check rejects mt19937:5x; 4294967296
    // overflows the 32-bit seed and sets error.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

TestSource::Choice TestSource::fromEnvironment() {
    char buffer[64] = {};
    const DWORD length = GetEnvironmentVariableA("ZELMAR_TEST_SOURCE", buffer, sizeof buffer);
    // A value too long for buffer leaves text empty but length nonzero, so it ends the process
    // instead of counting as unset.
    const std::string_view text(buffer, length < sizeof buffer ? length : 0);
    Choice choice;
    if (length == 0) {
        return choice;
    }
    if (const auto seed = numberAfter<std::uint32_t>(text, "mt19937:")) {
        choice.seed = seed;
    } else if (const auto failing = numberAfter<std::uint64_t>(text, "fail:")) {
        choice.filler.failing = *failing;
    } else {
        ExitProcess(kMalformedSource);
    }
    return choice;
}

}  // namespace zelmar::test
