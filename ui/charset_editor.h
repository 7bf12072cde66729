// The character-set editor (dialog 104): the characters of the eleven fixed classes.
// Shown with runOptionDialog, owned by its opener, over the main window's settings store.
#pragma once

#include "option_dialog.h"

namespace zelmar {

extern const OptionDialog kCharsetEditor;

}  // namespace zelmar
