// The output field's own behaviour beside the edit control's.
#pragma once

#include <windows.h>

namespace zelmar {

// A double click selects the whole password: the edit control would select only the word under
// the pointer, a part of a password with symbols or kana.
void selectWholeOnDoubleClick(HWND field);

// Empties the field as the window closes. Its text is first written over with as many blanks, which
// the control keeps in the same storage, so that no password stays behind the terminator.
void clearOutputField(HWND field);

}  // namespace zelmar
