// A kernel handle (an event, a thread) that closes itself, so that no path out of a function can
// forget it. Null, never INVALID_HANDLE_VALUE, is the empty handle: the functions it takes its
// handles from (CreateEventW, _beginthreadex) report failure so.
#pragma once

#include <windows.h>

#include <utility>

namespace zelmar {

class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    ~OwnedHandle() { close(); }

    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    void close() {
        if (handle_ != nullptr) {
            CloseHandle(handle_);
        }
    }

    HANDLE handle_ = nullptr;
};

}  // namespace zelmar
