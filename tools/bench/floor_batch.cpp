/*
 * Makes the engine's output with a bare loop and writes it with a single call, as the benchmark's
 * lower bound. The order of draws must match the engine's: the benchmark first compares both files
 * and the next draw of both generators.
 */
#include "floor_batch.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>

#include "batch_workload.h"

namespace zelmar::bench {

void floorBatchBytes(std::int32_t passwords, MT19937& random, std::string& out) {
    static constexpr char kSmall[] = "abcdefghijklmnopqrstuvwxyz";
    static constexpr char kBig[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr char kDigits[] = "1234567890";
    // Three checked classes of frequency 3: the later two take part when t mod 9 <= 2.
    constexpr std::uint32_t kWeightTotal = 9;
    constexpr std::uint32_t kThreshold = 2;
    const std::size_t lineBytes = kPasswordLength + 2;
    out.resize(static_cast<std::size_t>(passwords) * lineBytes);
    char* p = out.data();
    for (std::int32_t pass = 0; pass < passwords; ++pass) {
        static_cast<void>(random.draw());  // the length draw: 16 + r mod 1
        for (std::int32_t position = 0; position < kPasswordLength; ++position) {
            char c = kSmall[random.draw() % 26];
            // A later class overwrites the character, so digits get 3/9, capitals 3/9 * 6/9 = 2/9
            // and small letters the remaining 4/9. The overwritten character's draw is still
            // spent.
            if (kThreshold >= random.draw() % kWeightTotal) {
                c = kBig[random.draw() % 26];
            }
            if (kThreshold >= random.draw() % kWeightTotal) {
                c = kDigits[random.draw() % 10];
            }
            *p++ = c;
        }
        *p++ = '\r';
        *p++ = '\n';
    }
}

bool writeWhole(const std::string& bytes) {
    constexpr char kTemporary[] = "floor.tmp";
    const int fd = ::open(kTemporary, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
        ::fsync(fd) == 0;
    // close runs first, so the descriptor is released even after a failed write; rename runs last,
    // so only fully written and synced bytes take the final name.
    return ::close(fd) == 0 && written && ::rename(kTemporary, kOutputFileName) == 0;
}

}  // namespace zelmar::bench
