// One run of zelmar from its arguments to its exit status: every refusal before anything is
// generated, then the passwords to standard output or to a file, or the entropy.
#pragma once

#include <string>
#include <vector>

namespace zelmar::cli {

// The arguments after the program name; the exit status (0, or kExitFailed, kExitRefused).
int runZelmar(const std::vector<std::string>& arguments);

}  // namespace zelmar::cli
