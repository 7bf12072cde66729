#include "progress_window.h"

#include <commctrl.h>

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

ProgressText progressText(std::int32_t written, std::int32_t total) {
    ProgressText out;
    std::swprintf(out.text, sizeof out.text / sizeof out.text[0], L"%d / %d",
                  static_cast<int>(written), static_cast<int>(total));
    return out;
}

// The task dialog's timer calls back five times a second, the only updates it gets.
void showProgress(HWND window, const BatchJob& job) {
    const std::int32_t written = job.written();
    const ProgressText text = progressText(written, job.total());
    SendMessageW(window, TDM_SET_ELEMENT_TEXT, TDE_CONTENT, reinterpret_cast<LPARAM>(text.text));
    const std::int64_t step = std::int64_t{written} * kBarSteps / job.total();
    SendMessageW(window, TDM_SET_PROGRESS_BAR_POS, static_cast<WPARAM>(step), 0);
}

HRESULT CALLBACK progressCallback(HWND window, UINT notification, WPARAM, LPARAM, LONG_PTR data) {
    BatchThread& batch = *reinterpret_cast<BatchThread*>(data);
    switch (notification) {
        case TDN_CREATED:
            batch.progressWindow = window;
            SendMessageW(window, TDM_SET_PROGRESS_BAR_RANGE, 0, MAKELPARAM(0, kBarSteps));
            showProgress(window, batch.job());
            return S_OK;
        case TDN_TIMER:
            showProgress(window, batch.job());
            return S_OK;
        case TDN_BUTTON_CLICKED:
            // The one button, Esc and the close box all come as IDCANCEL. Until the worker has
            // ended the window stays, so that nothing reaches the main window before.
            if (batch.ended()) {
                return S_OK;
            }
            batch.requestStop();
            return S_FALSE;
        case TDN_DESTROYED:
            batch.progressWindow = nullptr;
            return S_OK;
        default:
            return S_OK;
    }
}

}  // namespace

bool showProgressWindow(HWND owner, BatchThread& batch) {
    TASKDIALOG_BUTTON cancel{IDCANCEL, kCancelText};
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.dwFlags = TDF_SHOW_PROGRESS_BAR | TDF_CALLBACK_TIMER | TDF_ALLOW_DIALOG_CANCELLATION |
                     TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = kTitle;
    const ProgressText first = progressText(batch.job().written(), batch.job().total());
    config.pszContent = first.text;
    config.cButtons = 1;
    config.pButtons = &cancel;
    config.nDefaultButton = IDCANCEL;
    config.pfCallback = progressCallback;
    config.lpCallbackData = reinterpret_cast<LONG_PTR>(&batch);
    return SUCCEEDED(TaskDialogIndirect(&config, nullptr, nullptr, nullptr));
}

void closeProgressWindow(const BatchThread& batch) {
    SendMessageW(batch.progressWindow, TDM_CLICK_BUTTON, IDCANCEL, 0);
}

}  // namespace zelmar
