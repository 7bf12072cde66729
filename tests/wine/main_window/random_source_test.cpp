// The program's random source from the outside: its passwords are not those of a generator
// seeded once, and the test build's sources (a fixed MT19937, a failing system generator) behave
// as the window's users and the other tests rely on.
#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "engine_run.h"
#include "main_window_checks.h"

namespace zelmar::test {
namespace {

using Words = std::vector<std::uint64_t>;

// Bits offset .. offset + 63 of the packed bits, zero beyond their end.
std::uint64_t wordAt(const Words& bits, std::size_t offset) {
    const std::size_t q = offset / 64;
    const std::size_t r = offset % 64;
    const std::uint64_t low = q < bits.size() ? bits[q] >> r : 0;
    const std::uint64_t high = r != 0 && q + 1 < bits.size() ? bits[q + 1] << (64 - r) : 0;
    return low | high;
}

// to ^= from << shift
void xorShifted(Words& to, const Words& from, std::size_t shift) {
    const std::size_t q = shift / 64;
    const std::size_t r = shift % 64;
    for (std::size_t j = to.size(); j-- > q;) {
        const std::size_t k = j - q;
        std::uint64_t word = from[k] << r;
        if (r != 0 && k > 0) {
            word |= from[k - 1] >> (64 - r);
        }
        to[j] ^= word;
    }
}

// The length of the shortest linear feedback shift register that gives the bits
// (Berlekamp-Massey over GF(2)). Every bit of an MT19937's outputs follows one recurrence of
// degree 19,937, whatever its seed; n bits of a true random source come out at about n / 2.
std::size_t linearComplexity(const std::vector<bool>& bits) {
    const std::size_t n = bits.size();
    const std::size_t words = n / 64 + 2;
    Words reversed(words);  // bit n - 1 - i is bits[i], so that a discrepancy reads forwards
    for (std::size_t i = 0; i < n; ++i) {
        if (bits[i]) {
            reversed[(n - 1 - i) / 64] |= std::uint64_t{1} << ((n - 1 - i) % 64);
        }
    }
    Words connection(words);  // C(x), of degree at most length
    Words before(words);      // C(x) before the last change of length
    connection[0] = before[0] = 1;
    std::size_t length = 0;
    std::size_t shift = 1;
    for (std::size_t k = 0; k < n; ++k) {
        std::uint64_t sum = 0;  // the sum over i <= length of c_i * bits[k - i]
        for (std::size_t j = 0; j * 64 <= length; ++j) {
            sum ^= connection[j] & wordAt(reversed, n - 1 - k + j * 64);
        }
        if ((std::popcount(sum) & 1) == 0) {
            ++shift;
        } else if (2 * length <= k) {
            Words kept = connection;
            xorShifted(connection, before, shift);
            length = k + 1 - length;
            before = std::move(kept);
            shift = 1;
        } else {
            xorShifted(connection, before, shift);
            ++shift;
        }
    }
    return length;
}

constexpr std::size_t kMT19937Degree = 19'937;
constexpr char16_t kRandomUnavailable[] = u"乱数を取得できませんでした";

// One class of 26 letters and two lengths: every draw of a password, the length draw included,
// is reduced modulo an even number, so each line tells the lowest bit of every draw it took.
constexpr std::string_view kLowBitsSettings =
    "[Setting]\r\nHalEngSma=1\r\nNumber1=98\r\nNumber2=99\r\nPlural=1\r\nN=620\r\n";

std::vector<bool> lowBitsOfTheDraws(const std::string& file) {
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
    std::vector<bool> bits;
    std::size_t start = 0;
    for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string_view line(file.data() + start, end - start);
        EXPECT_TRUE(line.size() == 98 || line.size() == 99) << line.size();
        bits.push_back(line.size() == 99);  // 98 + draw mod 2
        for (const char c : line) {
            const std::size_t index = kLetters.find(c);
            EXPECT_NE(index, std::string_view::npos);
            bits.push_back((index & 1) != 0);  // draw mod 26, which keeps the draw's parity
        }
    }
    return bits;
}

std::vector<bool> lowBitsOfABatch(const driver::LaunchOptions& options) {
    const auto dir = driver::freshWorkDir();
    driver::Program program = driver::launch(dir, options);
    EXPECT_TRUE(program);
    if (!program) {
        return {};
    }
    driver::clickPosted(program.window, IDC_GENERATE);
    driver::waitForShellOpens(dir);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    return lowBitsOfTheDraws(driver::readFile(dir / driver::kOutputFile).value_or(""));
}

TEST(MainWindowRandom, NoLinearGeneratorGivesThePasswords) {
    const std::vector<bool> shipped = lowBitsOfABatch({.settings = kLowBitsSettings});
    ASSERT_GT(shipped.size(), 3 * kMT19937Degree);  // about 61,700 draws
    EXPECT_GT(linearComplexity(shipped), shipped.size() / 2 - 64);

    // The same check on the test build's MT19937: the one that the check is there to catch.
    const std::vector<bool> fixed =
        lowBitsOfABatch({.settings = kLowBitsSettings, .testSource = "mt19937:20260101"});
    ASSERT_GT(fixed.size(), 3 * kMT19937Degree);
    EXPECT_LE(linearComplexity(fixed), kMT19937Degree);
}

// What the other tests build on: the test build with mt19937:<seed> shows what the engine gives
// for the same requests and seed, on both text paths.
template <class Unit>
void expectTheEnginesPasswords(driver::Family family) {
    const auto dir = driver::freshWorkDir();
    driver::Program program =
        driver::launch(dir, {.family = family,
                             .settings = "[Setting]\r\nHalNum=1\r\nHalEngBig=1\r\nHalKana=1\r\n"
                                         "Number1=4\r\nNumber2=20\r\nWarning=1\r\n",
                             .testSource = "mt19937:1234"});
    ASSERT_TRUE(program);
    std::vector<std::u16string> shown;
    for (int i = 0; i < 5; ++i) {
        generate(program.window);
        shown.push_back(password(program.window));
    }
    EXPECT_EQ(driver::closeAndWait(program), 0u);

    MT19937 random(1234);
    EngineRun<Unit> run;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(
            generate(requestOf<Unit>({"HalNum", "HalEngBig", "HalKana"}, 4, 20), random, run, run),
            std::nullopt);
    }
    std::vector<std::u16string> expected;
    for (const std::basic_string<Unit>& p : run.passwords) {
        if constexpr (std::is_same_v<Unit, char>) {
            expected.push_back(driver::fromCp932(p));
        } else {
            expected.push_back(p);
        }
    }
    EXPECT_EQ(shown, expected);
}

