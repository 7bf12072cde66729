// A batch whose output stops growing part-way, as on a full disk: the process's file-size limit
// makes one write come back short and the later ones fail (POSIX only).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>

#include "generation.h"
#include "output_file.h"
#include "test_support.h"

namespace zelmar {
namespace {

// Lowers the limit for its lifetime. A write past it then fails with EFBIG, where it would
// otherwise end the process with SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

class BatchShortWriteTest : public test::InFreshDirectory {};

TEST_F(BatchShortWriteTest, StopsTheBatchWithAWarning) {
    GenerationRequest request = test::wideRequest();
    test::check(request, {"HalNum", "HalEngSma"});
    request.lengthValues = {16, 16};
    request.batchEnabled = true;
    request.batchCount = 50'000;  // 900,000 bytes
    constexpr std::uint32_t kSeed = 31;
    const auto whole = test::runCommand(request, kSeed);
    ASSERT_EQ(whole.ending, std::nullopt);

    // Three and a half buffers: a write that gets part of its bytes out.
    test::CommandRun<char16_t> cut;
    {
        FileSizeLimit limit(kOutputBufferSize * 7 / 2);
        cut = test::runCommand(request, kSeed);
    }
    EXPECT_EQ(test::kindOf(cut.ending), OutcomeKind::OutputNotWritten);
    EXPECT_TRUE(cut.host.notices.empty());
    EXPECT_TRUE(cut.host.passwords.empty());
    EXPECT_EQ(cut.output.opens(), 0);
    // The batch ended at the failed write, some 14,500 passes in, not after all 50,000.
    EXPECT_LT(test::drawsSinceSeed(kSeed, cut.random),
              test::drawsSinceSeed(kSeed, whole.random) / 2);
}

}  // namespace
}  // namespace zelmar
