// The generation engine's records: one generate command (generate.h) turns a GenerationRequest
// into a password for the output field or a batch of passwords in the output file. The same
// algorithm runs over UTF-16 units (the wide-text path) and over code page 932 bytes (the
// byte-text path).
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "character_classes.h"
#include "length_limits.h"
#include "length_text.h"
#include "outcome.h"
#include "site_rule.h"

namespace zelmar {

enum class Method { Random, Rearrange };

// The two length fields of the main window: the first and the second bound.
enum class LengthField { First, Second };

inline constexpr std::uint32_t kDefaultFrequency = 3;
// The frequencies that the frequency editor offers.
inline constexpr std::uint32_t kLowestFrequency = 1;
inline constexpr std::uint32_t kHighestFrequency = 5;
inline constexpr std::array<std::uint32_t, kClassCount> kDefaultFrequencies = [] {
    std::array<std::uint32_t, kClassCount> frequencies{};
    frequencies.fill(kDefaultFrequency);
    return frequencies;
}();
inline constexpr std::int32_t kDefaultBatchCount = 100;
inline constexpr std::int32_t kDefaultLength = 8;
inline constexpr char kOutputFileName[] = "Zelmarquintos.txt";

// Everything one generate command uses, gathered once at its start. Unit is char16_t on the
// wide-text path and char (code page 932 bytes) on the byte-text path; on the byte-text path the
// six full-width classes count as unchecked and their characters and frequencies are not used.
template <class Unit>
struct BasicGenerationRequest {
    using Text = std::basic_string<Unit>;

    std::array<bool, kClassCount> checkedClasses{};
    std::array<Text, kFixedClassCount> classCharacters;  // fixed classes in class order
    Text freeText;
    std::array<std::int32_t, 2> lengthValues{kDefaultLength, kDefaultLength};
    Method method = Method::Random;
    bool formEnabled = false;
    Text formPattern;
    bool batchEnabled = false;
    std::int32_t batchCount = kDefaultBatchCount;
    std::array<std::uint32_t, kClassCount> classFrequencies = kDefaultFrequencies;
    // Random method only: whole passwords are drawn again until every checked class with
    // characters has one of them in the password.
    bool everyClass = false;
    // A site's rule, when one is on: it alone decides the characters, and the length values are
    // clamped into its range; the classes, frequencies, method, form and everyClass then play no
    // part (and keep their values for when the rule is off again).
    std::optional<SiteRule> rule;
};

using GenerationRequest = BasicGenerationRequest<char16_t>;
using ByteGenerationRequest = BasicGenerationRequest<char>;

// A request with every default that a missing settings file and untouched controls give:
// default class characters (UTF-16 or code page 932), frequencies 3, lengths 8 and 8.
template <class Unit>
BasicGenerationRequest<Unit> defaultRequest();

// What the engine needs of the main window.
template <class Unit>
class BasicGenerationHost {
public:
    using View = std::basic_string_view<Unit>;
    virtual ~BasicGenerationHost() = default;
    // A notice of the command as it happens (the form's correction, before the length fields
    // change); the command goes on. A refusal or failure is the command's result instead.
    virtual void notify(const Outcome& notice) = 0;
    // Replaces the text of the first or second length field (decimal digits only).
    virtual void setLengthFieldText(LengthField field, View text) = 0;
    // Replaces the text of the output field.
    virtual void showPassword(View password) = 0;
};

using GenerationHost = BasicGenerationHost<char16_t>;
using ByteGenerationHost = BasicGenerationHost<char>;

// The passes of one batch, which the caller runs where it likes (BatchOutput::runBatch). While
// run() writes them, any thread may read written() and ask it to stop; a batch that stops leaves
// the old output file as it was, and the command then ends without a word.
class BatchJob {
public:
    explicit BatchJob(std::int32_t total) : total_(total) {}
    BatchJob(const BatchJob&) = delete;
    BatchJob& operator=(const BatchJob&) = delete;

    // Writes every pass, or stops at the first pass after requestStop().
    virtual void run() = 0;

    std::int32_t total() const { return total_; }
    std::int32_t written() const { return written_.load(std::memory_order_relaxed); }
    void requestStop() { stop_.store(true, std::memory_order_relaxed); }
    bool stopRequested() const { return stop_.load(std::memory_order_relaxed); }

protected:
    ~BatchJob() = default;
    // Relaxed: a plain store and load a pass, which the watcher reads a few times a second.
    void countWritten(std::int32_t passes) { written_.store(passes, std::memory_order_relaxed); }

private:
    const std::int32_t total_;
    std::atomic<std::int32_t> written_{0};
    std::atomic<bool> stop_{false};
};

// The caller's side of a batch: the engine writes the batch file (Zelmarquintos.txt in the
// current directory unless the caller names another path), which replaces the old file only once
// complete; the caller hands the finished file to the shell. A batch of no passes still hands it
// over; a batch whose file could not be written ends the command with OutputNotWritten instead.
class BatchOutput {
public:
    explicit BatchOutput(std::filesystem::path file = kOutputFileName) : file_(std::move(file)) {}
    virtual ~BatchOutput() = default;
    // Runs job.run() to its end, on this thread or on another while this one waits; the command's
    // random source is the job's alone until it returns. The hand-over and the command's result
    // come afterwards, on the calling thread.
    virtual void runBatch(BatchJob& job) { job.run(); }
    virtual void openOutputFile() = 0;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace zelmar
