// The length spins as the keyboard moves them: the arrow keys by one, Page Up and Page Down by
// ten, within 1 to 99, from the field and from the spin itself.
#include "main_window_checks.h"

namespace zelmar::test {
namespace {

struct KeyStep {
    UINT key;
    const char16_t* shown;
};

using MainWindowKeys = driver::ProgramTest;

TEST_F(MainWindowKeys, LengthSpinsFollowTheArrowAndPageKeys) {
    ASSERT_TRUE(start({.settings = "[Setting]\r\nNumber1=8\r\nNumber2=95\r\n"}));
    const HWND window = program.window;
    const struct {
        int focusId;
        int fieldId;
        std::vector<KeyStep> steps;
    } cases[] = {
        {IDC_LENGTH_FIRST,
         IDC_LENGTH_FIRST,
         {{VK_UP, u"9"}, {VK_PRIOR, u"19"}, {VK_DOWN, u"18"}, {VK_NEXT, u"8"}, {VK_NEXT, u"1"}}},
        {IDC_LENGTH_SECOND_SPIN,
         IDC_LENGTH_SECOND,
         {{VK_PRIOR, u"99"}, {VK_DOWN, u"98"}, {VK_NEXT, u"88"}, {VK_UP, u"89"}}},
    };
    for (const auto& c : cases) {
        const HWND field = driver::control(window, c.fieldId);
        for (const KeyStep& step : c.steps) {
            SCOPED_TRACE("key " + std::to_string(step.key) + " on " + std::to_string(c.focusId));
            driver::pressKey(window, driver::control(window, c.focusId), step.key);
            EXPECT_TRUE(driver::waitForText(field, step.shown));
        }
    }
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test
