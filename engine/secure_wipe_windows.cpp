/*
 * Zeros the span with the Windows SecureZeroMemory; an empty span writes nothing.
 */
#include <windows.h>

#include "secure_wipe.h"

namespace zelmar {

void wipeSecurely(std::span<std::byte> bytes) {
    SecureZeroMemory(bytes.data(), bytes.size());
}

}  // namespace zelmar
