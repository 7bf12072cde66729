#include "settings_store.h"

#include <windows.h>

#include <algorithm>
#include <limits>

namespace zelmar {
namespace {

constexpr std::size_t kMaxProfileBuffer = std::numeric_limits<DWORD>::max();

// The platform's functions are passed as plain pointers, not template arguments: the address of
// an imported function is no constant expression for every compiler.
template <typename Unit>
using CurrentDirectoryFunction = DWORD(WINAPI*)(DWORD, Unit*);

template <typename Unit>
using ProfileStringFunction = DWORD(WINAPI*)(const Unit*, const Unit*, const Unit*, Unit*, DWORD,
                                             const Unit*);

template <typename Unit>
std::basic_string<Unit> readCurrentDirectory(CurrentDirectoryFunction<Unit> currentDirectory) {
    // The length is asked first, so that no directory is too long for the buffer; the loop
    // covers a change of directory in between.
    std::basic_string<Unit> directory;
    DWORD needed = currentDirectory(0, nullptr);  // terminator included
    while (needed > 0) {
        directory.resize(needed);
        const DWORD written = currentDirectory(needed, directory.data());
        if (written < needed) {
            directory.resize(written);
            return directory;
        }
        needed = written;
    }
    return {};
}

std::string narrowCurrentDirectory() {
    std::string directory = readCurrentDirectory<char>(GetCurrentDirectoryA);
    if (!directory.empty()) {
        return directory;
    }
    // The A function refuses directories beyond MAX_PATH; convert the wide one as it would.
    const std::wstring wide = readCurrentDirectory<wchar_t>(GetCurrentDirectoryW);
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    directory.resize(static_cast<std::size_t>(std::max(size, 0)));
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), directory.data(),
                        size, nullptr, nullptr);
    return directory;
}

// "%s\%s" of the directory and the file name.
template <typename Unit>
std::basic_string<Unit> settingsPathIn(std::basic_string<Unit> directory) {
    directory += Unit('\\');
    for (const char c : std::string_view(kSettingsFileName)) {
        directory += Unit(c);
    }
    return directory;
}

// Reads one profile string into a buffer that grows up to capacity, so a short value costs a
// short buffer while a long one is cut exactly where a buffer of capacity units would cut it.
template <typename Unit>
std::basic_string<Unit> readProfileString(ProfileStringFunction<Unit> readProfile,
                                          const Unit* section, const Unit* key,
                                          const std::basic_string<Unit>& defaultText,
                                          std::size_t capacity, const Unit* path) {
    capacity = std::min(capacity, kMaxProfileBuffer);
    if (capacity == 0) {
        return {};
    }
    std::size_t size = std::min<std::size_t>(capacity, 256);
    std::basic_string<Unit> buffer;
    for (;;) {
        buffer.assign(size, Unit(0));
        const DWORD length = readProfile(section, key, defaultText.c_str(), buffer.data(),
                                         static_cast<DWORD>(size), path);
        const bool mayBeCut = length + 1 >= size;
        if (!mayBeCut || size == capacity) {
            // The terminator, not the count: a cut inside a double-byte character may leave
            // fewer bytes than the count says.
            buffer.resize(std::char_traits<Unit>::length(buffer.c_str()));
            return buffer;
        }
        size = capacity / 2 < size ? capacity : size * 2;
    }
}

}  // namespace

SettingsStore SettingsStore::forCurrentDirectory() {
    return {settingsPathIn(narrowCurrentDirectory())};
}

int SettingsStore::GetInt(const char* section, const char* key, int defaultValue) const {
    return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, path.c_str()));
}

std::string SettingsStore::GetString(const char* section, const char* key,
                                     std::string_view defaultText, std::size_t capacity) const {
    return readProfileString<char>(GetPrivateProfileStringA, section, key, std::string(defaultText),
                                   capacity, path.c_str());
}

void SettingsStore::WriteString(const char* section, const char* key,
                                std::string_view value) const {
    // A line break would end the value's line and start a key of its own.
    const std::string oneLine(value.substr(0, value.find_first_of("\r\n")));
    WritePrivateProfileStringA(section, key, oneLine.c_str(), path.c_str());
}

WideSettingsStore WideSettingsStore::forCurrentDirectory() {
    return {settingsPathIn(readCurrentDirectory<wchar_t>(GetCurrentDirectoryW))};
}

int WideSettingsStore::GetInt(const wchar_t* section, const wchar_t* key, int defaultValue) const {
    return static_cast<int>(GetPrivateProfileIntW(section, key, defaultValue, path.c_str()));
}

std::u16string WideSettingsStore::GetString(const wchar_t* section, const wchar_t* key,
                                            std::u16string_view defaultText,
                                            std::size_t capacity) const {
    const std::wstring text = readProfileString<wchar_t>(
        GetPrivateProfileStringW, section, key,
        std::wstring(defaultText.begin(), defaultText.end()), capacity, path.c_str());
    return std::u16string(text.begin(), text.end());
}

}  // namespace zelmar
