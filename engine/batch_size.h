// How large a request's batch file can grow, told before the batch, from the request alone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "class_access.h"
#include "cp932.h"
#include "form_pattern.h"
#include "generation.h"
#include "random_method.h"
#include "rule_counting.h"

namespace zelmar {

namespace detail {

// The bytes of a unit in the file: its code page 932 form, or the '?' that stands in for it.
inline std::uint64_t fileBytes(char16_t unit) {
    return std::max<std::uint64_t>(cp932Table()[unit].size, 1);
}
// A byte-text unit is one byte of the file, but a drawn place may hold a double-byte character.
inline std::uint64_t fileBytes(char) {
    return 1;
}

// The most bytes one drawn place can take.
template <class Unit>
std::uint64_t placeBytes(std::basic_string_view<Unit> pool) {
    std::uint64_t most = 1;
    for (const Unit unit : pool) {
        if constexpr (std::is_same_v<Unit, char16_t>) {
            most = std::max(most, fileBytes(unit));
        } else if (isCp932LeadByte(unit)) {
            most = 2;
        }
    }
    return most;
}

template <class Unit>
std::uint64_t textBytes(std::basic_string_view<Unit> text) {
    std::uint64_t bytes = 0;
    for (const Unit unit : text) {
        bytes += fileBytes(unit);
    }
    return bytes;
}

}  // namespace detail

// The bytes of the longest password the request can make, in the file's code page 932: under a
// rule, its longer clamped length of ASCII characters; the whole pool rearranged; or the form, its
// fixed units as they are and each wildcard a drawn place; or the longer length of the random
// method, every place as wide as the widest character of the pool.
template <class Unit>
std::uint64_t longestPasswordBytes(const BasicGenerationRequest<Unit>& request) {
    if (request.rule) {
        return static_cast<std::uint64_t>(ruleLengthRange(*request.rule, request.lengthValues)[1]);
    }
    const std::basic_string<Unit> pool = buildRearrangePool(request);
    const std::basic_string_view<Unit> poolView(pool);
    if (request.method == Method::Rearrange) {
        return detail::textBytes(poolView);
    }
    const std::uint64_t place = detail::placeBytes(poolView);
    if (request.formEnabled) {
        const std::basic_string_view<Unit> pattern =
            std::basic_string_view<Unit>(request.formPattern)
                .substr(0, formExtent<Unit>(request.formPattern));
        std::uint64_t bytes = 0;
        for (const Unit unit : pattern) {
            bytes += unit == static_cast<Unit>(kFormWildcard) ? place : detail::fileBytes(unit);
        }
        return bytes;
    }
    const std::int32_t longest =
        std::clamp(std::max(request.lengthValues[0], request.lengthValues[1]), kShortestLength,
                   kLongestLength);
    return static_cast<std::uint64_t>(longest) * place;
}

// The most bytes the request's batch file can take: its count of lines, each the longest
// password and CR LF. No lines for a count of 0 or less.
template <class Unit>
std::uint64_t largestBatchFileBytes(const BasicGenerationRequest<Unit>& request) {
    if (request.batchCount <= 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(request.batchCount) * (longestPasswordBytes(request) + 2);
}

}  // namespace zelmar
