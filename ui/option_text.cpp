#include "option_text.h"

#include "cp932.h"
#include "dialog_platform.h"
#include "window_text.h"

namespace zelmar {
namespace {

constexpr UINT kCodePage = 932;

bool isLeadByte(char byte) {
    return IsDBCSLeadByteEx(kCodePage, static_cast<BYTE>(byte)) != 0;
}

}  // namespace

std::string_view wholeCharacterPrefix(std::string_view bytes, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t size = isLeadByte(bytes[end]) ? 2 : 1;
        if (end + size > bytes.size() || end + size > maxBytes) {
            break;
        }
        end += size;
    }
    return bytes.substr(0, end);
}

// Decoded explicitly, so that the field shows what the settings file holds whatever the
// system's code page; bytes that are no code page 932 text go through the system's decoder.
template <>
void showStoredText<char16_t>(HWND field, std::string_view bytes) {
    if (const auto text = fromCp932(bytes)) {
        setWindowText<char16_t>(field, *text);
    } else {
        setWindowText<char>(field, bytes);
    }
}

template <>
void showStoredText<char>(HWND field, std::string_view bytes) {
    setWindowText<char>(field, bytes);
}

bool isStorable(std::u16string_view text) {
    return isCp932Representable(text);
}

std::string storedBytes(std::u16string_view text) {
    return toCp932(text);
}

std::u16string fieldMessage(std::u16string_view label, std::u16string_view tail) {
    std::u16string message = u"「";
    message += label;
    message += u"」";
    message += tail;
    return message;
}

template <>
void showInputError<char16_t>(HWND dialog, std::u16string_view message) {
    showWarningBox(dialog, message, kInputErrorCaption);
}

template <>
void showInputError<char>(HWND dialog, std::u16string_view message) {
    showWarningBox(dialog, toCp932(message), toCp932(kInputErrorCaption));
}

}  // namespace zelmar
