// What the engine draws from: any source of unsigned 32-bit draws, one draw per choice.
#pragma once

#include <concepts>
#include <cstdint>

namespace zelmar {

template <class S>
concept RandomSource = requires(S& source) {
    { source.draw() } -> std::same_as<std::uint32_t>;
};

// A source that keeps draws for later has dropUnusedDraws(), which the engine calls as each
// command ends, so that no draw waits in memory for the next command; that command's first draw
// asks for fresh ones. A source without it keeps nothing worth dropping.
template <RandomSource S>
void dropUnusedSourceDraws(S& source) {
    if constexpr (requires { source.dropUnusedDraws(); }) {
        source.dropUnusedDraws();
    }
}

// A source that can fail tells so through failed(): once it is true, the draws it gave since the
// command began are worth nothing, and the command makes no password. A source that recovers has
// clearFailure(), which the engine calls as each command begins, so that the next command tries
// again. A source with neither never fails.
template <RandomSource S>
bool sourceFailed(const S& source) {
    if constexpr (requires {
                      { source.failed() } -> std::convertible_to<bool>;
                  }) {
        return source.failed();
    } else {
        return false;
    }
}

template <RandomSource S>
void clearSourceFailure(S& source) {
    if constexpr (requires { source.clearFailure(); }) {
        source.clearFailure();
    }
}

}  // namespace zelmar
