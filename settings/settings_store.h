// The settings file Zelmarquintos.ini in the current directory, over the Windows profile
// functions. Every read and write goes to the file at once; nothing is cached.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelmar {

inline constexpr char kSettingsFileName[] = "Zelmarquintos.ini";

// Byte form: texts in the ANSI code page, over one settings path fixed by its creator.
struct SettingsStore {
    std::string path;  // ANSI code page

    // The current directory, one backslash and Zelmarquintos.ini ("%s\%s"), however long the
    // directory (one the ANSI call refuses is converted from its wide form).
    static SettingsStore forCurrentDirectory();

    // The decimal number the value begins with; absent file, section or key: the default.
    int GetInt(const char* section, const char* key, int defaultValue) const;
    // At most capacity - 1 bytes. Absent file, section or key: the default; present but empty:
    // empty text.
    std::string GetString(const char* section, const char* key, std::string_view defaultText,
                          std::size_t capacity) const;
    // The value is written up to its first CR or LF, so that it stays one line.
    void WriteString(const char* section, const char* key, std::string_view value) const;
};

// Wide form: the same file read as UTF-16, over a wide path built afresh by its user.
struct WideSettingsStore {
    std::wstring path;

    static WideSettingsStore forCurrentDirectory();

    int GetInt(const wchar_t* section, const wchar_t* key, int defaultValue) const;
    // At most capacity - 1 UTF-16 units of the stored text, decoded from the ANSI code page; the
    // default and empty-value rules of the byte form.
    std::u16string GetString(const wchar_t* section, const wchar_t* key,
                             std::u16string_view defaultText, std::size_t capacity) const;
};

}  // namespace zelmar
