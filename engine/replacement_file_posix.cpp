// The replaced file on POSIX systems: open with O_EXCL, fsync, rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "replacement_file.h"

namespace zelmar {
namespace {

// Only the owner may read the passwords; O_EXCL with O_NOFOLLOW never writes through a link
// that someone put in the temporary file's place.
int createExclusively(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

void closeHandle(ReplacementFile& file) {
    ::close(static_cast<int>(file.handle));
    file.handle = -1;
}

}  // namespace

bool openReplacement(ReplacementFile& file, const std::filesystem::path& target) {
    // Must come before the paths are overwritten: a file still open from an earlier use is
    // unlinked by its old temporary name.
    abandonReplacement(file);
    struct stat existing{};
    // A failed stat is no obstacle, since the target need not exist yet.
    if (::stat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        return false;
    }
    file.target = target;
    file.temporary = temporaryPathFor(target);
    int fd = createExclusively(file.temporary);
    // One retry only, and only when the name was taken and could be removed. The errno tested is
    // the one the failed open left.
    if (fd < 0 && errno == EEXIST && ::unlink(file.temporary.c_str()) == 0) {
        fd = createExclusively(file.temporary);
    }
    file.handle = fd;
    return fd >= 0;
}

bool writeReplacement(ReplacementFile& file, const char* bytes, std::size_t count) {
    if (file.handle < 0) {
        return false;
    }
    while (count != 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t written = ::write(static_cast<int>(file.handle), bytes, count);
        if (written < 0) {
            // A signal came before any byte was written, so the same bytes are tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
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
    const bool synced = ::fsync(static_cast<int>(file.handle)) == 0;
    // Closed even when fsync failed, so the descriptor is not leaked; a close error also counts as
    // failure, because some file systems report a lost write only here.
    const bool closed = ::close(static_cast<int>(file.handle)) == 0;
    // From here on the destructor finds nothing open, so it neither closes the descriptor again
    // nor unlinks the name.
    file.handle = -1;
    if (synced && closed && ::rename(file.temporary.c_str(), file.target.c_str()) == 0) {
        return true;
    }
    ::unlink(file.temporary.c_str());
    return false;
}

void abandonReplacement(ReplacementFile& file) {
    if (file.handle >= 0) {
        closeHandle(file);
        ::unlink(file.temporary.c_str());
    }
}

}  // namespace zelmar
