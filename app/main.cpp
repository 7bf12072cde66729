// Zelmarquintos: the main window is the whole program.
#include <windows.h>

#include <objbase.h>

#include "main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // The shell's hand-over of a finished batch may run shell extensions, which need COM in an
    // apartment on this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const bool shown = zelmar::runMainWindow(instance);
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return shown ? 0 : 1;
}
