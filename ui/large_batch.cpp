#include "large_batch.h"

#include <string_view>
#include <type_traits>

#include "batch_size.h"
#include "cp932.h"
#include "decimal_text.h"
#include "refusal.h"
#include "window_messages.h"

namespace zelmar {
namespace {

constexpr std::uint64_t kLargeFileBytes = std::uint64_t{1} << 30;
constexpr std::uint64_t kGigabyte = 1'000'000'000;

}  // namespace

std::u16string approximateSizeText(std::uint64_t bytes) {
    std::u16string text = u"約 ";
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
    const std::u16string question =
        approximateSizeText(bytes) + u" のファイルになります。作成しますか？";
    constexpr UINT kStyle = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
    int answer = 0;
    if constexpr (std::is_same_v<Unit, char16_t>) {
        const std::u16string_view caption = inUnits<char16_t>(kConfirmCaption);
        answer =
            MessageBoxW(mainWindow, reinterpret_cast<const wchar_t*>(question.c_str()),
                        reinterpret_cast<const wchar_t*>(std::u16string(caption).c_str()), kStyle);
    } else {
        const std::string text = toCp932(question);
        const std::string caption(inUnits<char>(kConfirmCaption));
        answer = MessageBoxA(mainWindow, text.c_str(), caption.c_str(), kStyle);
    }
    return answer == IDYES;
}

template bool confirmLargeBatch(HWND, const BasicGenerationRequest<char16_t>&);
template bool confirmLargeBatch(HWND, const BasicGenerationRequest<char>&);

}  // namespace zelmar
