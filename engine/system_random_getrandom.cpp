// The system source on Linux: getrandom, which blocks only until the kernel's generator is first
// seeded.
#include <sys/random.h>

#include <cerrno>

#include "system_random.h"

namespace zelmar {

bool SystemBlockFiller::operator()(std::span<std::uint32_t> block) const {
    const std::span<std::byte> bytes = std::as_writable_bytes(block);
    std::size_t filled = 0;
    // A signal can cut a large request short; the rest is asked for again.
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace zelmar
