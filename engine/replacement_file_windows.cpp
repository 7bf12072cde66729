// The replaced file on Windows: CreateFileW(CREATE_NEW) without sharing, FlushFileBuffers,
// MoveFileExW.
#include <windows.h>

#include <algorithm>
#include <limits>

#include "replacement_file.h"

namespace zelmar {
namespace {

HANDLE handleOf(const ReplacementFile& file) {
    return reinterpret_cast<HANDLE>(file.handle);
}

// INVALID_HANDLE_VALUE is -1 as a pointer, so a default ReplacementFile counts as closed.
bool isOpen(const ReplacementFile& file) {
    return handleOf(file) != INVALID_HANDLE_VALUE;
}

// No sharing: no other program opens the passwords while they are written, and a second copy
// of this program cannot remove or write the file of the first.
HANDLE createExclusively(const std::filesystem::path& path) {
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

void closeHandle(ReplacementFile& file) {
    CloseHandle(handleOf(file));
    file.handle = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
}

}  // namespace

bool openReplacement(ReplacementFile& file, const std::filesystem::path& target) {
    // Must run before the paths change, because it deletes by the temporary name stored from the
    // earlier use.
    abandonReplacement(file);
    const DWORD existing = GetFileAttributesW(target.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so it is ruled out before the mask; otherwise a
    // target that does not exist yet would pass for a directory.
    if (existing != INVALID_FILE_ATTRIBUTES &&
        (existing & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        return false;
    }
    file.target = target;
    file.temporary = temporaryPathFor(target);
    HANDLE handle = createExclusively(file.temporary);
    // The last error is read straight after the failed create, before another call can change it.
    // If another writer holds the file unshared, DeleteFileW fails and so does the opening.
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS &&
        DeleteFileW(file.temporary.c_str())) {
        handle = createExclusively(file.temporary);
    }
    file.handle = reinterpret_cast<std::intptr_t>(handle);
    return isOpen(file);
}

bool writeReplacement(ReplacementFile& file, const char* bytes, std::size_t count) {
    if (!isOpen(file)) {
        return false;
    }
    while (count != 0) {
        // WriteFile counts in 32 bits, so a larger buffer goes out in parts: 5 GiB becomes
        // 4294967295 bytes, then 1073741825.
        const DWORD part =
            static_cast<DWORD>(std::min<std::size_t>(count, std::numeric_limits<DWORD>::max()));
        DWORD written = 0;
        // A success that wrote nothing is taken as failure, or the loop might never end.
        if (!WriteFile(handleOf(file), bytes, part, &written, nullptr) || written == 0) {
            return false;
        }
        bytes += written;
        count -= written;
    }
    return true;
}

bool commitReplacement(ReplacementFile& file) {
    if (!isOpen(file)) {
        return false;
    }
    const bool flushed = FlushFileBuffers(handleOf(file)) != FALSE;
    // The close has to precede the move: the handle shares nothing, so the file could not be
    // renamed while it is open. It runs even when the flush failed.
    const bool closed = CloseHandle(handleOf(file)) != FALSE;
    file.handle = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
    // The move happens only if both steps succeeded, so incomplete bytes never reach the target.
    if (flushed && closed &&
        MoveFileExW(file.temporary.c_str(), file.target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    DeleteFileW(file.temporary.c_str());
    return false;
}

void abandonReplacement(ReplacementFile& file) {
    if (isOpen(file)) {
        // Closed first, since an unshared open file cannot be deleted.
        closeHandle(file);
        DeleteFileW(file.temporary.c_str());
    }
}

}  // namespace zelmar
