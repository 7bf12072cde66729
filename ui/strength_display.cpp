/*
 * Writes the main window's strength row, which shows either a strength or a copy notice, and tells
 * which commands call for a new strength. A strength is worked out from a freshly gathered request
 * at each call; nothing is cached here. Both kinds of text go through showInRow, and they share
 * one timer: the notice starts it, and showing the strength stops it.
 */
#include "strength_display.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "class_controls.h"
#include "cp932.h"
#include "decimal_text.h"
#include "entropy.h"
#include "refusal.h"
#include "request_gathering.h"
#include "resource_ids.h"
#include "strength_band.h"
#include "text_unit.h"
#include "window_text.h"

namespace zelmar {
namespace {

constexpr std::u16string_view kLabel = u"強度 ";
constexpr char16_t kNone = u'—';
// Code page 932 has no U+2014; its dash is U+2015, which the byte-text platform shows instead.
constexpr char16_t kNoneOnBytes = u'―';

constexpr std::u16string_view kCopied = u"コピーしました";
constexpr UINT kNoticeShown = 3000;  // milliseconds

std::u16string_view bandWord(double bits) {
    // No default: a band without its word does not build.
    switch (strengthBandOf(bits)) {
        case StrengthBand::Dangerous:
            return u"危険";
        case StrengthBand::VeryWeak:
            return u"とても弱い";
        case StrengthBand::Weak:
            return u"弱い";
        case StrengthBand::Strong:
            return u"強い";
        case StrengthBand::VeryStrong:
            // Leaves the switch for the return below, so that every path returns a word.
            break;
    }
    return u"とても強い";
}

// One decimal, whatever the run-time library's locale.
std::u16string strengthText(std::optional<double> bits) {
    std::u16string text(kLabel);
    if (!bits) {
        return text + kNone;
    }
    // Rounding to whole tenths first lets a carry reach the integer part: 52.37 gives 524, shown
    // as 52.4, and 59.96 gives 600, shown as 60.0.
    const auto tenths = static_cast<long long>(std::llround(*bits * 10));
    text += decimalText<char16_t>(static_cast<std::uint64_t>(tenths / 10));
    text += u'.';
    text += static_cast<char16_t>(u'0' + tenths % 10);
    text += u" ビット（";
    // The band comes from the unrounded bits, so a value just under a band's limit can show the
    // limit's number with the lower band's word.
    text += bandWord(*bits);
    text += u'）';
    return text;
}

template <class Unit>
std::optional<double> currentBits(HWND mainWindow, const SettingsStore& settings) {
    const BasicGenerationRequest<Unit> request = gatherRequest<Unit>(mainWindow, settings);
    // A request with nothing to draw has no strength, which strengthText shows as the dash.
    return nothingToDraw(request) ? std::nullopt : entropyBits(request);
}

void showInRow(HWND mainWindow, std::u16string text) {
    const HWND row = GetDlgItem(mainWindow, IDC_STRENGTH);
    withPlatformTextUnit([&]<class Unit>() {
        if constexpr (std::is_same_v<Unit, char16_t>) {
            setWindowText<char16_t>(row, text);
        } else {
            // Must come before toCp932, which has no code for the first dash.
            std::replace(text.begin(), text.end(), kNone, kNoneOnBytes);
            setWindowText<char>(row, toCp932(text));
        }
    });
}

}  // namespace

void showStrength(HWND mainWindow, const SettingsStore& settings) {
    // Stops a pending notice timer, which has nothing left to clear once the strength is back.
    KillTimer(mainWindow, kStrengthNoticeTimer);
    showInRow(mainWindow, withPlatformTextUnit([&]<class Unit>() {
                  return strengthText(currentBits<Unit>(mainWindow, settings));
              }));
}

void showCopyNotice(HWND mainWindow, int clearSeconds) {
    std::u16string text(kCopied);
    if (clearSeconds > 0) {
        text += u'（';
        text += decimalText<char16_t>(static_cast<std::uint64_t>(clearSeconds));
        text += u"秒後に消去）";
    }
    showInRow(mainWindow, text);
    // Setting the same timer again restarts it, so a second copy shows its notice for the full
    // time.
    SetTimer(mainWindow, kStrengthNoticeTimer, kNoticeShown, nullptr);
}

bool changesStrength(int id, int notification) {
    switch (id) {
        case IDC_METHOD_RANDOM:
        case IDC_METHOD_REARRANGE:
            return notification == BN_CLICKED;
        case IDC_LENGTH_FIRST:
        case IDC_LENGTH_SECOND:
        case IDC_FREE_TEXT:
            return notification == EN_CHANGE;
        default:
            // Class buttons are looked up in the table, so a class added there needs no case here.
            return notification == BN_CLICKED &&
                   std::any_of(kClassControls.begin(), kClassControls.end(),
                               [&](const ClassControls& c) { return c.buttonId == id; });
    }
}

}  // namespace zelmar
