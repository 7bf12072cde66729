#include "progress_window.h"

#include <commctrl.h>
#include <process.h>

#include <cstdint>
#include <cwchar>

#include "batch_thread.h"

namespace zelmar {
namespace {

constexpr wchar_t kTitle[] = L"Zelmarquintos";
constexpr wchar_t kCancelText[] = L"キャンセル";
// The bar's range is 16 bits wide; a thousand steps are finer than its pixels.
constexpr int kBarSteps = 1000;

struct ProgressText {
    wchar_t text[32];
};

ProgressText progressText(const BatchJob& job) {
    ProgressText out;
    std::swprintf(out.text, sizeof out.text / sizeof out.text[0], L"%d / %d",
                  static_cast<int>(job.written()), static_cast<int>(job.total()));
    return out;
}

// From the task dialog's timer, five times a second: the window's only updates.
void showProgress(HWND window, const BatchJob& job) {
    const ProgressText text = progressText(job);
    SendMessageW(window, TDM_SET_ELEMENT_TEXT, TDE_CONTENT, reinterpret_cast<LPARAM>(text.text));
    const std::int64_t step = std::int64_t{job.written()} * kBarSteps / job.total();
    SendMessageW(window, TDM_SET_PROGRESS_BAR_POS, static_cast<WPARAM>(step), 0);
}

HRESULT CALLBACK progressCallback(HWND window, UINT notification, WPARAM, LPARAM, LONG_PTR data) {
    BatchThread& batch = *reinterpret_cast<BatchThread*>(data);
    switch (notification) {
        case TDN_CREATED:
            SendMessageW(window, TDM_SET_PROGRESS_BAR_RANGE, 0, MAKELPARAM(0, kBarSteps));
            showProgress(window, batch.job());
            // Either this sees the end, or the main window's thread sees the window.
            batch.progressWindow = window;
            if (batch.ended()) {
                closeProgressWindow(batch);
            }
            return S_OK;
        case TDN_TIMER:
            showProgress(window, batch.job());
            return S_OK;
        case TDN_BUTTON_CLICKED:
            // The one button, Esc and the close box all come as IDCANCEL. The window stays until
            // the worker has ended, so that nothing reaches the main window before; the owner
            // that it found disabled is enabled as it closes, to be the active window again.
            if (!batch.ended()) {
                batch.requestStop();
                return S_FALSE;
            }
            EnableWindow(batch.owner(), TRUE);
            return S_OK;
        case TDN_DESTROYED:
            batch.progressWindow = nullptr;
            return S_OK;
        default:
            return S_OK;
    }
}

unsigned __stdcall progressThread(void* data) {
    BatchThread& batch = *static_cast<BatchThread*>(data);
    TASKDIALOG_BUTTON cancel{IDCANCEL, kCancelText};
    const ProgressText first = progressText(batch.job());
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = batch.owner();
    config.dwFlags = TDF_SHOW_PROGRESS_BAR | TDF_CALLBACK_TIMER | TDF_ALLOW_DIALOG_CANCELLATION |
                     TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = kTitle;
    config.pszContent = first.text;
    config.cButtons = 1;
    config.pButtons = &cancel;
    config.nDefaultButton = IDCANCEL;
    config.pfCallback = progressCallback;
    config.lpCallbackData = reinterpret_cast<LONG_PTR>(&batch);
    TaskDialogIndirect(&config, nullptr, nullptr, nullptr);
    return 0;
}

}  // namespace

HANDLE openProgressWindow(BatchThread& batch) {
    return reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, progressThread, &batch, 0, nullptr));
}

void closeProgressWindow(const BatchThread& batch) {
    if (const HWND window = batch.progressWindow) {
        PostMessageW(window, TDM_CLICK_BUTTON, IDCANCEL, 0);
    }
}

}  // namespace zelmar
