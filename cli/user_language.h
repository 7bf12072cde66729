// The language of zelmar's messages: Japanese for a Japanese user, English for every other.
#pragma once

#include <string>
#include <string_view>

#include "messages.h"

namespace zelmar::cli {

// POSIX: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty names the locale of
// the messages; Japanese when it begins with "ja". Null for a variable that is not set.
Language languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

// From the environment on POSIX systems, from the user's UI language on Windows.
Language userLanguage();

// The character set in which zelmar's texts for people (messages, help, the --entropy line)
// reach the user: convertTo names the iconv target, empty when they stay UTF-8.
struct TextCharset {
    std::string convertTo;
    bool holdsJapanese = true;
};

// For a locale's codeset (nl_langinfo(CODESET)): UTF-8, and ASCII (the C locale, which says
// nothing of the terminal), stay UTF-8; the Japanese sets (EUC-JP, Shift_JIS and their kin) are
// converted to; any other holds no Japanese, so the texts are English, converted to it.
TextCharset charsetOfCodeset(std::string_view codeset);

// The locale's on POSIX systems; UTF-8 on Windows, whose console takes UTF-16.
TextCharset userCharset();

// The language that the charset can show.
Language shownLanguage(Language language, const TextCharset& charset);

}  // namespace zelmar::cli
