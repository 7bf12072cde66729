// The system's own words for an error code (errno on POSIX, GetLastError() on Windows), as UTF-8
// without a line end, for the reason after "could not write".
#pragma once

#include <cstdint>
#include <string>

namespace zelmar::cli {

std::string systemErrorText(std::uint32_t code);

}  // namespace zelmar::cli
