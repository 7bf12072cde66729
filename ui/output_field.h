// The output field's own behaviour beside the edit control's.
#pragma once

#include <windows.h>

namespace zelmar {

// Shows the password in the dialog font's size in the system's fixed-width Japanese face ("ＭＳ
// ゴシック"), in which I, l and 1, and O and 0, differ more than in the proportional dialog font;
// the field keeps its place and size. Again with the new dialog font when the DPI changes.
// A double click selects the whole password: the edit control would select only the word under
// the pointer, a part of a password with symbols or kana.
void prepareOutputField(HWND field, HFONT dialogFont);

// Empties the field as the window closes. Its text is first written over with as many blanks, which
// the control keeps in the same storage, so that no password stays behind the terminator.
void clearOutputField(HWND field);

}  // namespace zelmar
