#include "generation.h"

#include <type_traits>

#include "class_access.h"
#include "delivery.h"
#include "engine_messages.h"
#include "output_file.h"

namespace zelmar {
namespace {

template <class Unit>
void warn(BasicGenerationHost<Unit>& host, std::basic_string_view<Unit> text) {
    host.showWarning(text, EngineMessages<Unit>::kErrorCaption);
}

}  // namespace

template <class Unit>
void deliver(const BasicGenerationRequest<Unit>& request, BasicGenerationHost<Unit>& host,
             BatchOutput& output, PasswordMaker<Unit> makePassword) {
    if (!request.batchEnabled) {
        if (const auto password = makePassword()) {
            host.showPassword(*password);
        } else {
            warn(host, EngineMessages<Unit>::kRandomUnavailable);
        }
        return;
    }
    if (request.batchCount > 0) {
        OutputFile file(output.file());
        bool written = true;
        for (std::int32_t pass = 0; pass < request.batchCount && written; ++pass) {
            const auto password = makePassword();
            if (!password) {
                abandonOutputFile(file);
                warn(host, EngineMessages<Unit>::kRandomUnavailable);
                return;
            }
            written = writePasswordLine<Unit>(file, *password);
        }
        // Abandoned before the box opens: while it shows, the old file is all there is.
        if (!written || !closeOutputFile(file)) {
            abandonOutputFile(file);
            warn(host, EngineMessages<Unit>::kOutputNotWritten);
            return;
        }
    }
    output.openOutputFile();
}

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
std::basic_string<Unit> BuildRearrangePool(const BasicGenerationRequest<Unit>& request) {
    std::basic_string<Unit> pool;
    for (std::size_t order = 0; order < kClassCount; ++order) {
        if (isClassChecked(request, order)) {
            pool.append(classText(request, order));
        }
    }
    return pool;
}

template void deliver<char16_t>(const GenerationRequest&, GenerationHost&, BatchOutput&,
                                PasswordMaker<char16_t>);
template void deliver<char>(const ByteGenerationRequest&, ByteGenerationHost&, BatchOutput&,
                            PasswordMaker<char>);
template GenerationRequest defaultRequest<char16_t>();
template ByteGenerationRequest defaultRequest<char>();
template std::u16string BuildRearrangePool<char16_t>(const GenerationRequest&);
template std::string BuildRearrangePool<char>(const ByteGenerationRequest&);

}  // namespace zelmar
