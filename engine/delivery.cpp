/*
 * Takes passwords from a maker and passes them to the host or to a batch file, turning failures
 * into an Outcome. For a batch, deliver hands a job to runBatch; the job writes one line per pass
 * and records how it ended, and deliver reads that end once runBatch has returned. deliverEach
 * shows several passwords in a row without a batch.
 */
#include "delivery.h"

#include <filesystem>

#include "output_file.h"

namespace zelmar {
namespace {

constexpr Outcome kRandomUnavailable = outcomeOf(OutcomeKind::RandomUnavailable);

enum class BatchEnd { Complete, NotWritten, RandomFailed, Stopped };

// The passes of a batch: one line each, into the temporary file that replaces the output file
// only when the batch is complete.
template <class Unit>
class BatchPasses final : public BatchJob {
public:
    // The target path is kept by reference and the maker points at its callable, so both must
    // outlive the job.
    BatchPasses(std::int32_t total, const std::filesystem::path& target,
                PasswordMaker<Unit> makePassword)
        : BatchJob(total), target_(target), makePassword_(makePassword) {}

    void run() override { end_ = writeAll(); }

    BatchEnd end() const { return end_; }
    const WriteFailure& failure() const { return failure_; }

private:
    // Every early return leaves the file to its destructor, which drops the lines written.
    BatchEnd writeAll() {
        OutputFile file(target_);
        for (std::int32_t pass = 0; pass < total(); ++pass) {
            if (stopRequested()) {
                return BatchEnd::Stopped;
            }
            const auto password = makePassword_(this);
            if (!password) {
                // The maker gives nullopt both for a stop and for a failed source, so the stop is
                // asked about again to tell them apart.
                return stopRequested() ? BatchEnd::Stopped : BatchEnd::RandomFailed;
            }
            if (!writePasswordLine<Unit>(file, *password)) {
                // The file is local to this call, so its failure is copied out before it is
                // destroyed.
                failure_ = file.failure;
                return BatchEnd::NotWritten;
            }
            countWritten(pass + 1);
        }
        // Catches a stop asked for during the last pass, while the old file can still be kept.
        if (stopRequested()) {
            return BatchEnd::Stopped;
        }
        if (!closeOutputFile(file)) {
            failure_ = file.failure;
            return BatchEnd::NotWritten;
        }
        return BatchEnd::Complete;
    }

    const std::filesystem::path& target_;
    PasswordMaker<Unit> makePassword_;
    // Starts as Stopped, so a job that never ran ends quietly and does not count as a complete
    // batch.
    BatchEnd end_ = BatchEnd::Stopped;
    WriteFailure failure_;
};

}  // namespace

template <class Unit>
std::optional<Outcome> deliver(const BasicGenerationRequest<Unit>& request,
                               BasicGenerationHost<Unit>& host, BatchOutput& output,
                               PasswordMaker<Unit> makePassword) {
    if (!request.batchEnabled) {
        // There is no batch here, so the maker gets no stop to watch.
        const auto password = makePassword(nullptr);
        if (!password) {
            return kRandomUnavailable;
        }
        host.showPassword(*password);
        return std::nullopt;
    }
    if (request.batchCount > 0) {
        // The passes have abandoned a file that they did not finish before the box opens: while
        // it shows, the old file is all there is.
        BatchPasses<Unit> passes(request.batchCount, output.file(), makePassword);
        output.runBatch(passes);
        switch (passes.end()) {
            case BatchEnd::Complete:
                break;
            case BatchEnd::NotWritten: {
                Outcome notWritten = outcomeOf(OutcomeKind::OutputNotWritten);
                notWritten.writeFailure = passes.failure();
                return notWritten;
            }
            case BatchEnd::RandomFailed:
                return kRandomUnavailable;
            case BatchEnd::Stopped:
                return std::nullopt;  // asked for by the user, who needs no message
        }
    }
    // Reached after a complete batch, and also directly when the count is zero or less, with no
    // line written.
    output.openOutputFile();
    return std::nullopt;
}

template <class Unit>
std::optional<Outcome> deliverEach(BasicPasswordStream<Unit>& host, std::int32_t count,
                                   PasswordMaker<Unit> makePassword) {
    // The host is asked before each password, so none is made once it takes no more; a count of
    // zero or less makes none and still returns nullopt.
    for (std::int32_t i = 0; i < count && host.takesMore(); ++i) {
        const auto password = makePassword(nullptr);
        if (!password) {
            return kRandomUnavailable;
        }
        host.showPassword(*password);
    }
    return std::nullopt;
}

// The template bodies are in this file, so other files can link only to the unit types
// instantiated here.
template std::optional<Outcome> deliver<char16_t>(const GenerationRequest&, GenerationHost&,
                                                  BatchOutput&, PasswordMaker<char16_t>);
template std::optional<Outcome> deliver<char>(const ByteGenerationRequest&, ByteGenerationHost&,
                                              BatchOutput&, PasswordMaker<char>);
template std::optional<Outcome> deliverEach<char16_t>(PasswordStream&, std::int32_t,
                                                      PasswordMaker<char16_t>);
template std::optional<Outcome> deliverEach<char>(BasicPasswordStream<char>&, std::int32_t,
                                                  PasswordMaker<char>);

}  // namespace zelmar
