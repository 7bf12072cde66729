/*
 * Runs batches against real files in a fresh directory and checks what ends up on disk, what the
 * host and the output recorder saw, and how far the random generator moved. The yardstick is
 * singleLines, which makes the same request as single commands from the same seed, so a batch must
 * match them in text and in draws. Later tests drive OutputFile directly or make writing fail, to
 * show that the old file stays until a complete new one takes its place. Tests share the file name
 * kOutputFileName, so each relies on starting in an empty directory.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include "cp932.h"
#include "generation.h"
#include "output_file.h"
#include "replacement_file.h"
#include "test_support.h"

namespace zelmar {
namespace {

using test::check;
using test::readFile;
using test::splitLines;
using test::wideRequest;
using test::writeFile;

class BatchOutputTest : public test::InFreshDirectory {};

// Lengths of 4 and 20 leave the password length to the generator, and mixing hiragana with
// half-width classes makes line sizes in bytes vary too. Count is passed on unchecked, so tests
// can also give zero or negative values.
GenerationRequest batchRequest(std::int32_t count) {
    GenerationRequest request = wideRequest();
    check(request, {"AllHira", "HalEngBig", "HalNum"});
    request.lengthValues = {4, 20};
    request.batchEnabled = true;
    request.batchCount = count;
    return request;
}

// The same request as single commands, converted as the file holds them.
std::vector<std::string> singleLines(GenerationRequest request, std::uint32_t seed, int count) {
    // The request is taken by value, so switching the batch off here leaves the caller's copy as
    // it was.
    request.batchEnabled = false;
    // One generator serves all the passwords: line i depends on the draws of the lines before it,
    // just as in a batch. Reseeding inside the loop would repeat the first line.
    MT19937 random(seed);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(toCp932(test::generateOne(request, random)));
    }
    return lines;
}

TEST_F(BatchOutputTest, OneLinePerPasswordInCodePage932) {
    for (const int count : {1, 3, 100}) {
        SCOPED_TRACE(count);
        const GenerationRequest request = batchRequest(count);
        auto run = test::runCommand(request, 600);
        EXPECT_EQ(run.host.calls, 0);  // neither the output field nor a notice
        EXPECT_EQ(run.ending, std::nullopt);
        ASSERT_EQ(run.output.opens(), 1);
        const std::optional<std::string> file = readFile(kOutputFileName);
        ASSERT_TRUE(file.has_value());
        // The recorder keeps the file's content at the moment of opening. Equality with the final
        // content shows that the file was complete before it was handed over.
        EXPECT_EQ(run.output.filesAtOpen[0], file);
        EXPECT_EQ(splitLines(*file), singleLines(request, 600, count));
        // The batch takes exactly the draws of as many single commands.
        MT19937 singles(600);
        GenerationRequest single = request;
        single.batchEnabled = false;
        for (int i = 0; i < count; ++i) {
            test::generateOne(single, singles);
        }
        // Comparing the next draw of both generators shows whether they stand at the same place;
        // one draw too many or too few in the batch would set them apart.
        EXPECT_EQ(run.random.draw(), singles.draw());
    }
}

TEST_F(BatchOutputTest, CorrectionsRunOncePerCommand) {
    GenerationRequest request = batchRequest(100);
    // Both values lie outside the accepted range: 150 is held at 99 and 0 is raised to 1, so each
    // field needs one correction.
    request.lengthValues = {150, 0};
    const auto clamped = test::runCommand(request, 5);
    // Two texts, one for each length field. Correcting on every pass would give 200.
    EXPECT_EQ(clamped.host.fieldTexts.size(), 2u);
    EXPECT_TRUE(clamped.host.notices.empty());

    request.formEnabled = true;
    // One fixed character and two wildcards make a form of length 3, which disagrees with the
    // lengths above and so calls for one notice.
    request.formPattern = u"Z**";
    const auto formed = test::runCommand(request, 5);
    EXPECT_EQ(test::kindsOf(formed.host.notices),
              std::vector<OutcomeKind>{OutcomeKind::FormLengthCorrected});
    EXPECT_EQ(formed.host.fieldTexts.size(), 2u);  // "3" twice; the clamp keeps them
    const std::optional<std::string> file = readFile(kOutputFileName);
    ASSERT_TRUE(file.has_value());
    const std::vector<std::string> lines = splitLines(*file);
    ASSERT_EQ(lines.size(), 100u);
    for (const std::string& line : lines) {
        // Lines are decoded before counting because a hiragana takes two bytes: a three-character
        // line here can be 3 to 5 bytes long.
        const std::optional<std::u16string> units = fromCp932(line);
        ASSERT_TRUE(units.has_value());
        EXPECT_EQ(units->size(), 3u);
        EXPECT_EQ(units->front(), u'Z');
    }
}

TEST_F(BatchOutputTest, ExactBytesOfALine) {
    GenerationRequest request = wideRequest();
    request.method = Method::Rearrange;
    check(request, {"Free"});
    request.freeText = u"aあ";
    request.batchEnabled = true;
    request.batchCount = 2;
    const auto run = test::runCommand(request, 1);
    const std::optional<std::string> file = readFile(kOutputFileName);
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->size(), 10u);  // 3 bytes and CR LF, twice
    for (const std::string& line : splitLines(*file)) {
        // The second literal is split because a hex escape takes in every hex digit that follows;
        // written together, the final a would become part of the escape. Only two orders are
        // allowed, as the two bytes of the hiragana must stay together on this path.
        EXPECT_TRUE(line == "a\x82\xA0" || line ==
                                               "\x82\xA0"
                                               "a")
            << line;
    }
}

TEST_F(BatchOutputTest, FirstPasswordReplacesTheFileAndTheRestAppend) {
    // Each file is followed by a shorter one, so bytes left over from a predecessor would show.
    // The last batch has at most 5 * (20 * 2 + 2) = 210 bytes, against 5,002 here.
    writeFile(kOutputFileName, std::string(5000, 'x') + "\r\n");
    test::runCommand(batchRequest(100), 1);
    test::runCommand(batchRequest(5), 2);
    const std::optional<std::string> file = readFile(kOutputFileName);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(splitLines(*file), singleLines(batchRequest(5), 2, 5));
}

TEST_F(BatchOutputTest, NoPassesKeepTheFileAndStillHandItOver) {
    // The negative counts matter as well as zero: read as unsigned 32-bit, -1 would mean
    // 4,294,967,295 passes.
    for (const std::int32_t count : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(count);
        // Removing a name that does not exist is no error, so this also works in the first round;
        // later rounds clear the file left by the round before.
        std::filesystem::remove(kOutputFileName);
        const auto missing = test::runCommand(batchRequest(count), 4);
        EXPECT_EQ(missing.output.opens(), 1);
        // The output is opened even though there is no file, and the recorder notes its absence as
        // nullopt.
        EXPECT_EQ(missing.output.filesAtOpen[0], std::nullopt);
        EXPECT_FALSE(std::filesystem::exists(kOutputFileName));

        writeFile(kOutputFileName, "old\r\n");
        const auto existing = test::runCommand(batchRequest(count), 4);
        EXPECT_EQ(existing.host.calls, 0);
        EXPECT_EQ(existing.ending, std::nullopt);
        EXPECT_EQ(existing.output.opens(), 1);
        EXPECT_EQ(readFile(kOutputFileName), "old\r\n");
        EXPECT_EQ(test::drawsSinceSeed(4, existing.random), 0u);
    }
}

TEST_F(BatchOutputTest, UnwritableFileStopsTheBatchWithAWarning) {
    // A directory under the output's name cannot be replaced by a file, which makes the batch fail
    // without touching permissions.
    std::filesystem::create_directory(kOutputFileName);
    GenerationRequest request = batchRequest(50);
    request.formEnabled = true;
    // Five wildcards disagree with the lengths 4 and 20, so a correction notice is due before the
    // write fails.
    request.formPattern = u"*****";
    auto run = test::runCommand(request, 12);
    // The form correction ran before the first password, as in any batch.
    EXPECT_EQ(test::kindsOf(run.host.notices),
              std::vector<OutcomeKind>{OutcomeKind::FormLengthCorrected});
    EXPECT_EQ(test::kindOf(run.ending), OutcomeKind::OutputNotWritten);
    EXPECT_TRUE(run.host.passwords.empty());
    EXPECT_EQ(run.output.opens(), 0);
    // Only the first pass was made: its draws are taken.
    GenerationRequest single = request;
    single.batchEnabled = false;
    MT19937 one(12);
    test::generateOne(single, one);
    EXPECT_EQ(run.random.draw(), one.draw());
}

TEST_F(BatchOutputTest, UnconvertibleUnitsBecomeQuestionMarks) {
    GenerationRequest request = wideRequest();
    check(request, {"HalNum"});
    request.formEnabled = true;
    request.formPattern = u"\u20AC*\xD800\u00A5";
    request.lengthValues = {4, 4};
    request.batchEnabled = true;
    request.batchCount = 3;
    const auto run = test::runCommand(request, 3);
    const std::optional<std::string> file = readFile(kOutputFileName);
    ASSERT_TRUE(file.has_value());
    const std::vector<std::string> lines = splitLines(*file);
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) {
        ASSERT_EQ(line.size(), 4u);
        EXPECT_EQ(line[0], '?');
        EXPECT_TRUE(line[1] >= '0' && line[1] <= '9');
        EXPECT_EQ(line.substr(2), "??");
    }
}

TEST_F(BatchOutputTest, EmptyPasswordsStillGiveLines) {
    GenerationRequest request = wideRequest();
    request.method = Method::Rearrange;
    request.batchEnabled = true;
    request.batchCount = 3;
    const auto run = test::runCommand(request, 3);
    // Six bytes: each of the three passes writes its CR LF, so an empty password counts as a line
    // and not as a failure.
    EXPECT_EQ(readFile(kOutputFileName), "\r\n\r\n\r\n");
}

TEST_F(BatchOutputTest, LargeBatchesStreamThroughTheBuffer) {
    // Lines of up to 630 bytes cross the buffer's end at every possible offset.
    GenerationRequest request = wideRequest();
    for (std::size_t order = 0; order < kFixedClassCount; ++order) {
        request.checkedClasses[order] = true;
    }
    request.method = Method::Rearrange;
    request.batchEnabled = true;
    request.batchCount = 400;
    const auto run = test::runCommand(request, 21);
    const std::optional<std::string> file = readFile(kOutputFileName);
    ASSERT_TRUE(file.has_value());
    // Guards the test's own premise: with a smaller file the lines would not cross the buffer's
    // end several times.
    EXPECT_GT(file->size(), 3 * kOutputBufferSize);
    EXPECT_EQ(splitLines(*file), singleLines(request, 21, 400));
}

std::size_t entryCount() {
    // Counts files and directories alike in the current directory, without descending. The empty
    // braces stand for the end iterator. A result of 1 means that no temporary file lies beside
    // the output.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("."), {}));
}

TEST_F(BatchOutputTest, TheFileIsReplacedOnlyWhenComplete) {
    writeFile(kOutputFileName, "kept\r\n");
    {
        OutputFile file;
        // The char16_t form converts to code page 932, while the char form below takes bytes that
        // are already encoded.
        EXPECT_TRUE(writePasswordLine<char16_t>(file, u"ab"));
        EXPECT_TRUE(writePasswordLine<char>(file, "\x82\xA0"));
        // Two lines have been accepted, yet the old content is still in place: only
        // closeOutputFile makes the new file visible.
        EXPECT_EQ(readFile(kOutputFileName), "kept\r\n");
        EXPECT_TRUE(closeOutputFile(file));
    }
    EXPECT_EQ(readFile(kOutputFileName), "ab\r\n\x82\xA0\r\n");
    EXPECT_EQ(entryCount(), 1u);
    {
        OutputFile file;
        EXPECT_TRUE(writePasswordLine<char16_t>(file, u"ｱ"));
        // Neither closed nor abandoned: its owner drops the lines.
    }
    {
        OutputFile file;
        EXPECT_TRUE(writePasswordLine<char16_t>(file, u"ｲ"));
        abandonOutputFile(file);
        // Once abandoned, the file refuses further lines and cannot be closed into place, so a
        // late call cannot bring back a dropped batch.
        EXPECT_FALSE(writePasswordLine<char16_t>(file, u"ｳ"));
        EXPECT_FALSE(closeOutputFile(file));
    }
    EXPECT_EQ(readFile(kOutputFileName), "ab\r\n\x82\xA0\r\n");
    EXPECT_EQ(entryCount(), 1u);
}

TEST_F(BatchOutputTest, TheCallerLearnsWhyTheFileWasNotWritten) {
    std::filesystem::create_directory(kOutputFileName);
    test::RecordingHost<char16_t> host;
    test::RecordingOutput output;
    MT19937 random(3);
    const std::optional<Outcome> ending = generate(batchRequest(5), random, host, output);
    // Has to be an ASSERT: the next line dereferences ending, which must not be empty there.
    ASSERT_EQ(test::kindOf(ending), OutcomeKind::OutputNotWritten);
    // The directory is reported as a cause of its own, with 0 in place of a system error number.
    EXPECT_EQ(ending->writeFailure, (WriteFailure{WriteFault::Directory, 0}));
    EXPECT_EQ(host.calls, 0);
    EXPECT_EQ(output.opens(), 0);
}

#if !defined(_WIN32)
// A file-size limit stands in for a full disk: writes beyond it fail (EFBIG) as they would with
// no space left.
TEST_F(BatchOutputTest, AWriteThatFailsLeavesTheOldFileAndNoTemporaryFile) {
    writeFile(kOutputFileName, "old\r\n");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    small.rlim_cur = 3 * kOutputBufferSize;
    // Must come before the limit is lowered: by default SIGXFSZ ends the process, and only when it
    // is ignored does the write return EFBIG.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    test::RecordingHost<char16_t> host;
    test::RecordingOutput output;
    MT19937 random(5);
    const std::optional<Outcome> ending =
        generate(batchRequest(20'000), random, host, output);  // about 300 KB
    // Limit and handler are restored before the first check on the result, since a failing ASSERT
    // returns at once and would leave both in force for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_EQ(test::kindOf(ending), OutcomeKind::OutputNotWritten);
    EXPECT_EQ(ending->writeFailure, (WriteFailure{WriteFault::System, EFBIG}));
    EXPECT_EQ(output.opens(), 0);
    EXPECT_EQ(readFile(kOutputFileName), "old\r\n");
    EXPECT_EQ(entryCount(), 1u);
}
#endif

TEST_F(BatchOutputTest, ABatchGoesToTheCallersPath) {
    std::filesystem::create_directory("out");
    const std::filesystem::path target = std::filesystem::path("out") / "batch.txt";
    test::RecordingHost<char16_t> host;
    test::RecordingOutput output(target);
    MT19937 random(8);
    EXPECT_EQ(generate(batchRequest(4), random, host, output), std::nullopt);
    EXPECT_EQ(output.opens(), 1);
    const std::optional<std::string> file = readFile(target);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(splitLines(*file), singleLines(batchRequest(4), 8, 4));
    EXPECT_FALSE(std::filesystem::exists(kOutputFileName));
    // The listing must hold the target alone, so a temporary file left beside it would fail the
    // comparison.
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator("out"), {}),
              std::vector<std::filesystem::path>{target});
}

}  // namespace
}  // namespace zelmar
