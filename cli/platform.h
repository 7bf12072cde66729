// What zelmar needs of the system beyond standard C++: its arguments as text, the paths they
// name, and its standard streams. One source per platform implements it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zelmar::cli {

// The arguments after the program name: UTF-8 on Windows (from the wide command line, so that
// any text reaches zelmar whatever the code page), the bytes as given elsewhere.
std::vector<std::string> programArguments(int argc, char** argv);

// The file that an argument names.
std::filesystem::path pathOfArgument(const std::string& argument);

enum class StandardStream { Output, Error };

// Lines end as text files end on the platform.
#if defined(_WIN32)
inline constexpr std::string_view kLineEnd = "\r\n";
#else
inline constexpr std::string_view kLineEnd = "\n";
#endif

// True for a Windows console, which takes UTF-16 text rather than bytes.
bool isConsole(StandardStream stream);

// UTF-8 text in the character set of this iconv name, '?' for a character it cannot hold.
// Only POSIX systems name one.
std::string inCharset(std::string_view utf8, const std::string& charset);

// All of it, or false.
bool writeBytes(StandardStream stream, std::string_view bytes);
bool writeConsole(StandardStream stream, std::u16string_view text);

}  // namespace zelmar::cli
