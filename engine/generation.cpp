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

// A single password goes to the output field; a batch writes one line per pass and then hands
// the file over, unless writing failed.
template <class Unit, class MakePassword>
void deliver(const BasicGenerationRequest<Unit>& request, BasicGenerationHost<Unit>& host,
             BatchOutput& output, MakePassword&& makePassword) {
    if (!request.batchEnabled) {
        host.showPassword(makePassword());
        return;
    }
    if (request.batchCount > 0) {
        OutputFile file;
        bool written = true;
        for (std::int32_t pass = 0; pass < request.batchCount && written; ++pass) {
            written = writePasswordLine<Unit>(file, makePassword());
        }
        if (!written || !closeOutputFile(file)) {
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