TEST(MainWindowRandom, TheTestBuildWithASeedShowsTheEnginesPasswords) {
    expectTheEnginesPasswords<char16_t>(driver::Family::NT);
}

TEST(MainWindowRandom, TheTestBuildWithASeedShowsTheEnginesPasswordsOnWin98) {
    expectTheEnginesPasswords<char>(driver::Family::Win98);
}

// The error box, then the next command tries the system again.
void expectNoRandomness(driver::Program& program) {
    ASSERT_TRUE(generateExpectingWarning(program.window, kErrorCaption, kRandomUnavailable));
    EXPECT_TRUE(driver::waitUntil([&] { return isTimedTitle(driver::text(program.window)); },
                                  "the timed title"));
}

void expectAFailedFirstFillToShowNoPassword(driver::Family family) {
    const auto dir = driver::freshWorkDir();
    driver::Program program =
        driver::launch(dir, {.family = family,
                             .settings = "[Setting]\r\nHalNum=1\r\nWarning=1\r\n",
                             .testSource = "fail:0"});
    ASSERT_TRUE(program);
    driver::setText(program.window, IDC_OUTPUT, u"kept");
    expectNoRandomness(program);
    EXPECT_EQ(password(program.window), u"kept");

    generate(program.window);
    EXPECT_EQ(password(program.window).size(), 8u);
    EXPECT_TRUE(onlyFrom(password(program.window), u"1234567890"));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST(MainWindowRandom, AFailingFirstFillShowsTheMessageAndNoPassword) {
    expectAFailedFirstFillToShowNoPassword(driver::Family::NT);
}

TEST(MainWindowRandom, AFailingFirstFillShowsTheMessageAndNoPasswordOnWin98) {
    expectAFailedFirstFillToShowNoPassword(driver::Family::Win98);
}

using MainWindowRandomBatch = driver::ProgramTest;

// The window keeps its source for the whole session, but no block outlives its command: the
// second password, a few draws into the session, already meets the second fill.
TEST_F(MainWindowRandomBatch, EachCommandFillsABlockOfItsOwn) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nHalNum=1\r\n", .testSource = "fail:1"}));
    generate(program.window);
    EXPECT_EQ(password(program.window).size(), 8u);
    expectNoRandomness(program);
    generate(program.window);
    EXPECT_EQ(password(program.window).size(), 8u);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(MainWindowRandomBatch, AFillFailingInTheMiddleOfABatchWritesNoLine) {
    ASSERT_TRUE(driver::writeFile(dir / driver::kOutputFile, "old\r\n"));
    // 100 draws a password, 4,096 a block: the third fill comes with the 82nd password.
    ASSERT_TRUE(start({.settings = "[Setting]\r\nHalNum=1\r\nNumber1=99\r\nNumber2=99\r\n"
                                   "Plural=1\r\nN=200\r\n",
                       .testSource = "fail:2"}));
    expectNoRandomness(program);
    EXPECT_EQ(driver::readFile(dir / driver::kOutputFile), "old\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / driver::kTemporaryOutputFile));
    EXPECT_TRUE(driver::readShellOpens(dir).empty());

    driver::clickPosted(program.window, IDC_GENERATE);
    ASSERT_EQ(driver::waitForShellOpens(dir).size(), 1u);
    const std::optional<std::string> file = driver::readFile(dir / driver::kOutputFile);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 200u * 101u);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test
