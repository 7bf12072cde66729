// Which classes take part in a request, and where it keeps each class's characters.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "generation.h"

namespace zelmar {

template <class Unit>
bool isClassChecked(const BasicGenerationRequest<Unit>& request, std::size_t order) {
    return isOfferedOnPath<Unit>(kCharacterClasses[order]) && request.checkedClasses[order];
}

// Whether any class button is checked, as the request holds them (a full-width class disabled on
// the byte-text path keeps its state). With none, no password has any character to draw.
template <class Unit>
bool anyClassChecked(const BasicGenerationRequest<Unit>& request) {
    return std::any_of(request.checkedClasses.begin(), request.checkedClasses.end(),
                       [](bool checked) { return checked; });
}

template <class Unit>
std::basic_string_view<Unit> classText(const BasicGenerationRequest<Unit>& request,
                                       std::size_t order) {
    return isFixedClass(order) ? std::basic_string_view<Unit>(request.classCharacters[order])
                               : std::basic_string_view<Unit>(request.freeText);
}

// The checked fixed classes' characters in class order, then the free text if Free is checked.
template <class Unit>
std::basic_string<Unit> buildRearrangePool(const BasicGenerationRequest<Unit>& request) {
    std::basic_string<Unit> pool;
    for (std::size_t order = 0; order < kClassCount; ++order) {
        if (isClassChecked(request, order)) {
            pool.append(classText(request, order));
        }
    }
    return pool;
}

}  // namespace zelmar
