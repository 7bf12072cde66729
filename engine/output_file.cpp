#include "output_file.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "secure_wipe.h"

namespace zelmar {
namespace {

// The buffer holds passwords: zeroed before it is filled again and before it is freed.
void wipeBuffer(OutputFile& file) {
    if (file.buffer != nullptr) {
        wipeSecurely(std::as_writable_bytes(std::span(file.buffer.get(), kOutputBufferSize)));
    }
}

void releaseBuffer(OutputFile& file) {
    wipeBuffer(file);
    file.buffer.reset();
    file.used = 0;
}

bool flush(OutputFile& file) {
    if (file.used != 0 && !writeReplacement(file.file, file.buffer.get(), file.used)) {
        file.failed = true;
        file.failure = file.file.failure;
    }
    wipeSecurely(std::as_writable_bytes(std::span(file.buffer.get(), file.used)));
    file.used = 0;
    return !file.failed;
}

bool open(OutputFile& file) {
    if (!openReplacement(file.file, file.target)) {
        file.failed = true;
        file.failure = file.file.failure;
        return false;
    }
    file.buffer = std::make_unique<char[]>(kOutputBufferSize);
    file.table = &cp932Table();
    return true;
}

// Room for at least count bytes in the buffer.
bool reserve(OutputFile& file, std::size_t count) {
    return kOutputBufferSize - file.used >= count || flush(file);
}

// Writes the code page 932 form of units to out, at most two bytes a unit; returns the bytes
// written. Through a local pointer, since byte stores could alias the file's counters.
std::size_t convert(std::u16string_view units, const Cp932Table& table, char* out) {
    bool ascii = true;  // ASCII is its own code; the common case goes in one narrowing copy
    for (const char16_t unit : units) {
        ascii &= unit < 0x80;
    }
    if (ascii) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            out[i] = static_cast<char>(units[i]);
        }
        return units.size();
    }
    char* const start = out;
    for (const char16_t unit : units) {
        const Cp932Code& code = table[unit];
        if (code.size == 0) {
            *out++ = '?';
        } else {
            out[0] = code.bytes[0];
            out[1] = code.bytes[1];
            out += code.size;
        }
    }
    return static_cast<std::size_t>(out - start);
}

bool append(OutputFile& file, std::u16string_view password) {
    // A password too long for the buffer goes in pieces.
    while (!password.empty()) {
        if (!reserve(file, 2)) {
            return false;
        }
        const std::size_t count = std::min(password.size(), (kOutputBufferSize - file.used) / 2);
        file.used += convert(password.substr(0, count), *file.table, file.buffer.get() + file.used);
        password.remove_prefix(count);
    }
    return true;
}

bool append(OutputFile& file, std::string_view password) {
    while (!password.empty()) {
        if (!reserve(file, 1)) {
            return false;
        }
        const std::size_t count = std::min(password.size(), kOutputBufferSize - file.used);
        std::memcpy(file.buffer.get() + file.used, password.data(), count);
        file.used += count;
        password.remove_prefix(count);
    }
    return true;
}

}  // namespace

OutputFile::~OutputFile() {
    releaseBuffer(*this);
}

template <class Unit>
bool writePasswordLine(OutputFile& file, std::basic_string_view<Unit> password) {
    if (file.failed || (file.buffer == nullptr && !open(file))) {
        return false;
    }
    if (!append(file, password) || !reserve(file, 2)) {
        return false;
    }
    file.buffer[file.used++] = '\r';
    file.buffer[file.used++] = '\n';
    return true;
}

bool closeOutputFile(OutputFile& file) {
    if (file.buffer == nullptr) {
        return !file.failed;
    }
    if (!flush(file) || !commitReplacement(file.file)) {
        file.failure = file.failure ? file.failure : file.file.failure;
        abandonOutputFile(file);
        return false;
    }
    releaseBuffer(file);
    return true;
}

void abandonOutputFile(OutputFile& file) {
    abandonReplacement(file.file);
    file.failed = true;
    releaseBuffer(file);
}

template bool writePasswordLine<char16_t>(OutputFile&, std::u16string_view);
template bool writePasswordLine<char>(OutputFile&, std::string_view);

}  // namespace zelmar
