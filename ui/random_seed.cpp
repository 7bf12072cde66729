#include "random_seed.h"

#include <windows.h>

#include <bcrypt.h>

#include <array>
#include <cstdint>
#include <ctime>

namespace zelmar {

void seedFromSystem(MT19937& random) {
    // A clock seed would let anyone who knows the start time enumerate the passwords.
    std::array<std::uint32_t, MT19937::kStateWords> words{};
    const NTSTATUS status =
        BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(words.data()),
                        static_cast<ULONG>(sizeof words), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (BCRYPT_SUCCESS(status)) {
        random.seedState(words);  // seedState repairs a state the twist could never leave
    } else {
        random.seed(static_cast<std::uint32_t>(std::time(nullptr)));
    }
    SecureZeroMemory(words.data(), sizeof words);
}

}  // namespace zelmar
