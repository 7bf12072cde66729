// engine-transcript: runs the generation engine headlessly on the generate commands of a JSON
// document read from standard input and prints every effect as JSON Lines (see README).
#include <cstdio>
#include <exception>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "generate.h"
#include "mt19937.h"
#include "recording_host.h"
#include "transcript_document.h"

namespace {

// The exit status for a bad argument or document; failed output and exceptions give 1.
constexpr int kMalformedInput = 2;

// One generator and one host serve the whole document, so each command goes on from the draws the
// last one left, and reordering commands changes their passwords.
template <class Unit>
void runCommands(const zelmar::transcript::TranscriptDocument& document, bool dumpFile) {
    zelmar::MT19937 random(document.seed);
    zelmar::transcript::RecordingHost<Unit> host(dumpFile);
    for (const auto& command : document.commands) {
        // An outcome that generate returns is recorded here, after the events of the command
        // itself and before its end line.
        if (const auto ending = zelmar::generate(zelmar::transcript::requestFor<Unit>(command),
                                                 random, host, host)) {
            host.showOutcome(*ending);
        }
        // The draw is taken from a copy, so showing the next value does not use it up: the
        // following command still starts with it.
        zelmar::MT19937 peek = random;
        zelmar::transcript::writeLine(zelmar::transcript::endLine(peek.draw()));
    }
}

int run(int argc, char** argv) {
    bool dumpFile = true;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--no-file-dump") {
            dumpFile = false;
        } else {
            std::fprintf(stderr,
                         "engine-transcript: unknown argument \"%s\" (usage: "
                         "engine-transcript [--no-file-dump] < document.json)\n",
                         argv[i]);
            return kMalformedInput;
        }
    }
    // Reads standard input to its end before any parsing. The braces keep this from being read as
    // a function declaration.
    const std::string input{std::istreambuf_iterator<char>(std::cin),
                            std::istreambuf_iterator<char>()};
    std::string error;
    const auto document = zelmar::transcript::readTranscriptDocument(input, error);
    if (!document) {
        std::fprintf(stderr, "engine-transcript: %s\n", error.c_str());
        return kMalformedInput;
    }
    // The unit type is chosen once, for all commands of the document.
    if (document->path == zelmar::transcript::TextPath::Wide) {
        runCommands<char16_t>(*document, dumpFile);
    } else {
        runCommands<char>(*document, dumpFile);
    }
    // Standard output may still hold buffered lines, so a write error can first show at this
    // flush, and it then gives status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Nothing below is meant to throw; this only keeps an allocation failure from aborting.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "engine-transcript: %s\n", e.what());
        return 1;
    }
}
