/*
 * Gives the engine its way to the main window: WindowHost turns outcomes, lengths and a password
 * into message boxes and field texts in the chosen unit, and ShellBatchOutput runs a batch, then
 * opens its file.
 */
#include "main_window_host.h"

#include <shellapi.h>

#include "dialog_platform.h"
#include "resource_ids.h"
#include "window_messages.h"
#include "window_text.h"

namespace zelmar {

template <class Unit>
void WindowHost<Unit>::notify(const Outcome& notice) {
    showOutcome(notice);
}

template <class Unit>
void WindowHost<Unit>::showOutcome(const Outcome& outcome) {
    const WindowMessage message = windowMessage(outcome.kind);
    showWarningBox(mainWindow_, inUnits<Unit>(message.text), inUnits<Unit>(message.caption));
}

template <class Unit>
void WindowHost<Unit>::setLengthFieldText(LengthField field, View text) {
    const int id = field == LengthField::First ? IDC_LENGTH_FIRST : IDC_LENGTH_SECOND;
    setWindowText<Unit>(GetDlgItem(mainWindow_, id), text);
}

template <class Unit>
void WindowHost<Unit>::showPassword(View password) {
    setWindowText<Unit>(GetDlgItem(mainWindow_, IDC_OUTPUT), password);
}

// The member templates are defined in this source file, so both units are instantiated here for
// other sources to link against.
template class WindowHost<char16_t>;
template class WindowHost<char>;

void ShellBatchOutput::runBatch(BatchJob& job) {
    thread_.run(mainWindow_, job);
    // A stop asked for after the last check still hands the complete file over.
    stopped_ = job.stopRequested();
}

void ShellBatchOutput::openOutputFile() {
    // Clears what runBatch recorded, so a stop that came too late does not count.
    stopped_ = false;
    ShellExecuteW(mainWindow_, nullptr, file().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace zelmar
