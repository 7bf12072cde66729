// The main window's two length fields with their spin controls, created at run time.
#pragma once

#include <windows.h>

#include <array>

#include "resource_ids.h"

namespace zelmar {

// Enabled and disabled together, in this order, by the method radio buttons.
inline constexpr std::array<int, 4> kLengthControlIds{IDC_LENGTH_FIRST, IDC_LENGTH_FIRST_SPIN,
                                                      IDC_LENGTH_SECOND, IDC_LENGTH_SECOND_SPIN};

// Creates 3100 with spin 2000, then 5100 with spin 4000, inside the 文字数 group box either side
// of the dash; the spin range is 1 to 99.
void createLengthFields(HWND mainWindow, HINSTANCE instance);

void enableLengthFields(HWND mainWindow, bool enable);

}  // namespace zelmar
