// A file written under a temporary name beside its target and moved over the target only once it
// is complete, so that the target holds either all of its old bytes or all of the new ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace zelmar {

struct ReplacementFile {
    std::filesystem::path target;
    std::filesystem::path temporary;  // the target's name with ".tmp" after it
    std::intptr_t handle = -1;        // a file descriptor, or a Windows HANDLE; -1 when closed

    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // A file neither committed nor abandoned is abandoned.
    ~ReplacementFile();
};

std::filesystem::path temporaryPathFor(const std::filesystem::path& target);

// Creates the temporary file, for this writer alone: a file of that name left by an earlier run
// is removed first, and one that another writer holds open makes this fail. A target that could
// never be replaced (a directory; on Windows also a read-only file) fails here, before any line
// is made.
bool openReplacement(ReplacementFile& file, const std::filesystem::path& target);

bool writeReplacement(ReplacementFile& file, const char* bytes, std::size_t count);

// Puts the bytes on the disk, closes the file and moves it over the target. On failure the
// temporary file is removed and the target is as it was.
bool commitReplacement(ReplacementFile& file);

// Closes and removes the temporary file; nothing when none is open.
void abandonReplacement(ReplacementFile& file);

}  // namespace zelmar
