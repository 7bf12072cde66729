// Batch generation from the main window: the output file's bytes and the hand-over to the shell.
#include <filesystem>
#include <sstream>

#include "engine_run.h"
#include "main_window_checks.h"

namespace zelmar::test {
namespace {

using MainWindowBatch = driver::ProgramTest;

// Cuts the bytes at each CR LF and returns the pieces without it. Bytes after the last CR LF are
// not returned but fail the check: "ab\r\ncd" gives one line, and start stops at 4 while the size
// is 6. Empty input passes with no lines, so a caller has to check the count itself.
std::vector<std::string> crLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    EXPECT_EQ(start, bytes.size()) << "the file does not end with CR LF";
    return lines;
}

TEST_F(MainWindowBatch, WritesOneHundredCodePage932LinesAndAsksTheShellToOpenThem) {
    // There is no N key here, and the file is still expected to have 100 lines.
    ASSERT_TRUE(start({.settings = "[Setting]\r\nPlural=2\r\nHalNum=1\r\n"
                                   "AllHira=1\r\nNumber1=6\r\nNumber2=6\r\n"}));
    const HWND window = program.window;
    // A marker in the output field: the batch must leave the field alone, so the same text is
    // expected afterwards.
    driver::setText(window, IDC_OUTPUT, u"kept");
    generate(window);

    // The shell request is the sign that the batch is over; the file is read only after it.
    const std::vector<driver::ShellOpen> opens = driver::waitForShellOpens(dir);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(std::filesystem::path(opens[0].file).filename(), u"Zelmarquintos.txt");
    EXPECT_EQ(password(window), u"kept");
    EXPECT_TRUE(isTimedTitle(driver::text(window)));

    const std::optional<std::string> file = driver::readFile(dir / driver::kOutputFile);
    ASSERT_TRUE(file);
    const std::vector<std::string> lines = crLfLines(*file);
    ASSERT_EQ(lines.size(), 100u);
    const std::u16string allowed =
        std::u16string(defaultCharacters("HalNum")) + std::u16string(defaultCharacters("AllHira"));
    for (const std::string& line : lines) {
        const std::u16string text = driver::fromCp932(line);
        // Counted after decoding, because the same 6 characters take from 6 to 12 bytes in the
        // file.
        EXPECT_EQ(text.size(), 6u);
        EXPECT_TRUE(onlyFrom(text, allowed));
        EXPECT_EQ(driver::toCp932(text), line);  // hiragana as two bytes, digits as one
    }
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(MainWindowBatch, AnUnwritableOutputFileIsReportedAndNotHandedToTheShell) {
    // A directory under the output file's name cannot be replaced by a file, so the batch fails
    // however the account's rights are set.
    std::filesystem::create_directory(dir / driver::kOutputFile);
    ASSERT_TRUE(start({.settings = "[Setting]\r\nPlural=1\r\nHalNum=1\r\n"}));
    const HWND window = program.window;
    ASSERT_TRUE(generateExpectingWarning(window, kErrorCaption, kOutputNotWritten));
    // Polled, since the command may still be finishing when the warning has been answered. A batch
    // that failed shows its time too.
    ASSERT_TRUE(
        driver::waitUntil([&] { return isTimedTitle(driver::text(window)); }, "the timed title"));
    EXPECT_TRUE(driver::readShellOpens(dir).empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir / driver::kOutputFile));
    EXPECT_FALSE(std::filesystem::exists(dir / driver::kTemporaryOutputFile));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// A file that could pass 1 GiB is asked about first, with its size from the count and the
// longest password: いいえ writes nothing; はい starts the batch.
TEST_F(MainWindowBatch, AsksBeforeAFileThatCouldPassOneGibibyte) {
    // Both lengths are 16, so a line is 16 bytes and CR LF, 18 in all. 2,000,000,000 lines make
    // 36,000,000,000 bytes, shown as 36 GB. 60,000,000 lines make 1,080,000,000, just over 1 GiB
    // (1,073,741,824) and shown as 1.1 GB: the limit is binary, the size shown is decimal.
    const std::string keys = "[Setting]\r\nPlural=1\r\nHalNum=1\r\nNumber1=16\r\nNumber2=16\r\n";
    const struct {
        const char* count;
        const char16_t* question;
        int answer;
    } cases[] = {
        {"2000000000", u"約 36 GB のファイルになります。作成しますか？", IDNO},
        {"60000000", u"約 1.1 GB のファイルになります。作成しますか？", IDYES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ASSERT_TRUE(start({.settings = keys + "N=" + c.count + "\r\n"}));
        const HWND window = program.window;
        // The click must not wait for its command, which cannot end before the question is
        // answered below.
        driver::clickPosted(window, IDC_GENERATE);
        const HWND box = driver::waitForOwnedDialog(window);
        ASSERT_TRUE(box && driver::settle(box));
        const driver::MessageBoxInfo shown = driver::readMessageBox(box);
        EXPECT_EQ(shown.caption, u"確認");
        EXPECT_EQ(shown.text, c.question);
        EXPECT_EQ(shown.buttons, (std::vector<int>{IDYES, IDNO}));
        ASSERT_TRUE(driver::answer(box, c.answer));
        if (c.answer == IDNO) {
            // Once the window answers with no dialog open, the command is over, and a missing
            // temporary file means that none was begun.
            ASSERT_TRUE(driver::handledWithoutOwnedDialog(window));
            EXPECT_FALSE(std::filesystem::exists(dir / driver::kTemporaryOutputFile));
        } else {
            EXPECT_TRUE(driver::waitUntil(
                [&] { return std::filesystem::exists(dir / driver::kTemporaryOutputFile); },
                "the batch to begin its file"));
        }
        EXPECT_EQ(driver::closeAndWait(program), 0u);  // stops the batch
        // Holds for both answers: after IDNO nothing was written, and after IDYES closing came
        // before the batch could replace the output file.
        EXPECT_FALSE(std::filesystem::exists(dir / driver::kOutputFile));
        EXPECT_FALSE(std::filesystem::exists(dir / driver::kTemporaryOutputFile));
        EXPECT_TRUE(driver::readShellOpens(dir).empty());
    }
}

// The file's bytes are the engine's for the same seed: the batch's lines, nothing around them.
TEST_F(MainWindowBatch, TheFileHoldsTheEnginesBytesForTheSameSeed) {
    // An earlier file full of x: any of its bytes left before or after the batch's own would break
    // the comparison below.
    ASSERT_TRUE(driver::writeFile(dir / driver::kOutputFile, std::string(70'000, 'x')));
    ASSERT_TRUE(start({.settings = "[Setting]\r\nPlural=1\r\nN=3000\r\nAllHira=1\r\nHalKana=1\r\n"
                                   "HalSig=1\r\nNumber1=1\r\nNumber2=40\r\n",
                       .testSource = "mt19937:77"}));
    driver::clickPosted(program.window, IDC_GENERATE);
    ASSERT_EQ(driver::waitForShellOpens(dir).size(), 1u);
    EXPECT_EQ(driver::closeAndWait(program), 0u);

    // Repeats the settings given to the program: the same classes, lengths, count and seed. A
    // change to one side needs the same change on the other, or the bytes differ.
    GenerationRequest request = requestOf<char16_t>({"AllHira", "HalKana", "HalSig"}, 1, 40);
    request.batchEnabled = true;
    request.batchCount = 3000;
    EngineRun<char16_t> run(dir / u"expected.txt");
    MT19937 random(77);
    ASSERT_EQ(generate(request, random, run, run), std::nullopt);
    const std::optional<std::string> expected = driver::readFile(dir / u"expected.txt");
    // Two missing files would compare equal as empty optionals, so the expected one must be there
    // first.
    ASSERT_TRUE(expected);
    EXPECT_GT(expected->size(), 64u * 1024u);  // more than one buffer
    EXPECT_EQ(driver::readFile(dir / driver::kOutputFile), expected);
    EXPECT_FALSE(std::filesystem::exists(dir / driver::kTemporaryOutputFile));
}

}  // namespace
}  // namespace zelmar::test
