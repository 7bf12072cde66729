// A settings file read the way the Windows profile functions read one, on any system: the
// reader of zelmar's --settings, where no profile functions exist (and on Windows too, so that
// a file is read alike everywhere and from any path).
//
// The file is code page 932 text (UTF-8 or UTF-16 after a byte-order mark), decoded to UTF-16 as
// a whole. Lines end at LF or CR; blanks (tab to CR, Ctrl-Z, space) around a line, a name and a
// value are dropped; "[name]" opens a section (up to its last "]"); "key=value" holds a key,
// "key" alone a key without a value,
// which reads as absent. Names match without regard to ASCII case; the first section of a name
// is the only one looked in, and its first key of a name wins. A value enclosed in one pair of
// the same quotes, single or double, reads without them. Lines starting with ';' can only be
// keys whose names begin with ';', so they are never found: comments.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelmar {

struct ProfileFile {
    struct Key {
        std::u16string name;
        std::optional<std::u16string> value;  // none for a line without '='
    };
    struct Section {
        std::u16string name;  // empty for the keys before the first section line
        std::vector<Key> keys;
    };
    std::vector<Section> sections;

    // GetPrivateProfileInt: the number the value begins with (after an optional sign, "0x",
    // "0o" or "0b" choose the base), wrapping modulo 2^32; an absent or empty value gives the
    // default.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

    // Wide form: at most capacity - 1 UTF-16 units. Absent: the default; present but empty:
    // empty text.
    std::u16string GetString(std::string_view section, std::string_view key,
                             std::u16string_view defaultText, std::size_t capacity) const;
    // Byte form: the wide text in code page 932, cut after the last whole character within
    // capacity - 1 bytes.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultText, std::size_t capacity) const;

    // GetPrivateProfileSectionNames: every named section in code page 932, in the order of the
    // file, a repeated one as often as it stands.
    std::vector<std::string> SectionNames() const;
};

ProfileFile parseProfileFile(std::string_view bytes);

// Far above any settings file that the program writes (a few KiB), and small enough to read
// whole at once.
inline constexpr std::size_t kLargestProfileFile = std::size_t{1} << 20;  // bytes

enum class ProfileFileProblem { None, Unreadable, TooLarge };

// nullopt when the file is not there, cannot be read or holds more than kLargestProfileFile
// bytes; problem, where given, says which.
std::optional<ProfileFile> readProfileFile(const std::filesystem::path& path,
                                           ProfileFileProblem* problem = nullptr);

}  // namespace zelmar
