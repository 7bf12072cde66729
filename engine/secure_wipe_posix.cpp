/*
 * Zeros the span with the C library's explicit_bzero; an empty span writes nothing.
 */
#include <cstring>

#include "secure_wipe.h"

namespace zelmar {

void wipeSecurely(std::span<std::byte> bytes) {
    ::explicit_bzero(bytes.data(), bytes.size());
}

}  // namespace zelmar
