// Why a batch file could not be written: a value for the caller to word (the window keeps one
// message for all of them; the command line says which).
#pragma once

#include <cstdint>

namespace zelmar {

enum class WriteFault : std::uint8_t {
    None,
    System,        // systemError holds errno or GetLastError()'s code
    Directory,     // the target is a directory
    SymbolicLink,  // the target is a symbolic link (or a junction on Windows)
    Device,        // a character or block device
    Fifo,          // a FIFO (named pipe)
    NotRegular,    // any other kind of file that is not a regular one (a socket)
    ReadOnly,      // a regular file that this user may not write
};

struct WriteFailure {
    WriteFault fault = WriteFault::None;
    std::uint32_t systemError = 0;

    explicit operator bool() const { return fault != WriteFault::None; }
    friend bool operator==(const WriteFailure&, const WriteFailure&) = default;
};

}  // namespace zelmar
