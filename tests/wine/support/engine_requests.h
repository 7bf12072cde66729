// Requests for the engine in a test's own process, for comparing a window with what the engine
// gives.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "character_classes.h"
#include "generation.h"

namespace zelmar::test {

// The classes checked and the two lengths, every other choice as a missing settings file has it.
template <class Unit = char16_t>
BasicGenerationRequest<Unit> requestOf(std::initializer_list<std::string_view> keys,
                                       std::int32_t first, std::int32_t second) {
    BasicGenerationRequest<Unit> request = defaultRequest<Unit>();
    for (const std::string_view key : keys) {
        request.checkedClasses[classIndexOfKey(key)] = true;
    }
    request.lengthValues = {first, second};
    return request;
}

}  // namespace zelmar::test
