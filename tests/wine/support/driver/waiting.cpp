/*
 * Repeats a condition on the calling thread until it holds or a steady-clock deadline passes; only
 * the deadline records a failure, a nonfatal one.
 */
#include "waiting.h"

#include <gtest/gtest.h>

#include <thread>

namespace zelmar::driver {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

bool waitUntil(const std::function<bool()>& test, std::string_view what,
               std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    for (;;) {
        // Tested before the clock is read, so even a zero timeout gets one try.
        if (test()) {
            return true;
        }
        if (Clock::now() >= end) {
            ADD_FAILURE() << "timed out after " << timeout.count() << " ms waiting for " << what;
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

}  // namespace zelmar::driver
