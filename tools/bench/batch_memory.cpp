// Peak memory of one engine batch: engine-batch-memory N [wide|byte] runs the workload with N
// passwords in a scratch directory and prints N and the peak resident set size in KiB. Run it in
// separate processes for different N: the peak must not grow with N.
#include <sys/resource.h>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "batch_workload.h"

int main(int argc, char** argv) {
    std::int32_t passwords = 0;
    const std::string_view count = argc > 1 ? argv[1] : "";
    const std::string_view path = argc > 2 ? argv[2] : "wide";
    const auto parsed = std::from_chars(count.data(), count.data() + count.size(), passwords);
    if (argc > 3 || parsed.ec != std::errc{} || parsed.ptr != count.data() + count.size() ||
        (path != "wide" && path != "byte")) {
        std::fprintf(stderr, "usage: engine-batch-memory N [wide|byte]\n");
        return 2;
    }
    zelmar::bench::ScratchDirectory scratch;
    zelmar::MT19937 random(zelmar::bench::kSeed);
    const bool ok =
        scratch.ok() && (path == "wide" ? zelmar::bench::runEngineBatch<char16_t>(passwords, random)
                                        : zelmar::bench::runEngineBatch<char>(passwords, random));
    if (!ok) {
        std::fprintf(stderr, "engine-batch-memory: the batch failed\n");
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%d %ld\n", passwords, usage.ru_maxrss);
    return 0;
}
