// The tool's input: one JSON document with the seed, the text path and the generate commands.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generation.h"

namespace zelmar::transcript {

enum class TextPath { Wide, Byte };

// One generate command as the document states it, in UTF-16 whatever the path; members the
// document leaves out hold what a missing settings file and untouched controls give. Class
// characters and the pattern are kept whole, however long: cutting them as loading does is the
// document's business, and the engine takes texts of any length.
struct TranscriptCommand {
    std::array<bool, kClassCount> checked{};
    std::array<std::optional<std::u16string>, kFixedClassCount> classCharacters;  // unset: default
    std::u16string freeText;
    std::array<std::u16string, 2> lengthTexts{u"8", u"8"};
    Method method = Method::Random;
    bool formEnabled = false;
    std::u16string formPattern;
    bool batchEnabled = false;
    std::int32_t batchCount = kDefaultBatchCount;
    std::array<std::uint32_t, kClassCount> frequencies = kDefaultFrequencies;
    bool everyClass = false;
};

struct TranscriptDocument {
    std::uint32_t seed = 0;
    TextPath path = TextPath::Wide;
    std::vector<TranscriptCommand> commands;
};

// Parses and checks the whole document before anything runs. On malformed input gives nullopt
// and a one-line description in error.
std::optional<TranscriptDocument> readTranscriptDocument(std::string_view json, std::string& error);

// The request the main window would gather for the command on the path of Unit: texts in UTF-16
// or in code page 932, the length texts read as the fields' bytes (at most 99) and converted.
template <class Unit>
BasicGenerationRequest<Unit> requestFor(const TranscriptCommand& command);

}  // namespace zelmar::transcript
