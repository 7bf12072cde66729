/*
 * Brings Windows' UTF-16 arguments into zelmar as UTF-8 and turns them back into UTF-16 for paths.
 * Output has two ways: writeConsole hands UTF-16 to a console, writeBytes sends bytes to a file or
 * pipe, and isConsole tells which kind a stream is. No character set is named here, so inCharset
 * returns its text unchanged.
 */
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <algorithm>

#include "platform.h"
#include "user_language.h"
#include "utf8_text.h"

namespace zelmar::cli {
namespace {

HANDLE handleOf(StandardStream stream) {
    return GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// A console takes at most this many units in one call on older systems.
constexpr std::size_t kConsoleChunk = 8192;

}  // namespace

std::vector<std::string> programArguments(int, char**) {
    int count = 0;
    LPWSTR* const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // A command line that cannot be split counts as one without arguments.
    if (wide == nullptr) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(utf8FromUtf16(reinterpret_cast<const char16_t*>(wide[i])));
    }
    // One block holds the pointers and the strings, so it is freed once, after the last
    // conversion.
    LocalFree(wide);
    return arguments;
}

std::filesystem::path pathOfArgument(const std::string& argument) {
    // Text that does not convert gives an empty path.
    const std::optional<std::u16string> wide = utf16FromUtf8(argument);
    return std::filesystem::path(
        std::wstring(reinterpret_cast<const wchar_t*>(wide ? wide->c_str() : u"")));
}

Language userLanguage() {
    // Only the primary language counts, whatever the region.
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::Japanese
                                                                      : Language::English;
}

TextCharset userCharset() {
    return {};
}

std::string inCharset(std::string_view utf8, const std::string&) {
    return std::string(utf8);
}

bool isConsole(StandardStream stream) {
    DWORD mode = 0;
    // The call succeeds only for a console handle; a stream redirected to a file or pipe fails it.
    return GetConsoleMode(handleOf(stream), &mode) != 0;
}

bool writeBytes(StandardStream stream, std::string_view bytes) {
    const HANDLE handle = handleOf(stream);
    while (!bytes.empty()) {
        // WriteFile takes a 32-bit size, so a longer text goes out in pieces of at most 1 GiB.
        const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        // A write of nothing counts as failure, as the loop would otherwise never end.
        if (WriteFile(handle, bytes.data(), size, &written, nullptr) == 0 || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool writeConsole(StandardStream stream, std::u16string_view text) {
    const HANDLE handle = handleOf(stream);
    while (!text.empty()) {
        const DWORD size = static_cast<DWORD>(std::min(text.size(), kConsoleChunk));
        DWORD written = 0;
        if (WriteConsoleW(handle, text.data(), size, &written, nullptr) == 0 || written == 0) {
            return false;
        }
        // written counts UTF-16 units, not bytes: 20000 units go out as 8192, 8192 and 3616 when
        // each call takes all it is offered.
        text.remove_prefix(written);
    }
    return true;
}

}  // namespace zelmar::cli
