// What a fuzzer does when an invariant breaks: says which, and aborts, so that libFuzzer keeps
// the input.
#pragma once

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void fault(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void require(bool holds, const char* what) {
    if (!holds) {
        fault(what);
    }
}
