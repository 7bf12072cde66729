// The progress window's text, e.g. "2,371,028 / 2,000,000,000 件（0.1%）　残り 約 14分": counts
// with thousands separators, the share written, and once the batch has run long enough to tell,
// an estimate of the time left. Fixed separators, whatever the user's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "decimal_text.h"

namespace zelmar {

// How long the progress must have been watched before its rate gives an estimate: the first
// passes' pace (the file's creation, a cold disk cache) says little about the rest.
inline constexpr std::uint64_t kEstimateAfterMs = 2000;

// Decimal digits in groups of three, e.g. "2,000,000,000".
inline std::u16string groupedDecimal(std::uint64_t value) {
    const std::u16string digits = decimalText<char16_t>(value);
    std::u16string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            text += u',';
        }
        text += digits[i];
    }
    return text;
}

// The seconds left at the rate seen so far: passesSince written in elapsedMs, passesLeft to go.
// None before kEstimateAfterMs, or while nothing has been written.
inline std::optional<std::uint64_t> secondsLeft(std::uint64_t passesSince, std::uint64_t passesLeft,
                                                std::uint64_t elapsedMs) {
    if (elapsedMs < kEstimateAfterMs || passesSince == 0) {
        return std::nullopt;
    }
    // At most 2^31 passes times an elapsed time of weeks in milliseconds: far within 64 bits.
    return (passesLeft * elapsedMs + passesSince * 1000 - 1) / (passesSince * 1000);
}

// "約 45秒" in steps of five seconds under a minute, "約 14分" under an hour, then "約 2時間" or
// "約 2時間5分", to the nearest minute.
inline std::u16string remainingTimeText(std::uint64_t seconds) {
    std::u16string text = u"約 ";
    const std::uint64_t fiveSeconds = (seconds + 4) / 5 * 5;
    if (fiveSeconds < 60) {
        return text + decimalText<char16_t>(fiveSeconds == 0 ? 5 : fiveSeconds) + u"秒";
    }
    const std::uint64_t minutes = (seconds + 30) / 60;
    if (minutes < 60) {
        return text + decimalText<char16_t>(minutes) + u"分";
    }
    text += decimalText<char16_t>(minutes / 60) + u"時間";
    if (minutes % 60 != 0) {
        text += decimalText<char16_t>(minutes % 60) + u"分";
    }
    return text;
}

// The share is cut, not rounded, to a tenth of a percent: 100.0% only once all is written.
inline std::u16string progressText(std::uint64_t written, std::uint64_t total,
                                   std::optional<std::uint64_t> secondsToGo) {
    std::u16string text = groupedDecimal(written) + u" / " + groupedDecimal(total) + u" 件（";
    const std::uint64_t tenths = total == 0 ? 1000 : written * 1000 / total;
    text += decimalText<char16_t>(tenths / 10) + u'.' + decimalText<char16_t>(tenths % 10) + u"%）";
    if (secondsToGo) {
        text += u"　残り " + remainingTimeText(*secondsToGo);
    }
    return text;
}

}  // namespace zelmar
