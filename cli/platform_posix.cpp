/*
 * Passes arguments, paths and output through as plain bytes on POSIX systems. isConsole is false
 * for both streams, so text goes out through writeBytes.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform.h"
#include "user_language.h"

namespace zelmar::cli {

std::vector<std::string> programArguments(int argc, char** argv) {
    // argc may be 0, and then argv + 1 would lie past argv + argc.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

std::filesystem::path pathOfArgument(const std::string& argument) {
    return std::filesystem::path(argument);
}

Language userLanguage() {
    return languageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

bool isConsole(StandardStream) {
    return false;
}

bool writeBytes(StandardStream stream, std::string_view bytes) {
    const int fd = stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal can interrupt write before it takes a byte; the same bytes are then tried
            // again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeConsole(StandardStream, std::u16string_view) {
    return false;
}

}  // namespace zelmar::cli
