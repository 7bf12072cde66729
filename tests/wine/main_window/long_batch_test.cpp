// Long batches: the main window keeps answering while a batch runs behind the progress window,
// the file is still the engine's own, and a batch stopped by the user, a close or the session's
// end leaves no trace.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <type_traits>

#include "batch_watch.h"
#include "engine_run.h"

namespace zelmar::test {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr char kOldOutput[] = "the last batch\r\n";

// The previous output file byte for byte, no temporary file beside it, nothing for the shell
// and, while the window is still there, no message.
void expectNoTrace(const fs::path& dir, HWND mainWindow) {
    EXPECT_EQ(driver::readFile(dir / driver::kOutputFile), kOldOutput);
    EXPECT_FALSE(fs::exists(dir / driver::kTemporaryOutputFile));
    EXPECT_TRUE(driver::readShellOpens(dir).empty());
    if (mainWindow != nullptr) {
        EXPECT_TRUE(driver::handledWithoutOwnedDialog(mainWindow));
    }
}

bool sameFiles(const fs::path& a, const fs::path& b) {
    std::ifstream left(a, std::ios::binary);
    std::ifstream right(b, std::ios::binary);
    std::vector<char> leftPart(1 << 20);
    std::vector<char> rightPart(1 << 20);
    while (left && right) {
        left.read(leftPart.data(), static_cast<std::streamsize>(leftPart.size()));
        right.read(rightPart.data(), static_cast<std::streamsize>(rightPart.size()));
        if (left.gcount() != right.gcount() ||
            !std::equal(leftPart.begin(), leftPart.begin() + left.gcount(), rightPart.begin())) {
            return false;
        }
    }
    return left.eof() && right.eof();
}

// A million passwords of 99 characters (200 MB on the wide-text path), full-width ones; on the
// byte-text path, which picks bytes, from a class of full-width characters that the settings file
// gives, whose bytes the wide-text path would never split. A few seconds under Wine.
constexpr char kFullWidthSymbols[] = "あいうえおかきくけこさしすせそたちつてとなにぬね";
struct WholeBatchCase {
    const char* name;
    driver::Family family;
    std::string settings;
};

class LongBatchFile : public driver::ProgramTest,
                      public testing::WithParamInterface<WholeBatchCase> {
protected:
    void TearDown() override {
        std::error_code ignored;  // hundreds of megabytes, which the next run writes again
        fs::remove(dir / driver::kOutputFile, ignored);
        fs::remove(dir / "expected.txt", ignored);
    }
};

template <class Unit>
bool engineWrites(const fs::path& file, std::initializer_list<std::string_view> classes) {
    BasicGenerationRequest<Unit> request = requestOf<Unit>(classes, 99, 99);
    if constexpr (std::is_same_v<Unit, char>) {
        request.classCharacters[classIndexOfKey("HalSig")] =
            driver::toCp932(driver::fromUtf8(kFullWidthSymbols));
    }
    request.batchEnabled = true;
    request.batchCount = 1'000'000;
    EngineRun<Unit> run(file);
    MT19937 random(20260102);
    return !generate(request, random, run, run) && run.otherEvents == 0;
}

TEST_P(LongBatchFile, TheWindowAnswersThroughoutAndTheFileIsTheEngines) {
    ASSERT_TRUE(start({.family = GetParam().family,
                       .settings = GetParam().settings,
                       .testSource = "mt19937:20260102"}));
    driver::clickPosted(program.window, IDC_GENERATE);
    const BatchWatch watch = watchBatch(program.window);
    ASSERT_TRUE(watch.ended);
    EXPECT_TRUE(isTimedTitle(watch.title));
    EXPECT_LT(watch.slowestAnswer, kAnswerBound) << "over " << watch.probes << " probes";
    std::printf("The slowest of %d answers took %lld ms.\n", watch.probes,
                static_cast<long long>(watch.slowestAnswer.count()));
    // The progress window showed how far the batch was, further each time.
    ASSERT_FALSE(watch.progressTexts.empty());
    std::vector<long long> counts;
    for (const std::u16string& text : watch.progressTexts) {
        const std::optional<ProgressReading> reading = readProgress(text);
        ASSERT_TRUE(reading) << driver::toUtf8(text);
        EXPECT_EQ(reading->total, "1,000,000");
        counts.push_back(withoutCommas(reading->written));
        // The share in tenths of a percent, cut: a million passes make a thousand passes a tenth.
        EXPECT_EQ(reading->share, std::to_string(counts.back() / 10000) + "." +
                                      std::to_string(counts.back() / 1000 % 10));
    }
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(driver::waitForShellOpens(dir).size(), 1u);
    EXPECT_TRUE(driver::isEnabled(program.window));
    EXPECT_EQ(driver::closeAndWait(program), 0u);

    const bool wide = GetParam().family == driver::Family::NT;
    ASSERT_TRUE(wide ? engineWrites<char16_t>(dir / "expected.txt", {"AllKana", "AllHira"})
                     : engineWrites<char>(dir / "expected.txt", {"HalSig", "HalKana"}));
    EXPECT_EQ(fs::file_size(dir / driver::kOutputFile), fs::file_size(dir / "expected.txt"));
    EXPECT_TRUE(sameFiles(dir / driver::kOutputFile, dir / "expected.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    , LongBatchFile,
    testing::Values(
        WholeBatchCase{"FullWidth", driver::Family::NT,
                       "[Setting]\r\nPlural=1\r\nN=1000000\r\nAllKana=1\r\nAllHira=1\r\n"
                       "Number1=99\r\nNumber2=99\r\n"},
        WholeBatchCase{
            "Win98", driver::Family::Win98,
            std::string("[Setting]\r\nPlural=1\r\nN=1000000\r\nHalSig=1\r\nHalKana=1\r\n"
                        "Number1=99\r\nNumber2=99\r\nWarning=1\r\n[Character]\r\nHalSig=") +
                kFullWidthSymbols + "\r\n"}),
    [](const testing::TestParamInfo<WholeBatchCase>& tested) { return tested.param.name; });

// Every key that closing writes, in the order it writes them, so that a close leaves the file as
// it was but for what the user changed; and a batch of 8-digit passwords that would run for
// minutes and writes a few megabytes until the progress window shows.
constexpr char kEndlessBatch[] =
    "[Setting]\r\nNumber1=8\r\nNumber2=8\r\nMethod=1\r\n"
    "AllEngSma=0\r\nAllEngBig=0\r\nAllNum=0\r\nAllSig=0\r\nAllKana=0\r\nAllHira=0\r\n"
    "HalEngSma=0\r\nHalEngBig=0\r\nHalNum=1\r\nHalSig=0\r\nHalKana=0\r\nFree=0\r\n"
    "Rule=0\r\nWarning=1\r\nPlural=1\r\nN=2147483647\r\n[Character]\r\nFree=\r\n";
constexpr char kEndlessBatchClosed[] =
    "[Setting]\r\nNumber1=8\r\nNumber2=8\r\nMethod=1\r\n"
    "AllEngSma=0\r\nAllEngBig=0\r\nAllNum=0\r\nAllSig=0\r\nAllKana=0\r\nAllHira=0\r\n"
    "HalEngSma=0\r\nHalEngBig=0\r\nHalNum=1\r\nHalSig=0\r\nHalKana=0\r\nFree=0\r\n"
    "Rule=0\r\nWarning=1\r\nPlural=1\r\nN=2147483647\r\n[Character]\r\nFree=かな\r\n";

// How long a stopped batch may take to end, from the request until its temporary file is gone.
// The program's aim is 200 ms: the batch stops at its next password, microseconds away, and
// deletes the file in some milliseconds (at most 120 ms seen here with every core busy). The
// bound leaves room for a machine whose cores are all busy with other tests; a batch that does
// not stop runs for minutes.
constexpr std::chrono::milliseconds kStopBound{1000};

enum class StopBy { Button, Escape, CloseBox };

struct StopCase {
    const char* name;
    driver::Family family;
    StopBy by;
};

class LongBatchStop : public driver::ProgramTest, public testing::WithParamInterface<StopCase> {};

TEST_P(LongBatchStop, EndsAtOnceLeavingTheOldFile) {
    ASSERT_TRUE(driver::writeFile(dir / driver::kOutputFile, kOldOutput));
    ASSERT_TRUE(start({.family = GetParam().family, .settings = kEndlessBatch}));
    ASSERT_TRUE(startLargeBatch(program.window));
    const HWND progress = waitForProgressWindow(program.window);
    ASSERT_TRUE(progress);
    EXPECT_EQ(driver::text(progress), u"Zelmarquintos");
    EXPECT_EQ(driver::text(progress, IDCANCEL), u"キャンセル");
    EXPECT_FALSE(driver::isEnabled(program.window));
    ASSERT_TRUE(fs::exists(dir / driver::kTemporaryOutputFile));
    // Some seconds on, the rate so far tells the time left.
    std::u16string shown;
    std::optional<ProgressReading> estimated;
    ASSERT_TRUE(driver::waitUntil(
        [&] {
            shown = progressTextOf(progress);
            estimated = readProgress(shown);
            return estimated && !estimated->timeLeft.empty();
        },
        "an estimate of the time left", std::chrono::seconds{20}));
    std::printf("The progress window read \"%s\".\n", driver::toUtf8(shown).c_str());
    EXPECT_EQ(estimated->total, "2,147,483,647");
    EXPECT_GT(withoutCommas(estimated->written), 0);
    const auto asked = Clock::now();
    switch (GetParam().by) {
        case StopBy::Button:
            driver::clickPosted(progress, IDCANCEL);
            break;
        case StopBy::Escape:
            driver::pressEscape(progress, IDCANCEL);
            break;
        case StopBy::CloseBox:
            driver::closeWindow(progress);
            break;
    }
    ASSERT_TRUE(driver::waitUntil([&] { return !fs::exists(dir / driver::kTemporaryOutputFile); },
                                  "the temporary file to go", kStopBound));
    std::printf(
        "The batch ended %lld ms after it was asked to stop.\n",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count()));
    ASSERT_TRUE(driver::waitUntil([&] { return textIfAny(program.window) == kStoppedTitle; },
                                  "the title of a stopped batch"));
    EXPECT_FALSE(IsWindow(progress));
    EXPECT_TRUE(driver::isEnabled(program.window));
    expectNoTrace(dir, program.window);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    , LongBatchStop,
    testing::Values(StopCase{"Button", driver::Family::NT, StopBy::Button},
                    StopCase{"Escape", driver::Family::NT, StopBy::Escape},
                    StopCase{"CloseBox", driver::Family::NT, StopBy::CloseBox},
                    StopCase{"ButtonWin98", driver::Family::Win98, StopBy::Button}),
    [](const testing::TestParamInfo<StopCase>& tested) { return tested.param.name; });

// Closing during a batch, before its progress window shows or behind it: the batch stops and the
// window closes as closing does.
struct CloseCase {
    const char* name;
    bool behindProgressWindow;
    bool sessionEnd;  // WM_ENDSESSION instead of the close box
};

class LongBatchClose : public driver::ProgramTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(LongBatchClose, StopsTheBatchAndSavesOnce) {
    ASSERT_TRUE(driver::writeFile(dir / driver::kOutputFile, kOldOutput));
    ASSERT_TRUE(start({.settings = kEndlessBatch}));
    driver::setText(program.window, IDC_FREE_TEXT, u"かな");
    ASSERT_TRUE(startLargeBatch(program.window));
    if (GetParam().behindProgressWindow) {
        ASSERT_TRUE(waitForProgressWindow(program.window));
    } else {
        ASSERT_TRUE(driver::fence(program.window));  // the click has started the batch
        EXPECT_FALSE(driver::isEnabled(program.window));
    }
    if (!GetParam().sessionEnd) {
        driver::closeWindow(program.window);
        EXPECT_EQ(driver::waitForExit(program), 0u);
        EXPECT_EQ(driver::readSettings(dir), kEndlessBatchClosed);
        expectNoTrace(dir, nullptr);
        return;
    }
    // The session ends once the program has answered: the batch has stopped by then.
    ASSERT_TRUE(driver::send(program.window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF));
    EXPECT_EQ(driver::readSettings(dir), kEndlessBatchClosed);
    EXPECT_EQ(driver::readFile(dir / driver::kOutputFile), kOldOutput);
    EXPECT_FALSE(fs::exists(dir / driver::kTemporaryOutputFile));
    // Once: a close after the session's end writes nothing.
    ASSERT_TRUE(fs::remove(dir / driver::kSettingsFile));
    ASSERT_TRUE(driver::waitUntil([&] { return textIfAny(program.window) == kStoppedTitle; },
                                  "the title of a stopped batch"));
    expectNoTrace(dir, program.window);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    EXPECT_FALSE(driver::readSettingsBytes(dir));
}

INSTANTIATE_TEST_SUITE_P(
    , LongBatchClose,
    testing::Values(CloseCase{"CloseBoxAtOnce", false, false},
                    CloseCase{"CloseBoxBehindTheProgressWindow", true, false},
                    CloseCase{"SessionEndAtOnce", false, true},
                    CloseCase{"SessionEndBehindTheProgressWindow", true, true}),
    [](const testing::TestParamInfo<CloseCase>& tested) { return tested.param.name; });

// A WM_QUIT for the window's thread during a batch, before its progress window shows or behind
// it: no loop inside the command keeps it, so the batch stops and the program ends.
class LongBatchQuit : public driver::ProgramTest, public testing::WithParamInterface<bool> {};

TEST_P(LongBatchQuit, StopsTheBatchAndEndsTheProgram) {
    ASSERT_TRUE(driver::writeFile(dir / driver::kOutputFile, kOldOutput));
    ASSERT_TRUE(start({.settings = kEndlessBatch}));
    ASSERT_TRUE(startLargeBatch(program.window));
    if (GetParam()) {
        ASSERT_TRUE(waitForProgressWindow(program.window));
    } else {
        ASSERT_TRUE(driver::fence(program.window));  // the click has started the batch
        EXPECT_FALSE(driver::isEnabled(program.window));
    }
    ASSERT_TRUE(
        PostThreadMessageW(GetWindowThreadProcessId(program.window, nullptr), WM_QUIT, 0, 0));
    EXPECT_EQ(driver::waitForExit(program), 0u);
    expectNoTrace(dir, nullptr);
}

INSTANTIATE_TEST_SUITE_P(, LongBatchQuit, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& tested) {
                             return tested.param ? "BehindTheProgressWindow" : "AtOnce";
                         });

using LongBatch = driver::ProgramTest;

// A close while the form's confirmation shows, before the batch has begun: the batch that the
// command then comes to stops before its first pass, and the window closes.
TEST_F(LongBatch, AClosedWindowRunsNoBatchAfterTheFormsConfirmation) {
    ASSERT_TRUE(driver::writeFile(dir / driver::kOutputFile, kOldOutput));
    std::string settings = kEndlessBatch;
    settings.insert(settings.find("[Character]"), "Form=1\r\n");
    ASSERT_TRUE(start({.settings = settings + "Form=**\r\n"}));
    ASSERT_TRUE(startLargeBatch(program.window));
    const HWND box = driver::waitForOwnedDialog(program.window);
    ASSERT_NE(box, nullptr);
    driver::closeWindow(program.window);
    ASSERT_TRUE(driver::fence(program.window));  // the close has reached the window
    ASSERT_TRUE(driver::answer(box, IDOK));
    EXPECT_EQ(driver::waitForExit(program), 0u);
    expectNoTrace(dir, nullptr);
}

// A file that another program holds cannot be replaced, which the batch finds out at its end.
TEST_F(LongBatch, AFailureIsReportedAfterTheProgressWindowHasGone) {
    ASSERT_TRUE(driver::writeFile(dir / driver::kOutputFile, kOldOutput));
    ASSERT_TRUE(start({.settings = "[Setting]\r\nPlural=1\r\nN=5000000\r\nHalNum=1\r\n"}));
    const HANDLE held = CreateFileW((dir / driver::kOutputFile).c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    driver::clickPosted(program.window, IDC_GENERATE);
    const HWND progress = waitForProgressWindow(program.window);
    ASSERT_TRUE(progress);
    HWND box = nullptr;
    ASSERT_TRUE(driver::waitUntil(
        [&] {
            const std::vector<HWND> owned = driver::ownedDialogs(program.window);
            box = owned.empty() || owned.front() == progress ? nullptr : owned.front();
            return box != nullptr;
        },
        "the warning", std::chrono::seconds{50}));
    EXPECT_FALSE(IsWindow(progress));
    expectWarningBox(box, kErrorCaption, kOutputNotWritten);
    ASSERT_TRUE(driver::answer(box, IDOK));
    CloseHandle(held);
    ASSERT_TRUE(driver::waitUntil([&] { return isTimedTitle(textIfAny(program.window)); },
                                  "the timed title"));
    expectNoTrace(dir, program.window);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// A batch that ends within half a second shows nothing new. The program's windows are looked
// for again and again while the command runs (Wine reports no window events to other
// processes); the tests above find the progress window the same way.
TEST_F(LongBatch, AShortOneShowsNoProgressWindow) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nPlural=1\r\nHalNum=1\r\n"}));
    std::atomic<bool> ended{false};
    std::atomic<bool> shown{false};
    std::thread looker([&] {
        while (!ended) {
            shown = shown || progressWindowOf(program.window) != nullptr;
            std::this_thread::yield();
        }
    });
    generate(program.window);
    ended = true;
    looker.join();
    EXPECT_FALSE(shown);
    EXPECT_EQ(driver::waitForShellOpens(dir).size(), 1u);
    EXPECT_TRUE(driver::handledWithoutOwnedDialog(program.window));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test
