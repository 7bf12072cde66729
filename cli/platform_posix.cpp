/*
 * Reads arguments, language and character set from a POSIX process and writes to its streams
 * through their file descriptors. Arguments and paths keep the bytes they were given. userCharset
 * finds the character set to which inCharset then converts UTF-8 texts. No stream counts as a
 * console here, so isConsole answers false and writeConsole fails without writing.
 */
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform.h"
#include "user_language.h"

namespace zelmar::cli {

std::vector<std::string> programArguments(int argc, char** argv) {
    // argc can be 0, and the range from argv + 1 to argv + argc would then run backwards.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

std::filesystem::path pathOfArgument(const std::string& argument) {
    return std::filesystem::path(argument);
}

Language userLanguage() {
    // In order of precedence; a variable that is not set arrives as null.
    return languageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

TextCharset userCharset() {
    // A locale of its own: the process keeps the C locale, whose decimal point zelmar prints.
    const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) {
        return {};  // a locale the system lacks: the texts stay as they are
    }
    // The codeset's name belongs to the locale, so it must be used before freelocale.
    TextCharset charset = charsetOfCodeset(nl_langinfo_l(CODESET, locale));
    freelocale(locale);
    return charset;
}

std::string inCharset(std::string_view utf8, const std::string& charset) {
    const iconv_t converter = iconv_open(charset.c_str(), "UTF-8");
    // No converter for this character set: the text stays UTF-8.
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::string(utf8);
    }
    std::string text;
    char buffer[256];
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    while (inLeft != 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
        // Appended before the error check, so that what was converted ahead of a bad character
        // precedes its '?'. A full buffer (E2BIG) just means another round with the buffer
        // emptied.
        text.append(buffer, static_cast<std::size_t>(out - buffer));
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A character the set cannot hold, or a broken sequence: '?' for it, and on.
            text += '?';
            std::size_t length = 1;
            // Continuation bytes (10xxxxxx) go with their lead byte, so one character gives one
            // '?': for C3 A9, length grows from 1 to 2. Starting at 1 keeps the loop moving even
            // on a stray byte.
            while (length < inLeft && (static_cast<unsigned char>(in[length]) & 0xC0) == 0x80) {
                ++length;
            }
            in += length;
            inLeft -= length;
        }
    }
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    iconv(converter, nullptr, nullptr, &out, &outLeft);  // a stateful set's return to its start
    text.append(buffer, static_cast<std::size_t>(out - buffer));
    iconv_close(converter);
    return text;
}

bool isConsole(StandardStream) {
    return false;
}

bool writeBytes(StandardStream stream, std::string_view bytes) {
    const int fd = stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal came before any byte was written: the same bytes are tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take only a part; the rest goes in the next round.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeConsole(StandardStream, std::u16string_view) {
    return false;
}

}  // namespace zelmar::cli
