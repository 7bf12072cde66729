// The main window (dialog 101) with its about box (dialog 102).
#pragma once

#include <windows.h>

namespace zelmar {

// Shows the main window modally with no owner; returns when it closes. False when it could not
// be created (the user has been told).
bool runMainWindow(HINSTANCE instance);

}  // namespace zelmar
