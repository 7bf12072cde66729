// What the window leaves of its passwords in its memory: closing empties the output field before
// anything else, and neither the field's storage nor a copy that the program made keeps a
// password that it showed. The passwords come from the test build's MT19937, so that the test
// never reads them out of the window (a read leaves a copy of its own in the program).
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "engine_run.h"
#include "main_window_checks.h"
#include "process_memory.h"

namespace zelmar::test {
namespace {

// A password as the program may hold it: UTF-16 (the edit control's own text, the wide-text path)
// and, on the byte-text path, its code page 932 bytes.
template <class Unit>
std::size_t occurrencesOf(HANDLE process, const std::basic_string<Unit>& password) {
    if constexpr (std::is_same_v<Unit, char>) {
        return occurrencesInMemory(process, std::string_view(password)) +
               occurrencesInMemory(process, driver::fromCp932(password));
    } else {
        return occurrencesInMemory(process, std::u16string_view(password));
    }
}

class MainWindowSecrets : public driver::ProgramTest {
protected:
    template <class Unit>
    void expectNoPasswordLeftAtTheClose(driver::Family family);
};

template <class Unit>
void MainWindowSecrets::expectNoPasswordLeftAtTheClose(driver::Family family) {
    constexpr std::uint32_t kSeed = 20270102;
    const std::string source = "mt19937:" + std::to_string(kSeed);
    ASSERT_TRUE(start({.family = family,
                       .settings = "[Setting]\r\nHalEngSma=1\r\nHalEngBig=1\r\nHalNum=1\r\n"
                                   "Number1=12\r\nNumber2=30\r\nWarning=1\r\n",
                       .testSource = source}));
    MT19937 random(kSeed);
    EngineRun<Unit> run;
    for (int i = 0; i < 3; ++i) {
        generate(program.window);
        EXPECT_EQ(generate(requestOf<Unit>({"HalEngSma", "HalEngBig", "HalNum"}, 12, 30), random,
                           run, run),
                  std::nullopt);
    }
    ASSERT_EQ(run.passwords.size(), 3u);
    // The field shows the last one: the search finds what is there.
    EXPECT_GE(occurrencesOf(program.process, run.passwords.back()), 1u);

    // The close's report that the settings cannot be saved holds the program inside its close.
    ASSERT_TRUE(std::filesystem::remove(dir / driver::kSettingsFile));
    ASSERT_TRUE(std::filesystem::create_directory(dir / driver::kSettingsFile));
    driver::closeWindow(program.window);
    const HWND box = driver::waitForOwnedDialog(program.window);
    ASSERT_TRUE(box);
    EXPECT_EQ(password(program.window), u"");
    for (const auto& shown : run.passwords) {
        EXPECT_EQ(occurrencesOf(program.process, shown), 0u) << shown.size();
    }
    ASSERT_TRUE(driver::answer(box, IDOK));
    EXPECT_EQ(driver::waitForExit(program), 0u);
}

TEST_F(MainWindowSecrets, ClosingLeavesNoPasswordInMemory) {
    expectNoPasswordLeftAtTheClose<char16_t>(driver::Family::NT);
}

TEST_F(MainWindowSecrets, ClosingLeavesNoPasswordInMemoryOnWin98) {
    expectNoPasswordLeftAtTheClose<char>(driver::Family::Win98);
}

}  // namespace
}  // namespace zelmar::test
