// Message boxes: what they show, which standard icon, and answering them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zelmar::driver {

inline constexpr int kMessageBoxTextId = 0xFFFF;

enum class BoxIcon { None, Warning, Error, Question, Information, Unknown };

struct MessageBoxInfo {
    std::u16string caption;
    std::u16string text;
    std::vector<int> buttons;  // ids of the visible buttons in id order: IDOK 1, IDYES 6, IDNO 7...
    bool hasIcon = false;      // a visible SS_ICON static holding an icon
};
MessageBoxInfo readMessageBox(HWND box);
// Which standard icon the box shows, told apart by its pixels on screen against the four
// standard icons drawn by this process. Unknown when nothing matches well. Tests share the
// display, so the box is moved to the screen's corner for the capture (one test at a time) and
// then put back where it was.
BoxIcon iconOf(HWND box);
// Presses the button (posted BM_CLICK) and waits for the box to close.
bool answer(HWND box, int buttonId);

}  // namespace zelmar::driver
