// The output field's own behaviour beside the edit control's.
#pragma once

#include <windows.h>

namespace zelmar {

// A double click selects the whole password: the edit control would select only the word under
// the pointer, a part of a password with symbols or kana.
void selectWholeOnDoubleClick(HWND field);

}  // namespace zelmar
