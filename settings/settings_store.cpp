#include "settings_store.h"

#include <windows.h>

#include <algorithm>
#include <limits>

#include "cp932.h"
#include "stored_text.h"

namespace zelmar {
namespace {

constexpr std::size_t kMaxProfileBuffer = std::numeric_limits<DWORD>::max();

// The platform's functions are passed as plain pointers, not template arguments: the address of
// an imported function is no constant expression for every compiler.
template <typename Unit>
using CurrentDirectoryFunction = DWORD(WINAPI*)(DWORD, Unit*);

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

// The profile functions take paths of fewer than MAX_PATH characters. Beyond that Windows fails
// and Wine reads and writes a file of some other name, so the store does not call them at all.
bool isUsablePath(const std::string& path) {
    const int characters =
        MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    return characters > 0 && characters < MAX_PATH;
}

}  // namespace

SettingsStore SettingsStore::forCurrentDirectory() {
    std::string path = narrowCurrentDirectory();
    path += '\\';
    path += kSettingsFileName;
    return {std::move(path)};
}

int SettingsStore::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    if (!isUsablePath(path)) {
        return defaultValue;
    }
    return static_cast<int>(GetPrivateProfileIntA(
        std::string(section).c_str(), std::string(key).c_str(), defaultValue, path.c_str()));
}

// Reads into a buffer that grows up to capacity, so a short value costs a short buffer while a
// long one is cut exactly where a buffer of capacity bytes would cut it.
std::string SettingsStore::GetString(std::string_view section, std::string_view key,
                                     std::string_view defaultText, std::size_t capacity) const {
    capacity = std::min(capacity, kMaxProfileBuffer);
    if (capacity == 0) {
        return {};
    }
    if (!isUsablePath(path)) {
        return std::string(defaultText.substr(0, capacity - 1));
    }
    const std::string sectionZ(section);
    const std::string keyZ(key);
    const std::string defaultZ(defaultText);
    std::size_t size = std::min<std::size_t>(capacity, 256);
    std::string buffer;
    for (;;) {
        buffer.assign(size, '\0');
        const DWORD length =
            GetPrivateProfileStringA(sectionZ.c_str(), keyZ.c_str(), defaultZ.c_str(),
                                     buffer.data(), static_cast<DWORD>(size), path.c_str());
        const bool mayBeCut = length + 1 >= size;
        if (!mayBeCut || size == capacity) {
            // The terminator, not the count: a cut inside a double-byte character may leave
            // fewer bytes than the count says.
            buffer.resize(std::char_traits<char>::length(buffer.c_str()));
            return buffer;
        }
        size = capacity / 2 < size ? capacity : size * 2;
    }
}

std::u16string SettingsStore::GetString(std::string_view section, std::string_view key,
                                        std::u16string_view defaultText,
                                        std::size_t capacity) const {
    if (capacity == 0) {
        return {};
    }
    // Every UTF-16 unit of code page 932 text takes one or two bytes: room for capacity - 1
    // double-byte characters holds every unit that the cut below keeps.
    const std::size_t units = capacity - 1;
    const std::string bytes = GetString(section, key, toCp932(defaultText),
                                        std::min(units, kMaxProfileBuffer / 2) * 2 + 1);
    std::u16string text = decodeStoredText(bytes);
    if (text.size() > units) {
        text.resize(units);
    }
    return text;
}

bool SettingsStore::WriteString(std::string_view section, std::string_view key,
                                std::string_view value) const {
    if (!isUsablePath(path)) {
        return false;
    }
    // A line break would end the value's line and start a key of its own.
    const std::string stored = protectedValue(value.substr(0, value.find_first_of("\r\n")));
    return WritePrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(),
                                      stored.c_str(), path.c_str()) != FALSE;
}

std::vector<std::string> SettingsStore::SectionNames() const {
    if (!isUsablePath(path)) {
        return {};
    }
    // The names, each terminated, then one terminator more; a buffer too small gives size - 2.
    std::string buffer(4096, '\0');
    for (;;) {
        const DWORD length = GetPrivateProfileSectionNamesA(
            buffer.data(), static_cast<DWORD>(buffer.size()), path.c_str());
        if (length + 2 < buffer.size() || buffer.size() >= kMaxProfileBuffer / 2) {
            buffer.resize(length);
            break;
        }
        buffer.assign(buffer.size() * 2, '\0');
    }
    std::vector<std::string> names;
    for (std::size_t start = 0; start < buffer.size();) {
        const std::size_t end = std::min(buffer.find('\0', start), buffer.size());
        names.emplace_back(buffer, start, end - start);
        start = end + 1;
    }
    return names;
}

bool SettingsStore::DeleteSection(std::string_view section) const {
    if (!isUsablePath(path)) {
        return false;
    }
    return WritePrivateProfileStringA(std::string(section).c_str(), nullptr, nullptr,
                                      path.c_str()) != FALSE;
}

}  // namespace zelmar
