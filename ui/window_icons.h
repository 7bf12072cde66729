// The main window's own icons (caption, task bar, Alt+Tab), sized for the window's DPI.
#pragma once

#include <windows.h>

namespace zelmar {

// Gives the window its big and small icons from IDI_PROGRAM at the system's icon sizes for dpi
// (0: the window's current DPI) and destroys the icons that they replace.
void setWindowIcons(HWND window, HINSTANCE instance, UINT dpi = 0);

// Takes the icons off the window and destroys them; for WM_DESTROY.
void destroyWindowIcons(HWND window);

}  // namespace zelmar
