/*
 * Chooses the language of messages from locale variables and the iconv target from the locale's
 * codeset; shownLanguage then joins the two, falling back to English where the charset holds no
 * Japanese.
 */
#include "user_language.h"

#include <string_view>

namespace zelmar::cli {

Language languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first non-empty value decides alone: LC_ALL "C" gives English even when LANG is
    // "ja_JP.UTF-8".
    for (const char* name : {lcAll, lcMessages, lang}) {
        if (name != nullptr && *name != '\0') {
            return std::string_view(name).starts_with("ja") ? Language::Japanese
                                                            : Language::English;
        }
    }
    return Language::English;
}

namespace {

char upperAscii(char c) {
    // Unlike toupper, this does not depend on the C locale.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// "eucJP" and "EUC-JP", "sjis" and "SHIFT_JIS" alike: upper case, without '-' and '_'.
std::string folded(std::string_view codeset) {
    std::string name;
    for (const char c : codeset) {
        if (c != '-' && c != '_') {
            name += upperAscii(c);
        }
    }
    return name;
}

}  // namespace

TextCharset charsetOfCodeset(std::string_view codeset) {
    const std::string name = folded(codeset);
    if (name.empty() || name == "UTF8") {
        return {};
    }
    for (const std::string_view japanese : {"EUCJP", "EUCJPMS", "SHIFTJIS", "SJIS", "CP932",
                                            "WINDOWS31J", "SHIFTJISX0213", "EUCJISX0213"}) {
        if (name == japanese) {
            // The caller's spelling is kept for iconv, since folding serves only the comparison:
            // "eucJP" matches as "EUCJP" but is returned as "eucJP".
            return {std::string(codeset), true};
        }
    }
    // "ANSI_X3.4-1968" folds to the first name; its dot stays.
    if (name == "ANSIX3.41968" || name == "ASCII" || name == "USASCII") {
        return {};  // the C locale says nothing of the terminal, which is most often UTF-8
    }
    return {std::string(codeset), false};
}

Language shownLanguage(Language language, const TextCharset& charset) {
    return charset.holdsJapanese ? language : Language::English;
}

}  // namespace zelmar::cli
