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

}  // namespace zelmar
