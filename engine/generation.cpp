#include "generation.h"

#include <type_traits>

#include "class_access.h"
#include "engine_messages.h"
#include "form_pattern.h"
#include "output_file.h"
#include "password_buffer.h"
#include "random_method.h"
#include "rearrange.h"

namespace zelmar {
namespace {

inline constexpr std::size_t kFreeTextLimit = 50;  // units: bytes on the byte-text path

enum class BatchEnd { Complete, NotWritten, Stopped };

// The passes of a batch over one password maker: one line each, streamed to the output file.
template <class Unit, class MakePassword>
class BatchPasses final : public BatchJob {
public:
    BatchPasses(std::int32_t total, MakePassword& makePassword)
        : BatchJob(total), makePassword_(makePassword) {}

    void run() override {
        OutputFile file;
        for (std::int32_t pass = 0; pass < total(); ++pass) {
            if (stopRequested()) {
                end_ = BatchEnd::Stopped;
                return;
            }
            if (!writePasswordLine<Unit>(file, makePassword_())) {
                end_ = BatchEnd::NotWritten;
                return;
            }
            countWritten(pass + 1);
        }
        end_ = closeOutputFile(file) ? BatchEnd::Complete : BatchEnd::NotWritten;
    }

    BatchEnd end() const { return end_; }

private:
    MakePassword& makePassword_;
    BatchEnd end_ = BatchEnd::Stopped;
};

// A single password goes to the output field; a batch writes one line per pass and then hands
// the file over, unless writing failed or the caller stopped it.
template <class Unit, class MakePassword>
void deliver(const BasicGenerationRequest<Unit>& request, BasicGenerationHost<Unit>& host,
             BatchOutput& output, MakePassword&& makePassword) {
    if (!request.batchEnabled) {
        host.showPassword(makePassword());
        return;
    }
    if (request.batchCount > 0) {
        BatchPasses<Unit, MakePassword> passes(request.batchCount, makePassword);
        output.runBatch(passes);
        if (passes.end() == BatchEnd::Stopped) {
            return;
        }
        if (passes.end() == BatchEnd::NotWritten) {
            host.showWarning(EngineMessages<Unit>::kOutputNotWritten,
                             EngineMessages<Unit>::kErrorCaption);
            return;
        }
    }
    output.openOutputFile();
}

template <class Unit>
void generateByRearranging(const BasicGenerationRequest<Unit>& request, MT19937& random,
                           BasicGenerationHost<Unit>& host, BatchOutput& output) {
    // The pool depends on the request alone, so one build serves every pass.
    const std::basic_string<Unit> pool = BuildRearrangePool(request);
    RemainingPlaces remaining;
    std::basic_string<Unit> password;
    remaining.reserve(pool.size() + 1);
    password.reserve(pool.size());
    deliver(request, host, output, [&] {
        rearrangeInto<Unit>(pool, random, remaining, password);
        const std::basic_string_view<Unit> text = password;
        return text.substr(0, text.find(Unit{}));
    });
}

template <class Unit>
void generateAtRandom(const BasicGenerationRequest<Unit>& request, MT19937& random,
                      BasicGenerationHost<Unit>& host, BatchOutput& output) {
    const std::uint32_t total = weightTotal(request);
    std::array<std::int32_t, 2> lengths = request.lengthValues;
    if (request.formEnabled) {
        correctLengthsForForm<Unit>(request.formPattern, lengths, host);
    }
    clampLengths(lengths, host);
    const RandomPlan<Unit> plan = planRandomMethod(request, total, lengths);
    PasswordBuffer<Unit> buffer;
    deliver(request, host, output, [&] { return makeRandomPassword(plan, random, buffer); });
}

}  // namespace

template <class Unit>
BasicGenerationRequest<Unit> defaultRequest() {
    BasicGenerationRequest<Unit> request;
    for (std::size_t order = 0; order < kFixedClassCount; ++order) {
        const CharacterClass& c = kCharacterClasses[order];
        if constexpr (std::is_same_v<Unit, char16_t>) {
            request.classCharacters[order] = c.defaultCharacters;
        } else {
            request.classCharacters[order] = c.defaultBytes;
        }
    }
    return request;
}

template <class Unit>
void generate(const BasicGenerationRequest<Unit>& request, MT19937& random,
              BasicGenerationHost<Unit>& host, BatchOutput& output) {
    if (isClassChecked(request, kFreeClass) && request.freeText.size() > kFreeTextLimit) {
        host.showWarning(EngineMessages<Unit>::kFreeTextTooLong,
                         EngineMessages<Unit>::kErrorCaption);
        return;
    }
    if (request.method == Method::Rearrange) {
        generateByRearranging(request, random, host, output);
    } else {
        generateAtRandom(request, random, host, output);
    }
}

template <class Unit>
std::basic_string<Unit> BuildRearrangePool(const BasicGenerationRequest<Unit>& request) {
    std::basic_string<Unit> pool;
    for (std::size_t order = 0; order < kClassCount; ++order) {
        if (isClassChecked(request, order)) {
            pool.append(classText(request, order));
        }
    }
    return pool;
}

template <class Unit>
std::basic_string<Unit> RearrangeCharacters(std::basic_string_view<Unit> pool, MT19937& random) {
    RemainingPlaces remaining;
    std::basic_string<Unit> password;
    rearrangeInto(pool, random, remaining, password);
    return password;
}

template GenerationRequest defaultRequest<char16_t>();
template ByteGenerationRequest defaultRequest<char>();
template void generate<char16_t>(const GenerationRequest&, MT19937&, GenerationHost&, BatchOutput&);
template void generate<char>(const ByteGenerationRequest&, MT19937&, ByteGenerationHost&,
                             BatchOutput&);
template std::u16string BuildRearrangePool<char16_t>(const GenerationRequest&);
template std::string BuildRearrangePool<char>(const ByteGenerationRequest&);
template std::u16string RearrangeCharacters<char16_t>(std::u16string_view, MT19937&);
template std::string RearrangeCharacters<char>(std::string_view, MT19937&);

}  // namespace zelmar
