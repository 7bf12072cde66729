// The block source with injected fillers, the engine over a failing source and what a command
// leaves in the source, and the system's generator itself and its filler's loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "block_random.h"
#include "replacement_file.h"
#include "system_random.h"
#include "test_support.h"

namespace zelmar {
namespace {

using test::check;
using test::readFile;
using test::writeFile;

// What a filler saw of the blocks it was given. Shared, since the source owns the filler.
struct FillLog {
    int fills = 0;
    bool everyBlockWiped = true;  // each block was all zero when handed to the filler
    std::uint32_t next = 1;       // the value of the next word written
};

// Writes 1, 2, 3, ... across blocks; fill number failAt (from 0) writes two words and fails.
struct CountingFiller {
    std::shared_ptr<FillLog> log = std::make_shared<FillLog>();
    int failAt = -1;

    bool operator()(std::span<std::uint32_t> block) {
        for (const std::uint32_t word : block) {
            log->everyBlockWiped &= word == 0;
        }
        const bool fails = log->fills++ == failAt;
        for (std::size_t i = 0; i < block.size() && (!fails || i < 2); ++i) {
            block[i] = log->next++;
        }
        return !fails;
    }
};

using FourWordRandom = BlockRandom<CountingFiller, 4 * sizeof(std::uint32_t)>;

TEST(BlockRandom, HandsOutEachBlockWordByWordAndRefillsAtItsEnd) {
    FourWordRandom random;
    const FillLog& log = *random.filler().log;
    EXPECT_EQ(log.fills, 0);  // nothing is asked of the system before the first draw
    std::vector<std::uint32_t> draws;
    std::vector<int> fillsAfter;
    for (int i = 0; i < 10; ++i) {
        draws.push_back(random.draw());
        fillsAfter.push_back(log.fills);
    }
    EXPECT_EQ(draws, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(fillsAfter, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3}));
    EXPECT_TRUE(log.everyBlockWiped);
    EXPECT_FALSE(random.failed());
}

TEST(BlockRandom, AFailedFillGivesZerosUntilTheFailureIsCleared) {
    for (const int failAt : {0, 2}) {
        SCOPED_TRACE(failAt);
        FourWordRandom random(CountingFiller{.failAt = failAt});
        const FillLog& log = *random.filler().log;
        for (int i = 0; i < 4 * failAt; ++i) {
            EXPECT_NE(random.draw(), 0u);
        }
        EXPECT_FALSE(random.failed());
        // The two words that the failed fill wrote are wiped, and the filler is not asked again.
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(random.draw(), 0u);
        }
        EXPECT_TRUE(random.failed());
        EXPECT_EQ(log.fills, failAt + 1);

        random.clearFailure();
        EXPECT_FALSE(random.failed());
        const std::uint32_t skipped = 2;  // written by the failed fill, never handed out
        EXPECT_EQ(random.draw(), static_cast<std::uint32_t>(4 * failAt) + skipped + 1);
        EXPECT_EQ(log.fills, failAt + 2);
        EXPECT_TRUE(log.everyBlockWiped);
    }
}

TEST(BlockRandom, ClearingWithoutAFailureKeepsTheBlock) {
    FourWordRandom random;
    EXPECT_EQ(random.draw(), 1u);
    random.clearFailure();
    EXPECT_EQ(random.draw(), 2u);
    EXPECT_EQ(random.filler().log->fills, 1);
}

// Words that a filler writes from here on: far from the small numbers of the source's own fields.
constexpr std::uint32_t kMarked = 0x5EC0'0000;

CountingFiller markedFiller() {
    return CountingFiller{.log = std::make_shared<FillLog>(FillLog{.next = kMarked})};
}

// The filler's words left in a source's memory, read from storage that outlives the source.
std::set<std::uint32_t> markedWordsIn(std::span<const std::byte> storage) {
    std::set<std::uint32_t> words;
    for (std::size_t i = 0; i + sizeof(std::uint32_t) <= storage.size(); i += 4) {
        std::uint32_t word;
        std::memcpy(&word, storage.data() + i, sizeof word);
        if (word - kMarked < 0x10000) {
            words.insert(word);
        }
    }
    return words;
}

TEST(BlockRandom, KeepsNoDrawOnceHandedOutDroppedOrEnded) {
    alignas(FourWordRandom) std::byte storage[sizeof(FourWordRandom)];
    auto* random = new (storage) FourWordRandom(markedFiller());
    EXPECT_EQ(random->draw(), kMarked);
    EXPECT_EQ(markedWordsIn(storage), (std::set{kMarked + 1, kMarked + 2, kMarked + 3}));
    for (std::uint32_t i = 1; i < 6; ++i) {
        EXPECT_EQ(random->draw(), kMarked + i);
    }
    EXPECT_EQ(markedWordsIn(storage), (std::set{kMarked + 6, kMarked + 7}));

    random->dropUnusedDraws();
    EXPECT_TRUE(markedWordsIn(storage).empty());
    EXPECT_EQ(random->draw(), kMarked + 8);  // from a fresh block
    EXPECT_EQ(random->filler().log->fills, 3);
    EXPECT_TRUE(random->filler().log->everyBlockWiped);

    random->~FourWordRandom();
    EXPECT_TRUE(markedWordsIn(storage).empty());
}

