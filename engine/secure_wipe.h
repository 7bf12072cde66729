// Wiping memory that held a password or a draw before it is freed or reused: the one helper every
// such buffer goes through.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace zelmar {

// Zeros the bytes in a way the compiler may not drop as a dead store (SecureZeroMemory,
// explicit_bzero); one source per platform.
void wipeSecurely(std::span<std::byte> bytes);

// Wipes the whole of a string's storage, past its end too (a longer text may have been there),
// and empties it; the storage stays for reuse. A string that grows moves to new storage and frees
// the old unwiped: give one that holds a secret its room first.
template <class Unit, class Traits, class Allocator>
void wipeAndClear(std::basic_string<Unit, Traits, Allocator>& text) {
    text.resize(text.capacity());  // never reallocates, and makes every unit ours to write
    wipeSecurely(std::as_writable_bytes(std::span(text.data(), text.size())));
    text.clear();
}

}  // namespace zelmar
