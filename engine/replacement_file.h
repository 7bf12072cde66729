// A file written beside its target and moved over the target only once it is complete, so that
// the target holds either all of its old bytes or all of the new ones. Each writer owns its
// temporary file and commits only that one: on Linux an unnamed file (O_TMPFILE) that gets a name
// of its own only to be renamed over the target, or a file of a unique name where the file system
// has no unnamed files; on Windows "<target>.tmp", held without sharing, so that a second writer
// of the same target fails while the first one writes, and marked for removal until the commit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "write_failure.h"

namespace zelmar {

struct ReplacementFile {
    std::filesystem::path target;
    // The temporary file's name while it has one: on Linux empty for the unnamed file until its
    // commit links it.
    std::filesystem::path temporary;
    std::intptr_t handle = -1;     // a file descriptor, or a Windows HANDLE; -1 when closed
    std::intptr_t directory = -1;  // POSIX: the target's directory, held open; -1 elsewhere
    int pendingSlot = -1;          // its place among the files removed on an interruption
    WriteFailure failure;          // why the last step failed

    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // A file neither committed nor abandoned is abandoned.
    ~ReplacementFile();
};

// Where the system can make one, the temporary file is unnamed until its commit (Linux); FromStart
// gives it its unique name at once, as a file system without unnamed files does. Windows always
// names it "<target>.tmp".
enum class TemporaryName { AtCommit, FromStart };

// Creates the temporary file, for this writer alone. Only a regular file or nothing may be
// replaced: a target of any other kind (a symbolic link is not followed) or a regular file that
// this user may not write fails here, before any line is made. As root, the owner's write bit
// decides, as it would for the owner.
bool openReplacement(ReplacementFile& file, const std::filesystem::path& target,
                     TemporaryName name = TemporaryName::AtCommit);

bool writeReplacement(ReplacementFile& file, const char* bytes, std::size_t count);

// Puts the bytes on the disk, moves the file over the target and puts the directory on the disk
// too. On failure the temporary file is removed and the target is as it was. True means that this
// writer's complete file replaced the target: another writer may replace it in turn.
bool commitReplacement(ReplacementFile& file);

// Closes and removes the temporary file; nothing when none is open.
void abandonReplacement(ReplacementFile& file);

// For an interruption (a signal on POSIX, a console control event on Windows): removes every
// temporary file of this process that has a name, so that no partial batch is left once the
// process ends. Safe in a signal handler. On Windows it first waits for a commit under way, and
// every later commit fails; the process is expected to end.
void removeTemporaryFilesForExit();

}  // namespace zelmar
