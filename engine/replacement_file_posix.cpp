// The replaced file on POSIX systems. On Linux the batch goes to an unnamed file in the target's
// directory (O_TMPFILE), which nothing can see, which no other writer can touch and which the
// system removes whenever the process ends before the commit, even by SIGKILL; the commit gives
// it a unique name and renames that over the target, since a link cannot replace a name. Where
// the file system has no unnamed files, the file gets a unique name from the start (O_EXCL, mode
// 0600). Every step works relative to the directory, held open from the start, which is also put
// on the disk after the rename.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "replacement_file.h"

namespace zelmar {
namespace {

// The temporary files that have a name, for removeTemporaryFilesForExit: a signal handler reads
// them, so each is a plain record that stays allocated while it is listed.
struct PendingName {
    int directory;
    char name[NAME_MAX + 1];
};

constexpr std::size_t kPendingSlots = 8;
std::array<std::atomic<PendingName*>, kPendingSlots> pendingNames{};

int listPending(int directory, const std::string& name) {
    auto* pending = new PendingName{directory, {}};
    std::memcpy(pending->name, name.c_str(), name.size() + 1);
    for (std::size_t slot = 0; slot < kPendingSlots; ++slot) {
        PendingName* empty = nullptr;
        if (pendingNames[slot].compare_exchange_strong(empty, pending)) {
            return static_cast<int>(slot);
        }
    }
    delete pending;  // more writers at once than slots: only the removal on a signal is lost
    return -1;
}

void unlistPending(ReplacementFile& file) {
    if (file.pendingSlot >= 0) {
        delete pendingNames[static_cast<std::size_t>(file.pendingSlot)].exchange(nullptr);
        file.pendingSlot = -1;
    }
}

int fd(std::intptr_t handle) {
    return static_cast<int>(handle);
}

bool fail(ReplacementFile& file, WriteFault fault, int error = 0) {
    file.failure = {fault, static_cast<std::uint32_t>(error)};
    return false;
}

bool failWithErrno(ReplacementFile& file) {
    return fail(file, WriteFault::System, errno);
}

std::string leafOf(const ReplacementFile& file) {
    return file.target.filename().string();
}

// ".<target's name>.<16 hex digits>.tmp", the target's name shortened (never inside a UTF-8
// sequence) so that the whole stays within NAME_MAX whatever the target's length. Unique by its
// random part; O_EXCL or the link's EEXIST catches the rare name that is taken.
std::string uniqueName(const std::string& leaf) {
    constexpr std::size_t kRoomForName = NAME_MAX - (1 + 1 + 16 + 4);
    std::size_t kept = std::min(leaf.size(), kRoomForName);
    while (kept > 0 && kept < leaf.size() &&
           (static_cast<unsigned char>(leaf[kept]) & 0xC0) == 0x80) {
        --kept;
    }
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        bits = (static_cast<std::uint64_t>(::getpid()) << 32) ^ counter.fetch_add(1);
    }
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(bits));
    // Appended in steps: GCC 12 at -O3 takes the chain of + for an overlapping copy.
    std::string name = ".";
    name.append(leaf, 0, kept);
    name += suffix;
    return name;
}

// Only a regular file that this user may write, or nothing, may be replaced. The target is
// looked at itself, not through a symbolic link: rename would replace the link, not the file it
// names. As root, who may write anything, the owner's write bit stands for the file's intent.
bool mayReplace(ReplacementFile& file) {
    const std::string leaf = leafOf(file);
    struct stat existing {};
    if (::fstatat(fd(file.directory), leaf.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT || failWithErrno(file);
    }
    const mode_t mode = existing.st_mode;
    if (S_ISREG(mode)) {
        const bool readOnly = ::geteuid() == 0 ? (mode & S_IWUSR) == 0
                                               : ::faccessat(fd(file.directory), leaf.c_str(), W_OK,
                                                             AT_EACCESS) != 0 &&
                                                     errno == EACCES;
        return !readOnly || fail(file, WriteFault::ReadOnly);
    }
    if (S_ISDIR(mode)) {
        return fail(file, WriteFault::Directory);
    }
    if (S_ISLNK(mode)) {
        return fail(file, WriteFault::SymbolicLink);
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return fail(file, WriteFault::Device);
    }
    if (S_ISFIFO(mode)) {
        return fail(file, WriteFault::Fifo);
    }
    return fail(file, WriteFault::NotRegular);
}

std::string procPath(int descriptor) {
    return "/proc/self/fd/" + std::to_string(descriptor);
}

// An unnamed file, or -1 where the file system or the system cannot make one or cannot link it
// later (no /proc to link it through): then a named one serves.
int createUnnamed(int directory) {
#if defined(O_TMPFILE)
    const int descriptor = ::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor >= 0 && ::access(procPath(descriptor).c_str(), F_OK) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
#else
    (void)directory;
    return -1;
#endif
}

bool createNamed(ReplacementFile& file) {
    const std::string leaf = leafOf(file);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = uniqueName(leaf);
        // O_EXCL never opens a file or follows a link that is already there.
        const int descriptor = ::openat(fd(file.directory), name.c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            file.handle = descriptor;
            file.temporary = file.target.parent_path() / name;
            file.pendingSlot = listPending(fd(file.directory), name);
            return true;
        }
        if (errno != EEXIST) {
            return failWithErrno(file);
        }
    }
    return fail(file, WriteFault::System, EEXIST);
}

