// The benchmark's batch from the window under Wine: 1,000,000 passwords of 16 characters
// (HalEngSma, HalEngBig, HalNum, frequencies 3) from the shipped program (the system's generator)
// and from the test build's MT19937, each timed by the program's own title (the generate command
// from its start to the shell's hand-over). Run by scripts/bench.sh; not a test of ctest.
// Prints one line per run: "window-batch <source> <milliseconds>".
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "dialog_checks.h"
#include "driver.h"
#include "resource_ids.h"

namespace zelmar::test {
namespace {

constexpr std::string_view kBatchSettings =
    "[Setting]\r\nHalEngSma=1\r\nHalEngBig=1\r\nHalNum=1\r\nNumber1=16\r\nNumber2=16\r\n"
    "Plural=1\r\nN=1000000\r\n";

void timeBatch(const char* name, std::string_view testSource) {
    const auto dir = driver::freshWorkDir();
    driver::Program program =
        driver::launch(dir, {.settings = kBatchSettings, .testSource = testSource});
    ASSERT_TRUE(program);
    driver::clickPosted(program.window, IDC_GENERATE);
    static const std::regex kTimed("Zelmarquintos ([0-9]+)ms");
    std::smatch match;
    std::string title;
    // The caption is read without a message: the window answers none while the batch runs.
    ASSERT_TRUE(driver::waitUntil(
        [&] {
            wchar_t caption[64] = {};
            GetWindowTextW(program.window, caption, 64);
            title = driver::toUtf8(std::u16string(reinterpret_cast<const char16_t*>(caption)));
            return std::regex_match(title, match, kTimed);
        },
        "the timed title", std::chrono::minutes(2)));
    EXPECT_TRUE(driver::handledWithoutOwnedDialog(program.window));  // no warning
    const std::optional<std::string> file = driver::readFile(dir / driver::kOutputFile);
    EXPECT_EQ(file ? file->size() : 0u, 18'000'000u);
    std::printf("window-batch %s %s\n", name, match[1].str().c_str());
    std::fflush(stdout);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

TEST(WindowBatch, SystemSource) {
    timeBatch("system", {});
}

TEST(WindowBatch, MT19937Source) {
    timeBatch("mt19937", "mt19937:20260101");
}

}  // namespace
}  // namespace zelmar::test
