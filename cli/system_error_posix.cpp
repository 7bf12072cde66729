// strerror's text. zelmar never sets the C library's locale, so the text is the C locale's
// (English) in both of zelmar's languages.
#include <cstring>

#include "system_error.h"

namespace zelmar::cli {

std::string systemErrorText(std::uint32_t code) {
    return std::strerror(static_cast<int>(code));
}

}  // namespace zelmar::cli
