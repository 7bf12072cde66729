// The random source of the program's generate commands: the system's cryptographic generator.
// Only the test build of the program (ZELMAR_TEST_SOURCE, built with the Wine tests) puts a
// source chosen by its environment in its place; the shipped program has no other.
#pragma once

#if defined(ZELMAR_TEST_SOURCE)
#include "test_source.h"
#else
#include "system_random.h"
#endif

namespace zelmar {

#if defined(ZELMAR_TEST_SOURCE)
using ProgramRandom = test::TestSource;
#else
using ProgramRandom = SystemRandom;
#endif

}  // namespace zelmar
