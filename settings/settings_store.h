// The settings file Zelmarquintos.ini in the current directory, over the Windows profile
// functions. Every read and write goes to the file at once; nothing is cached. The program reads
// the file whole through readStoredSettings (stored_settings.h) and writes it key by key.
//
// The file holds code page 932 bytes on every system. The byte form passes them as they are; the
// wide form converts them explicitly, so that the system's ANSI code page (1252 on a Western
// Windows) never decides what a text becomes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "settings_schema.h"

namespace zelmar {

inline constexpr char kSettingsFileName[] = "Zelmarquintos.ini";

struct SettingsStore {
    std::string path;  // ANSI code page

    // The current directory, one backslash and Zelmarquintos.ini ("%s\%s"), however long the
    // directory (one the ANSI call refuses is converted from its wide form).
    static SettingsStore forCurrentDirectory();

    // The decimal number the value begins with; absent file, section or key: the default.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

    // Byte form: at most capacity - 1 bytes. Absent file, section or key: the default; present
    // but empty: empty text.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultText, std::size_t capacity) const;
    // Wide form: the stored text decoded from code page 932, at most capacity - 1 UTF-16 units;
    // the default and empty-value rules of the byte form.
    std::u16string GetString(std::string_view section, std::string_view key,
                             std::u16string_view defaultText, std::size_t capacity) const;

    // Writes the value up to its first CR or LF, so that it stays one line, quoted where the
    // profile reader would change it, so that it reads back as it was. False when the file did
    // not take it (a folder that cannot be written, a path too long, a directory in its place).
    [[nodiscard]] bool WriteString(std::string_view section, std::string_view key,
                                   std::string_view value) const;
    // Every section's name, in the order of the file. Empty when the file cannot be read.
    std::vector<std::string> SectionNames() const;
    // Takes out the first section of the name, with its keys. False when the file did not take
    // it.
    [[nodiscard]] bool DeleteSection(std::string_view section) const;

    template <class Entry>
    [[nodiscard]] bool WriteString(const Entry& entry, std::string_view value) const {
        return WriteString(entry.section, entry.key, value);
    }
};

}  // namespace zelmar
