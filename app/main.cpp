// Zelmarquintos: the main window is the whole program.
#include <windows.h>

#include "main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    zelmar::runMainWindow(instance);
    return 0;
}
