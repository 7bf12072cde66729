// The strength row as the tests read it: the shown bits against the engine's own value for the
// request that the test expects the window to gather.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "character_classes.h"
#include "driver.h"
#include "engine_requests.h"
#include "entropy.h"
#include "generation.h"
#include "resource_ids.h"

namespace zelmar::test {

inline constexpr char16_t kNoStrength[] = u"強度 —";

// The bits shown, or nullopt for a text not of the form "強度 <bits> ビット（<band>）" with one of
// the five bands.
inline std::optional<double> shownBits(std::u16string_view shown) {
    static const std::regex kShown(
        "強度 ([0-9]+\\.[0-9]) ビット（(危険|とても弱い|弱い|強い|とても強い)）");
    std::smatch match;
    const std::string text = driver::toUtf8(shown);
    if (!std::regex_match(text, match, kShown)) {
        return std::nullopt;
    }
    return std::stod(match[1]);
}

// Waits until the row shows the engine's value for the request, to one decimal.
template <class Unit>
::testing::AssertionResult showsStrengthOf(HWND window,
                                           const BasicGenerationRequest<Unit>& request) {
    const std::optional<double> expected = entropyBits(request);
    if (!expected) {
        return ::testing::AssertionFailure() << "the engine gives no strength";
    }
    const HWND row = driver::control(window, IDC_STRENGTH);
    std::u16string last;
    const bool shown = driver::waitUntil(
        [&] {
            last = driver::text(row);
            const std::optional<double> bits = shownBits(last);
            return bits && std::abs(*bits - *expected) <= 0.05 + 1e-9;
        },
        "the strength of the engine");
    if (shown) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "shows \"" << driver::toUtf8(last) << "\", the engine gives " << *expected;
}

}  // namespace zelmar::test
