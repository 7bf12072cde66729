/*
 * Works out a batch's largest file size and asks the user before a large one is made; smaller
 * ones, requests without a batch and requests to be refused go on unasked.
 */
#include "large_batch.h"

#include "batch_size.h"
#include "decimal_text.h"
#include "dialog_platform.h"
#include "refusal.h"

namespace zelmar {
namespace {

constexpr std::uint64_t kLargeFileBytes = std::uint64_t{1} << 30;
constexpr std::uint64_t kGigabyte = 1'000'000'000;

}  // namespace

std::u16string approximateSizeText(std::uint64_t bytes) {
    std::u16string text = u"約 ";
    // Rounded to tenths before the branch is chosen: 9,960,000,000 bytes give 100 tenths, so the
    // text is "約 10 GB" and not "約 10.0 GB".
    const std::uint64_t tenths = (bytes + kGigabyte / 20) / (kGigabyte / 10);
    if (tenths < 100) {
        text += decimalText<char16_t>(tenths / 10);
        text += u'.';
        text += static_cast<char16_t>(u'0' + tenths % 10);
    } else {
        text += decimalText<char16_t>((bytes + kGigabyte / 2) / kGigabyte);
    }
    text += u" GB";
    return text;
}

template <class Unit>
bool confirmLargeBatch(HWND mainWindow, const BasicGenerationRequest<Unit>& request) {
    if (!request.batchEnabled || refusalOf(request)) {
        return true;
    }
    const std::uint64_t bytes = largestBatchFileBytes(request);
    if (bytes <= kLargeFileBytes) {
        return true;
    }
    return askYesNo(mainWindow,
                    approximateSizeText(bytes) + u" のファイルになります。作成しますか？");
}

// The template's body is in this file, so callers elsewhere link against these two.
template bool confirmLargeBatch(HWND, const BasicGenerationRequest<char16_t>&);
template bool confirmLargeBatch(HWND, const BasicGenerationRequest<char>&);

}  // namespace zelmar
