// A field that takes only what the settings file, in code page 932, can hold.
#pragma once

#include <windows.h>

namespace zelmar {

// A typed character without a code page 932 form is refused, as a digits-only field refuses a
// letter; such characters are dropped from a paste or an input method's result, the rest of
// which is kept. Either way a balloon on the field says why. Fields of a byte-text window hold
// code page 932 already and are left alone.
void keepFieldStorable(HWND field);

}  // namespace zelmar
