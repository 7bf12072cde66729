// Which classes take part in a request, and where it keeps each class's characters.
#pragma once

#include <cstddef>
#include <string_view>

#include "generation.h"

namespace zelmar {

template <class Unit>
bool isClassChecked(const BasicGenerationRequest<Unit>& request, std::size_t order) {
    return isOfferedOnPath<Unit>(kCharacterClasses[order]) && request.checkedClasses[order];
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
