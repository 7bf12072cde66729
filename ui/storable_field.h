// A field that takes only what a password can hold and the settings file, in code page 932, can
// store: the free field, the character-set editor's fields and the pattern field.
#pragma once

#include <windows.h>

#include <cstddef>

namespace zelmar {

// A typed character without a code page 932 form, or one that cannot be seen or typed (the
// engine's rule, unusable_characters.h), is refused, as a digits-only field refuses a letter;
// such characters are dropped from a paste or an input method's result, the rest of which is
// kept. A field with a limit (in units; 0: none) refuses a typed unit past it, and drops what a
// paste or an input method's result brings past it. Either way a balloon on the field says why.
// Fields of a byte-text window hold code page 932 already and are left to the checks of their
// dialogs, but for the limit, in bytes, which the control keeps itself.
void keepFieldStorable(HWND field, std::size_t limit = 0);

}  // namespace zelmar
