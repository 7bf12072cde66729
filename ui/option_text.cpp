/*
 * Tests whether UTF-16 text fits code page 932 and builds field messages, e.g. label 長さ gives 「長さ」
 * followed by the tail.
 */
#include "option_text.h"

#include "cp932.h"
#include "dialog_platform.h"
#include "window_text.h"

namespace zelmar {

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

}  // namespace zelmar
