// The frequency editor (dialog 105): the twelve class frequencies on trackbars.
// Shown with runOptionDialog, owned by its opener, over the main window's settings store.
#pragma once

#include "option_dialog.h"

namespace zelmar {

extern const OptionDialog kFrequencyEditor;

}  // namespace zelmar
