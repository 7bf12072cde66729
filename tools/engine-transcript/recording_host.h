// A host that records every effect of the engine as an event line on standard output, and reads
// back the output file whenever the engine hands it over.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "cp932.h"
#include "event_lines.h"
#include "generation.h"
#include "window_messages.h"

namespace zelmar::transcript {

inline void writeLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
}

// Zelmarquintos.txt of the current directory as lower-case hex; nullopt when no such file.
inline std::optional<std::string> outputFileHex() {
    std::error_code error;
    if (!std::filesystem::is_regular_file(kOutputFileName, error)) {
        return std::nullopt;
    }
    std::ifstream in(kOutputFileName, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return hexUnits<char>(bytes);
}

// Byte-path texts are code page 932; the events carry them as UTF-8 like the wide path's.
inline std::u16string eventText(std::u16string_view text) {
    return std::u16string(text);
}
inline std::u16string eventText(std::string_view bytes) {
    return fromCp932(bytes).value_or(u"\uFFFD");
}

template <class Unit>
class RecordingHost final : public BasicGenerationHost<Unit>, public BatchOutput {
public:
    using View = typename BasicGenerationHost<Unit>::View;

    explicit RecordingHost(bool dumpFile) : dumpFile_(dumpFile) {}

    void notify(const Outcome& notice) override { showOutcome(notice); }
    void setLengthFieldText(LengthField field, View text) override {
        writeLine(lengthFieldLine(field, eventText(text)));
    }
    void showPassword(View password) override { writeLine(passwordLine(hexUnits(password))); }
    void openOutputFile() override {
        writeLine(openOutputFileLine(dumpFile_, dumpFile_ ? outputFileHex() : std::nullopt));
    }

    // The warning event of the window's message box for the outcome: a notice, or how the
    // command ended.
    void showOutcome(const Outcome& outcome) {
        const WindowMessage message = windowMessage(outcome.kind);
        writeLine(warningLine(eventText(inUnits<Unit>(message.text)),
                              eventText(inUnits<Unit>(message.caption))));
    }

private:
    bool dumpFile_;
};

}  // namespace zelmar::transcript