// Gives the unnamed file a unique name, listed for a signal before it exists.
bool linkUnnamed(ReplacementFile& file) {
    const std::string leaf = leafOf(file);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = uniqueName(leaf);
        file.pendingSlot = listPending(fd(file.directory), name);
        if (::linkat(AT_FDCWD, procPath(fd(file.handle)).c_str(), fd(file.directory), name.c_str(),
                     AT_SYMLINK_FOLLOW) == 0) {
            file.temporary = file.target.parent_path() / name;
            return true;
        }
        const int error = errno;
        unlistPending(file);
        if (error != EEXIST) {
            return fail(file, WriteFault::System, error);
        }
    }
    return fail(file, WriteFault::System, EEXIST);
}

void closeDescriptors(ReplacementFile& file) {
    if (file.handle >= 0) {
        ::close(fd(file.handle));
        file.handle = -1;
    }
    if (file.directory >= 0) {
        ::close(fd(file.directory));
        file.directory = -1;
    }
}

// Removes the named temporary file, then forgets it: a signal between the two finds it gone.
void removeTemporary(ReplacementFile& file) {
    if (!file.temporary.empty()) {
        ::unlinkat(fd(file.directory), file.temporary.filename().c_str(), 0);
        file.temporary.clear();
    }
    unlistPending(file);
}

}  // namespace

bool openReplacement(ReplacementFile& file, const std::filesystem::path& target,
                     TemporaryName name) {
    abandonReplacement(file);
    file.failure = {};
    file.target = target;
    if (target.filename().empty()) {
        return fail(file, WriteFault::System, EISDIR);
    }
    const std::filesystem::path parent = target.parent_path().empty() ? "." : target.parent_path();
    int directory = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0 && errno == EACCES) {
        // A folder that may be written but not listed: enough to create and rename in.
        directory = ::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (directory < 0) {
        return failWithErrno(file);
    }
    file.directory = directory;
    if (!mayReplace(file)) {
        closeDescriptors(file);
        return false;
    }
    file.handle = name == TemporaryName::AtCommit ? createUnnamed(directory) : -1;
    if (file.handle < 0 && !createNamed(file)) {
        closeDescriptors(file);
        return false;
    }
    return true;
}

bool writeReplacement(ReplacementFile& file, const char* bytes, std::size_t count) {
    if (file.handle < 0) {
        return false;
    }
    while (count != 0) {
        const ssize_t written = ::write(fd(file.handle), bytes, count);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failWithErrno(file);
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

bool commitReplacement(ReplacementFile& file) {
    if (file.handle < 0) {
        return false;
    }
    bool done = ::fsync(fd(file.handle)) == 0 || failWithErrno(file);
    done = done && (!file.temporary.empty() || linkUnnamed(file));
    const int descriptor = fd(file.handle);
    file.handle = -1;
    done = (::close(descriptor) == 0 || failWithErrno(file)) && done;
    // Looked at again just before: what took the target's place since the open is not replaced.
    done = done && mayReplace(file);
    const std::string leaf = leafOf(file);
    done = done && (::renameat(fd(file.directory), file.temporary.filename().c_str(),
                               fd(file.directory), leaf.c_str()) == 0 ||
                    failWithErrno(file));
    if (done) {
        file.temporary.clear();
        unlistPending(file);
        // The new name is the target's now, whatever this says.
        ::fsync(fd(file.directory));
    } else {
        removeTemporary(file);
    }
    closeDescriptors(file);
    return done;
}

void abandonReplacement(ReplacementFile& file) {
    if (file.handle >= 0) {
        ::close(fd(file.handle));
        file.handle = -1;
    }
    removeTemporary(file);
    closeDescriptors(file);
}

void removeTemporaryFilesForExit() {
    for (std::atomic<PendingName*>& slot : pendingNames) {
        if (const PendingName* pending = slot.load()) {
            ::unlinkat(pending->directory, pending->name, 0);
        }
    }
}

}  // namespace zelmar
