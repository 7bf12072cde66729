#include "main_window_host.h"

#include <shellapi.h>

#include "dialog_platform.h"
#include "window_text.h"

namespace zelmar {

template <class Unit>
void WindowHost<Unit>::showWarning(View text, View caption) {
    showWarningBox(mainWindow_, text, caption);
}

template <class Unit>
void WindowHost<Unit>::setLengthFieldText(LengthField field, View text) {
    setWindowText<Unit>(GetDlgItem(mainWindow_, static_cast<int>(field)), text);
}

template <class Unit>
void WindowHost<Unit>::showPassword(View password) {
    setWindowText<Unit>(GetDlgItem(mainWindow_, IDC_OUTPUT), password);
}

template class WindowHost<char16_t>;
template class WindowHost<char>;

void ShellBatchOutput::openOutputFile() {
    ShellExecuteA(mainWindow_, nullptr, kOutputFileName, nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace zelmar
