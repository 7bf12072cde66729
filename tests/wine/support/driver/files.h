// Files: each test's working directory, and the files that the program reads and leaves there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelmar::driver {

inline constexpr char16_t kSettingsFile[] = u"Zelmarquintos.ini";
inline constexpr char16_t kOutputFile[] = u"Zelmarquintos.txt";
// Where a batch is written until it is complete.
inline constexpr char16_t kTemporaryOutputFile[] = u"Zelmarquintos.txt.tmp";

// A new, empty directory for the running test, named after it (<suite>.<test>) under the build
// tree's wine-work folder (with .cp<n> after it on a system code page other than 932), or under
// root when given; a directory left by an earlier run is removed first. Kept afterwards for
// inspection.
std::filesystem::path freshWorkDir(const std::filesystem::path& root = {});

bool writeFile(const std::filesystem::path& file, std::string_view bytes);
std::optional<std::string> readFile(const std::filesystem::path& file);  // nullopt when absent

// Zelmarquintos.ini in dir: written from UTF-8 text as code page 932, or as the given bytes.
bool writeSettings(const std::filesystem::path& dir, std::string_view utf8Text);
bool writeSettingsBytes(const std::filesystem::path& dir, std::string_view bytes);
std::optional<std::string> readSettingsBytes(const std::filesystem::path& dir);
// The same file decoded from code page 932 to UTF-8, for readable comparisons.
std::optional<std::string> readSettings(const std::filesystem::path& dir);

}  // namespace zelmar::driver
