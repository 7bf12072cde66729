// The output file of a batch (Zelmarquintos.txt in the current directory unless the caller names
// another): streamed through a fixed buffer, one password and CR LF per line, into a temporary
// file that replaces the target only when the batch is complete. Written in binary with the CR
// added here, so that the bytes are the same on every platform.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "cp932.h"
#include "generation.h"
#include "replacement_file.h"

namespace zelmar {

inline constexpr std::size_t kOutputBufferSize = 64 * 1024;

// A file that is neither closed nor abandoned when its owner ends is abandoned: the target keeps
// its old bytes.
struct OutputFile {
    std::filesystem::path target = kOutputFileName;
    ReplacementFile file;
    bool failed = false;   // once a step failed or the lines were dropped, every step fails
    WriteFailure failure;  // why a step failed
    std::unique_ptr<char[]> buffer;  // wiped before it is freed
    std::size_t used = 0;
    const Cp932Table* table = nullptr;

    OutputFile() = default;
    explicit OutputFile(std::filesystem::path targetPath) : target(std::move(targetPath)) {}
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();
};

// Adds one line: the password, code page 932 on the wide-text path ('?' for a unit without a
// form), its bytes unchanged on the byte-text path, then CR LF. The first call of a batch opens
// the temporary file. False once it could not be opened or written; failure then says why.
template <class Unit>
bool writePasswordLine(OutputFile& file, std::basic_string_view<Unit> password);

// Writes out the buffer and moves the complete file over the target; false when that or an
// earlier step failed, and then the temporary file is gone and the target is as it was.
bool closeOutputFile(OutputFile& file);

// Drops the lines written so far: the temporary file is removed, the target is as it was.
void abandonOutputFile(OutputFile& file);

}  // namespace zelmar
