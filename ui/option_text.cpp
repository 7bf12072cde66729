#include "option_text.h"

#include "cp932.h"
#include "dialog_platform.h"
#include "window_text.h"

namespace zelmar {

// Decoded explicitly, so that the field shows what the settings file holds whatever the
// system's code page.
template <>
void showStoredText<char16_t>(HWND field, std::string_view bytes) {
    setWindowText<char16_t>(field, decodeStoredText(bytes));
}

template <>
void showStoredText<char>(HWND field, std::string_view bytes) {
    setWindowText<char>(field, bytes);
}

bool isStorable(std::u16string_view text) {
    return isCp932Representable(text);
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