// Words from an MT19937, so that a batch through blocks can be compared with one drawn directly.
struct MT19937Filler {
    std::shared_ptr<MT19937> random;
    bool operator()(std::span<std::uint32_t> block) {
        for (std::uint32_t& word : block) {
            word = random->draw();
        }
        return true;
    }
};

GenerationRequest batchOf(std::int32_t count) {
    GenerationRequest request = test::wideRequest();
    check(request, {"HalEngSma", "HalEngBig", "HalNum", "AllKana"});
    request.lengthValues = {10, 40};
    request.batchEnabled = true;
    request.batchCount = count;
    return request;
}

class BlockSourceBatch : public test::InFreshDirectory {};

TEST_F(BlockSourceBatch, TheSameDrawsGiveTheSameBatchWhateverTheSource) {
    for (const Method method : {Method::Random, Method::Rearrange}) {
        SCOPED_TRACE(static_cast<int>(method));
        GenerationRequest request = batchOf(50);
        request.method = method;
        auto direct = test::runCommand(request, 77);
        const std::optional<std::string> expected = readFile(kOutputFileName);

        // 13 words a block: the blocks end inside passwords and inside positions.
        BlockRandom<MT19937Filler, 13 * sizeof(std::uint32_t)> blocks(
            MT19937Filler{std::make_shared<MT19937>(77)});
        test::RecordingHost<char16_t> host;
        test::RecordingOutput output;
        EXPECT_EQ(generate(request, blocks, host, output), std::nullopt);
        EXPECT_EQ(host.calls, 0);
        EXPECT_EQ(readFile(kOutputFileName), expected);
    }
}

// Counts what it is shown; a host of several passwords too, as zelmar's standard output is.
struct CountingHost : PasswordStream {
    std::size_t notices = 0;
    std::size_t passwords = 0;

    void notify(const Outcome&) override { ++notices; }
    void setLengthFieldText(LengthField, View) override {}
    void showPassword(View) override { ++passwords; }
    bool takesMore() const override { return true; }
};

// Whatever the command, the source that it leaves holds none of its draws, used or unused, and
// the next draw fills a block of its own.
TEST_F(BlockSourceBatch, ACommandLeavesNoDrawInTheSource) {
    using Random = BlockRandom<CountingFiller, 1024>;
    struct Case {
        Method method;
        bool batch;
        bool everyClass;
        bool stream;
    };
    for (const Case c :
         {Case{Method::Random, false, false, false}, Case{Method::Random, true, false, false},
          Case{Method::Random, false, true, false}, Case{Method::Random, false, false, true},
          Case{Method::Rearrange, false, false, false}, Case{Method::Rearrange, true, false, false},
          Case{Method::Rearrange, false, false, true}}) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.method) << c.batch << c.everyClass << c.stream);
        GenerationRequest request = batchOf(7);
        request.method = c.method;
        request.batchEnabled = c.batch;
        request.everyClass = c.everyClass;
        alignas(Random) std::byte storage[sizeof(Random)];
        auto* random = new (storage) Random(markedFiller());
        CountingHost host;
        test::RecordingOutput output;
        const std::optional<Outcome> ending = c.stream ? generateForHost(request, 7, *random, host)
                                                       : generate(request, *random, host, output);
        EXPECT_EQ(ending, std::nullopt);
        EXPECT_EQ(host.notices, 0u);
        EXPECT_EQ(host.passwords + 7 * static_cast<std::size_t>(output.opens()),
                  c.stream || c.batch ? 7u : 1u);
        EXPECT_TRUE(markedWordsIn(storage).empty());

        // 256 words a fill: the next draw is the first of a fresh block.
        const auto fills = static_cast<std::uint32_t>(random->filler().log->fills);
        EXPECT_EQ(random->draw(), kMarked + 256 * fills);
        random->~Random();
    }
}

// A batch file that cannot be replaced ends the command after its first draws, and the window's
// box for that waits on the user: the draws that the command left are gone once it returns, before
// the box can show.
TEST_F(BlockSourceBatch, TheDrawsLeftAreDroppedBeforeAFailureIsShown) {
    using Random = BlockRandom<CountingFiller, 1024>;
    ASSERT_TRUE(std::filesystem::create_directory(kOutputFileName));
    alignas(Random) std::byte storage[sizeof(Random)];
    auto* random = new (storage) Random(markedFiller());
    CountingHost host;
    test::RecordingOutput output;
    const std::optional<Outcome> ending = generate(batchOf(100), *random, host, output);
    EXPECT_EQ(test::kindOf(ending), OutcomeKind::OutputNotWritten);
    EXPECT_EQ(random->filler().log->fills, 1);
    EXPECT_TRUE(markedWordsIn(storage).empty());
    random->~Random();
}

