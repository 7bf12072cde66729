// Which classes a path has, and where a request keeps each class's characters.
#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "generation.h"

namespace zelmar {

// The byte-text path has only the five half-width classes and Free.
template <class Unit>
constexpr bool classExistsOnPath(std::size_t order) {
    return std::is_same_v<Unit, char16_t> || kCharacterClasses[order].offeredOnBytePath;
}

template <class Unit>
bool isClassChecked(const BasicGenerationRequest<Unit>& request, std::size_t order) {
    return classExistsOnPath<Unit>(order) && request.checkedClasses[order];
}

template <class Unit>
std::basic_string_view<Unit> classText(const BasicGenerationRequest<Unit>& request,
                                       std::size_t order) {
    return isFixedClass(order) ? std::basic_string_view<Unit>(request.classCharacters[order])
                               : std::basic_string_view<Unit>(request.freeText);
}

inline constexpr std::size_t kFreeTextLimit = 50;  // units: bytes on the byte-text path

// A checked Free with more text than the limit stops the command before anything else.
template <class Unit>
bool freeTextRefused(const BasicGenerationRequest<Unit>& request) {
    return isClassChecked(request, kFreeClass) && request.freeText.size() > kFreeTextLimit;
}

}  // namespace zelmar
