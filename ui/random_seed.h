// Seeding the program's one random source at start-up.
#pragma once

#include "mt19937.h"

namespace zelmar {

// The whole state from the system's cryptographic source; the calendar time in seconds only
// when that source fails.
void seedFromSystem(MT19937& random);

}  // namespace zelmar