// A failed source: no password, no line, the old file as it was, no temporary file; the next
// command tries again. The failing fill is the first one, or one in the middle of a command.
// Every class at least once would wait for ever on the zeros of a failed source, where the last
// class writes every place.
TEST_F(BlockSourceBatch, AFailedSourceMakesNoPasswordAndTheNextCommandTriesAgain) {
    for (const int failAt : {0, 3}) {
        for (const bool batch : {false, true}) {
            for (const bool everyClass : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "fill " << failAt << (batch ? ", batch" : "")
                                                  << (everyClass ? ", every class" : ""));
                writeFile(kOutputFileName, "old\r\n");
                GenerationRequest request = batchOf(100);  // about 190 draws a password
                request.lengthValues = {40, 40};
                request.batchEnabled = batch;
                request.everyClass = everyClass;
                BlockRandom<CountingFiller, 1024> random(
                    CountingFiller{.failAt = failAt});  // 256 words
                test::RecordingHost<char16_t> host;
                test::RecordingOutput output;
                int commands = 0;
                std::optional<Outcome> ending;
                while (!ending && commands < 10) {
                    host = {};
                    output = {};
                    ending = generate(request, random, host, output);
                    ++commands;
                }
                // Single passwords take under a block each: fill 3 comes in a later command.
                EXPECT_EQ(commands > 1, failAt != 0 && !batch);
                EXPECT_EQ(test::kindOf(ending), OutcomeKind::RandomUnavailable);
                EXPECT_EQ(host.calls, 0);
                EXPECT_EQ(output.opens(), 0);
                EXPECT_EQ(readFile(kOutputFileName), "old\r\n");
                EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);

                test::RecordingHost<char16_t> again;
                EXPECT_EQ(generate(request, random, again, output), std::nullopt);
                EXPECT_EQ(again.passwords.size(), batch ? 0u : 1u);
                EXPECT_EQ(output.opens(), batch ? 1 : 0);
                EXPECT_EQ(test::splitLines(readFile(kOutputFileName).value_or("")).size(),
                          batch ? 100u : 1u);
            }
        }
    }
}

#if !defined(_WIN32)
// A stand-in for getrandom that gives its answers in turn: bytes given, or -errno; an error once
// they are used up.
struct ScriptedReads {
    static inline std::vector<int> answers;
    static inline std::size_t calls = 0;

    static ssize_t read(void* buffer, std::size_t length, unsigned int) {
        const int answer = calls < answers.size() ? answers[calls] : -EIO;
        ++calls;
        if (answer < 0) {
            errno = -answer;
            return -1;
        }
        const auto given = std::min(static_cast<std::size_t>(answer), length);
        std::memset(buffer, 0xAB, given);
        return static_cast<ssize_t>(given);
    }
};

// The filler asks again after a signal's cut and for the rest of a short read; an error and a read
// that gives nothing at all end it with a failure, at once.
TEST(SystemFiller, FillsThroughShortReadsAndFailsOnNothing) {
    struct Case {
        std::vector<int> answers;
        bool filled;
    };
    for (const Case& c :
         {Case{{16}, true}, Case{{5, 11}, true}, Case{{-EINTR, 16}, true}, Case{{0}, false},
          Case{{5, 0}, false}, Case{{-EIO}, false}, Case{{-EINTR, 0}, false}}) {
        SCOPED_TRACE(::testing::PrintToString(c.answers));
        ScriptedReads::answers = c.answers;
        ScriptedReads::calls = 0;
        std::array<std::byte, 16> bytes{};
        EXPECT_EQ(detail::fillByReading(bytes, ScriptedReads::read), c.filled);
        EXPECT_EQ(ScriptedReads::calls, c.answers.size());
        if (c.filled) {
            EXPECT_EQ(std::count(bytes.begin(), bytes.end(), std::byte{0xAB}), 16);
        }
    }
}
#endif

TEST(SystemRandom, DrawsFromTheSystem) {
    SystemRandom first;
    SystemRandom second;
    std::set<std::uint32_t> draws;
    // A block and a half: the second fill works as the first.
    const std::size_t count = SystemRandom::kBlockWords * 3 / 2;
    for (std::size_t i = 0; i < count; ++i) {
        draws.insert(first.draw());
        draws.insert(second.draw());
    }
    EXPECT_FALSE(first.failed());
    EXPECT_FALSE(second.failed());
    // 2^32 values: among 12,288 draws a handful may repeat, never hundreds.
    EXPECT_GT(draws.size(), 2 * count - 16);
}

}  // namespace
}  // namespace zelmar
