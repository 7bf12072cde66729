// Waiting: every wait of the driver polls every kPollInterval up to kTimeout (see driver.h).
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

namespace zelmar::driver {

inline constexpr std::chrono::milliseconds kPollInterval{5};
inline constexpr std::chrono::milliseconds kTimeout{5000};

// Polls the test until it holds or the timeout passes; on timeout records "timed out waiting for
// <what>".
bool waitUntil(const std::function<bool()>& test, std::string_view what,
               std::chrono::milliseconds timeout = kTimeout);

}  // namespace zelmar::driver
