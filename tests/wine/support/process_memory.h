// What another process holds in its memory: every committed, readable page, searched for a
// text, so that a test can tell whether a secret was left behind.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace zelmar::test {

// How often the bytes occur in the process's memory; pages that cannot be read are passed over.
inline std::size_t occurrencesInMemory(HANDLE process, std::string_view bytes) {
    std::size_t count = 0;
    std::vector<char> page;
    MEMORY_BASIC_INFORMATION region{};
    const std::boyer_moore_searcher searcher(bytes.begin(), bytes.end());
    for (auto* address = static_cast<char*>(nullptr);
         VirtualQueryEx(process, address, &region, sizeof region) == sizeof region;
         address = static_cast<char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State != MEM_COMMIT || (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0) {
            continue;
        }
        page.resize(region.RegionSize);
        SIZE_T read = 0;
        if (!ReadProcessMemory(process, region.BaseAddress, page.data(), page.size(), &read)) {
            continue;
        }
        const auto end = page.begin() + static_cast<std::ptrdiff_t>(read);
        for (auto at = std::search(page.begin(), end, searcher); at != end;
             at = std::search(at + 1, end, searcher)) {
            ++count;
        }
    }
    return count;
}

inline std::size_t occurrencesInMemory(HANDLE process, std::u16string_view text) {
    return occurrencesInMemory(
        process, std::string_view(reinterpret_cast<const char*>(text.data()), text.size() * 2));
}

}  // namespace zelmar::test
