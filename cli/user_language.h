// The language of zelmar's messages: Japanese for a Japanese user, English for every other.
#pragma once

#include "messages.h"

namespace zelmar::cli {

// POSIX: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty names the locale of
// the messages; Japanese when it begins with "ja". Null for a variable that is not set.
Language languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

// From the environment on POSIX systems, from the user's UI language on Windows.
Language userLanguage();

}  // namespace zelmar::cli
