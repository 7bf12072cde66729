#include "progress_window.h"

#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <string>

#include "progress_text.h"

namespace zelmar {
namespace {

constexpr wchar_t kTitle[] = L"Zelmarquintos";
constexpr wchar_t kCancelText[] = L"キャンセル";
// The bar's range is 16 bits wide; a thousand steps are finer than its pixels.
constexpr int kBarSteps = 1000;

}  // namespace

bool ProgressWindow::ended() const {
    return WaitForSingleObject(ended_, 0) == WAIT_OBJECT_0;
}

// From the task dialog's timer, five times a second: the window's only updates.
void ProgressWindow::showProgress() const {
    const auto written = static_cast<std::uint64_t>(job_.written());
    const auto total = static_cast<std::uint64_t>(job_.total());
    const std::optional<std::uint64_t> left =
        secondsLeft(written - watchedFrom_, total - written, GetTickCount() - watchedSince_);
    const std::u16string text = progressText(written, total, left);
    SendMessageW(window_, TDM_SET_ELEMENT_TEXT, TDE_CONTENT,
                 reinterpret_cast<LPARAM>(reinterpret_cast<const wchar_t*>(text.c_str())));
    const auto step = static_cast<std::int64_t>(written * kBarSteps / total);
    SendMessageW(window_, TDM_SET_PROGRESS_BAR_POS, static_cast<WPARAM>(step), 0);
}

void ProgressWindow::closeIfEnded() {
    if (window_ != nullptr && !closing_ && ended()) {
        // Posted: the callbacks that call this are inside the dialog's own handling.
        closing_ = PostMessageW(window_, TDM_CLICK_BUTTON, IDCANCEL, 0) != FALSE;
    }
}

HRESULT CALLBACK ProgressWindow::callback(HWND window, UINT notification, WPARAM, LPARAM,
                                          LONG_PTR self) {
    ProgressWindow& progress = *reinterpret_cast<ProgressWindow*>(self);
    switch (notification) {
        case TDN_CREATED:
            progress.window_ = window;
            progress.watchedSince_ = GetTickCount();
            progress.watchedFrom_ = static_cast<std::uint64_t>(progress.job_.written());
            SendMessageW(window, TDM_SET_PROGRESS_BAR_RANGE, 0, MAKELPARAM(0, kBarSteps));
            progress.showProgress();
            progress.closeIfEnded();  // an end posted while the window was being made
            return S_OK;
        case TDN_TIMER:
            progress.showProgress();
            progress.closeIfEnded();
            return S_OK;
        case TDN_BUTTON_CLICKED:
            // The one button, Esc and the close box all come as IDCANCEL. The owner was disabled
            // before the dialog came, so the dialog need not enable it as it closes: it is
            // enabled here, before the close, to be the active window again.
            if (!progress.ended()) {
                progress.job_.requestStop();
                return S_FALSE;
            }
            EnableWindow(progress.owner_, TRUE);
            return S_OK;
        case TDN_DESTROYED:
            progress.window_ = nullptr;
            return S_OK;
        default:
            return S_OK;
    }
}

void ProgressWindow::show() {
    TASKDIALOG_BUTTON cancel{IDCANCEL, kCancelText};
    const std::u16string first =
        progressText(static_cast<std::uint64_t>(job_.written()),
                     static_cast<std::uint64_t>(job_.total()), std::nullopt);
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner_;
    config.dwFlags = TDF_SHOW_PROGRESS_BAR | TDF_CALLBACK_TIMER | TDF_ALLOW_DIALOG_CANCELLATION |
                     TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = kTitle;
    config.pszContent = reinterpret_cast<const wchar_t*>(first.c_str());
    config.cButtons = 1;
    config.pButtons = &cancel;
    config.nDefaultButton = IDCANCEL;
    config.pfCallback = callback;
    config.lpCallbackData = reinterpret_cast<LONG_PTR>(this);
    TaskDialogIndirect(&config, nullptr, nullptr, nullptr);
    window_ = nullptr;
}

}  // namespace zelmar
