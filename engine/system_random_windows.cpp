// The system source on Windows: BCryptGenRandom with the system-preferred generator.
#include <windows.h>

#include <bcrypt.h>

#include <limits>

#include "system_random.h"

namespace zelmar {

bool SystemBlockFiller::operator()(std::span<std::uint32_t> block) const {
    const std::span<std::byte> bytes = std::as_writable_bytes(block);
    // The length parameter is a 32-bit ULONG. Without this test the cast would cut a larger size
    // short, and the tail would stay unfilled while the call reported success.
    if (bytes.size() > std::numeric_limits<ULONG>::max()) {
        return false;
    }
    const NTSTATUS status =
        BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(bytes.data()),
                        static_cast<ULONG>(bytes.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    return BCRYPT_SUCCESS(status);
}

}  // namespace zelmar
