// The floor for the workload: the fewest operations that take the same MT19937 draws and write
// the same bytes, with the request's constants known at compile time and the whole file written
// with one write.
#pragma once

#include <cstdint>
#include <string>

#include "mt19937.h"

namespace zelmar::bench {

// The file's bytes for passwords passwords; out is reused so that its memory is not measured.
void floorBatchBytes(std::int32_t passwords, MT19937& random, std::string& out);

// Writes the bytes with a single write to a temporary file, puts it on the disk and moves it over
// Zelmarquintos.txt, as the engine's batch does; false on failure.
bool writeWhole(const std::string& bytes);

}  // namespace zelmar::bench
