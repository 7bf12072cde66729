/*
 * Chooses the message language from three locale names.
 */
#include "user_language.h"

#include <string_view>

namespace zelmar::cli {

Language languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* name : {lcAll, lcMessages, lang}) {
        if (name != nullptr && *name != '\0') {
            // The first name that is set decides alone: LC_ALL "C" with LANG "ja_JP.UTF-8" gives
            // English.
            return std::string_view(name).starts_with("ja") ? Language::Japanese
                                                            : Language::English;
        }
    }
    return Language::English;
}

}  // namespace zelmar::cli
