// The system source on Linux: getrandom, which blocks only until the kernel's generator is first
// seeded.
#include <sys/random.h>

#include <cerrno>

#include "system_random.h"

namespace zelmar {

namespace detail {

bool fillByReading(std::span<std::byte> bytes, RandomRead read) {
    std::size_t filled = 0;
    // A signal can cut a large request short; the rest is asked for again.
    while (filled < bytes.size()) {
        const ssize_t got = read(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Nothing at all without an error would be asked for again for ever.
        if (got <= 0) {
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace detail

bool SystemBlockFiller::operator()(std::span<std::uint32_t> block) const {
    return detail::fillByReading(std::as_writable_bytes(block), ::getrandom);
}

}  // namespace zelmar
