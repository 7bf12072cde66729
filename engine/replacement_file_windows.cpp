// The replaced file on Windows: "<target>.tmp" by CreateFileW(CREATE_NEW) without sharing,
// FlushFileBuffers, MoveFileExW. Until the commit the file is marked for removal when its handle
// closes, so that a process that ends before it (killed, crashed, its console closed) leaves no
// partial file: the commit takes the mark off just before the move.
#include <windows.h>

#include <algorithm>
#include <array>
#include <limits>

#include "replacement_file.h"

namespace zelmar {
namespace {

// The open temporary files, for removeTemporaryFilesForExit, which runs on a thread of its own
// (a console control handler's): the lock keeps a handle from closing while it is marked.
constexpr std::size_t kPendingSlots = 8;
SRWLOCK pendingLock = SRWLOCK_INIT;
std::array<HANDLE, kPendingSlots> pendingHandles{};
bool exiting = false;

class PendingLock {
public:
    PendingLock() { AcquireSRWLockExclusive(&pendingLock); }
    ~PendingLock() { ReleaseSRWLockExclusive(&pendingLock); }
    PendingLock(const PendingLock&) = delete;
    PendingLock& operator=(const PendingLock&) = delete;
};

HANDLE handleOf(const ReplacementFile& file) {
    return reinterpret_cast<HANDLE>(file.handle);
}

// INVALID_HANDLE_VALUE is -1 as a pointer, so a default ReplacementFile counts as closed.
bool isOpen(const ReplacementFile& file) {
    return handleOf(file) != INVALID_HANDLE_VALUE;
}

bool fail(ReplacementFile& file, WriteFault fault, DWORD error = 0) {
    file.failure = {fault, static_cast<std::uint32_t>(error)};
    return false;
}

bool failWithLastError(ReplacementFile& file) {
    return fail(file, WriteFault::System, GetLastError());
}

std::filesystem::path temporaryPathFor(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    return temporary;
}

// No sharing: no other program opens the passwords while they are written, and a second copy
// of this program cannot remove or write the file of the first. DELETE lets an interruption mark
// the file for removal through this handle.
HANDLE createExclusively(const std::filesystem::path& path) {
    return CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A symbolic link or a junction, which the move would replace rather than the file it names. Other
// reparse points (a cloud file not yet on the disk, a deduplicated one) are files as any other.
bool isLink(const std::filesystem::path& path) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(search);
    return found.dwReserved0 == IO_REPARSE_TAG_SYMLINK ||
           found.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT;
}

// Only a regular file that may be written, or nothing, may be replaced.
bool mayReplace(ReplacementFile& file) {
    const DWORD existing = GetFileAttributesW(file.target.c_str());
    if (existing == INVALID_FILE_ATTRIBUTES) {
        return true;  // nothing there, or nothing that can be looked at: the steps say why
    }
    if ((existing & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return fail(file, WriteFault::Directory);
    }
    if ((existing & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && isLink(file.target)) {
        return fail(file, WriteFault::SymbolicLink);
    }
    if ((existing & FILE_ATTRIBUTE_DEVICE) != 0) {
        return fail(file, WriteFault::Device);
    }
    if ((existing & FILE_ATTRIBUTE_READONLY) != 0) {
        return fail(file, WriteFault::ReadOnly);
    }
    return true;
}

bool markForRemoval(HANDLE handle, bool remove) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = remove ? TRUE : FALSE;
    return SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                      sizeof disposition) != FALSE;
}

// Under the lock.
void listPending(ReplacementFile& file) {
    for (std::size_t slot = 0; slot < kPendingSlots; ++slot) {
        if (pendingHandles[slot] == nullptr) {
            pendingHandles[slot] = handleOf(file);
            file.pendingSlot = static_cast<int>(slot);
            return;
        }
    }
}

void unlistPending(ReplacementFile& file) {
    if (file.pendingSlot >= 0) {
        pendingHandles[static_cast<std::size_t>(file.pendingSlot)] = nullptr;
        file.pendingSlot = -1;
    }
}

void closeHandle(ReplacementFile& file) {
    CloseHandle(handleOf(file));
    file.handle = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
}

}  // namespace

bool openReplacement(ReplacementFile& file, const std::filesystem::path& target, TemporaryName) {
    abandonReplacement(file);
    file.failure = {};
    file.target = target;
    if (!mayReplace(file)) {
        return false;
    }
    file.temporary = temporaryPathFor(target);
    HANDLE handle = createExclusively(file.temporary);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) {
        // One left by an earlier run is removed; one that another writer holds is not.
        if (!DeleteFileW(file.temporary.c_str())) {
            return failWithLastError(file);
        }
        handle = createExclusively(file.temporary);
    }
    if (handle == INVALID_HANDLE_VALUE) {
        return failWithLastError(file);
    }
    markForRemoval(handle, true);  // where a file system cannot, the console handler still can
    const PendingLock lock;
    file.handle = reinterpret_cast<std::intptr_t>(handle);
    if (exiting) {
        closeHandle(file);
        DeleteFileW(file.temporary.c_str());
        return fail(file, WriteFault::System, ERROR_OPERATION_ABORTED);
    }
    listPending(file);
    return true;
}

bool writeReplacement(ReplacementFile& file, const char* bytes, std::size_t count) {
    if (!isOpen(file)) {
        return false;
    }
    while (count != 0) {
        const DWORD part =
            static_cast<DWORD>(std::min<std::size_t>(count, std::numeric_limits<DWORD>::max()));
        DWORD written = 0;
        if (!WriteFile(handleOf(file), bytes, part, &written, nullptr)) {
            return failWithLastError(file);
        }
        if (written == 0) {
            return fail(file, WriteFault::System, ERROR_WRITE_FAULT);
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
    bool done = FlushFileBuffers(handleOf(file)) != FALSE || failWithLastError(file);
    // Under the lock: an interruption waits for the move, or the move does not happen.
    const PendingLock lock;
    if (exiting) {
        done = fail(file, WriteFault::System, ERROR_OPERATION_ABORTED);
    }
    unlistPending(file);
    done = done && (markForRemoval(handleOf(file), false) || failWithLastError(file));
    done = (CloseHandle(handleOf(file)) != FALSE || failWithLastError(file)) && done;
    file.handle = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
    done = done && mayReplace(file) &&
           (MoveFileExW(file.temporary.c_str(), file.target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE ||
            failWithLastError(file));
    if (!done) {
        DeleteFileW(file.temporary.c_str());
    }
    return done;
}

void abandonReplacement(ReplacementFile& file) {
    if (isOpen(file)) {
        const PendingLock lock;
        unlistPending(file);
        closeHandle(file);
        DeleteFileW(file.temporary.c_str());
    }
}

void removeTemporaryFilesForExit() {
    const PendingLock lock;
    exiting = true;
    for (const HANDLE handle : pendingHandles) {
        if (handle != nullptr) {
            markForRemoval(handle, true);
        }
    }
}

}  // namespace zelmar
