/*
 * Builds the batch request and a per-process directory for its output. A ScratchDirectory with
 * ok() true must be alive while a batch runs and readOutputFile reads, because both use the
 * current directory.
 */
#include "batch_workload.h"

#include <unistd.h>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zelmar::bench {

template <class Unit>
BasicGenerationRequest<Unit> batchRequest(std::int32_t passwords) {
    BasicGenerationRequest<Unit> request = defaultRequest<Unit>();
    for (const char* key : {"HalEngSma", "HalEngBig", "HalNum"}) {
        request.checkedClasses[classIndexOfKey(key)] = true;
    }
    request.lengthValues = {kPasswordLength, kPasswordLength};
    request.batchEnabled = true;
    request.batchCount = passwords;
    return request;
}

// The template's body is visible only here, so each Unit that callers use needs its instantiation.
template BasicGenerationRequest<char16_t> batchRequest<char16_t>(std::int32_t);
template BasicGenerationRequest<char> batchRequest<char>(std::int32_t);

ScratchDirectory::ScratchDirectory() {
    std::error_code error;
    previous_ = std::filesystem::current_path(error);
    if (error) {
        return;
    }
    path_ = std::filesystem::temp_directory_path(error) /
            ("zelmar-bench-" + std::to_string(::getpid()));
    // create_directories also returns false, without an error, when the directory already exists,
    // so a leftover one keeps ok_ false.
    if (error || !std::filesystem::create_directories(path_, error)) {
        return;
    }
    std::filesystem::current_path(path_, error);
    ok_ = !error;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code error;
    // Leaving comes before removal, so that the process does not delete its own current directory.
    std::filesystem::current_path(previous_, error);
    std::filesystem::remove_all(path_, error);
}

std::string readOutputFile() {
    std::ifstream in(kOutputFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zelmar::bench
