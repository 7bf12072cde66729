/*
 * Fills a request's fixed classes with default characters in the unit's own encoding; every other
 * field keeps the struct's default.
 */
#include "generation.h"

#include <type_traits>

namespace zelmar {

template <class Unit>
BasicGenerationRequest<Unit> defaultRequest() {
    BasicGenerationRequest<Unit> request;
    for (std::size_t order = 0; order < kFixedClassCount; ++order) {
        const CharacterClass& c = kCharacterClasses[order];
        if constexpr (std::is_same_v<Unit, char16_t>) {
            request.classCharacters[order] = c.defaultCharacters;
        } else {
            request.classCharacters[order] = c.defaultBytes;
        }
    }
    return request;
}

// The template's body is visible only here, so other files can link against just these two units.
template GenerationRequest defaultRequest<char16_t>();
template ByteGenerationRequest defaultRequest<char>();

}  // namespace zelmar
