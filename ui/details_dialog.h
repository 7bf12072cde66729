// The details dialog (dialog 103): form switch and pattern, batch switch, and the way into the two
// editors. Shown with runOptionDialog, owned by its opener, over the main window's settings store.
#pragma once

#include "option_dialog.h"

namespace zelmar {

extern const OptionDialog kDetailsDialog;

}  // namespace zelmar
