/*
 * Checks a generation request for reasons to turn it down and reports the first one found as an
 * Outcome, with nullopt meaning no objection. A request with a rule is judged by counting that
 * rule alone; the others are checked for free text length first, then for room to hold every
 * class. Having no characters at all is a separate yes or no answer, which the refusals do not
 * include.
 */
#include "refusal.h"

#include "class_access.h"
#include "every_class.h"
#include "form_pattern.h"
#include "rule_counting.h"

namespace zelmar {
// True when no checked class has text and no form supplies a character at the first place. The
// pattern is tested for being empty before front() is called, which needs at least one unit.
template <class Unit>
bool nothingToDraw(const BasicGenerationRequest<Unit>& request) {
    if (request.rule) {
        return false;  // a rule always has characters
    }
    for (std::size_t order = 0; order < kClassCount; ++order) {
        if (isClassChecked(request, order) && !classText(request, order).empty()) {
            return false;
        }
    }
    // The overlay's fixed characters up to the first wildcard are the password then.
    const bool formWrites = request.method == Method::Random && request.formEnabled &&
                            !request.formPattern.empty() &&
                            request.formPattern.front() != static_cast<Unit>(kFormWildcard);
    return !formWrites;
}

// The limit is inclusive and counts units, not whole characters: in UTF-16 a surrogate pair uses
// two of them.
template <class Unit>
std::optional<Outcome> freeTextRefusal(std::basic_string_view<Unit> freeText) {
    if (freeText.size() <= kFreeTextLimit) {
        return std::nullopt;
    }
    return outcomeOf(OutcomeKind::FreeTextTooLong, kFreeTextLimit, freeText.size());
}

template <class Unit>
std::optional<Outcome> freeTextRefusal(const BasicGenerationRequest<Unit>& request) {
    // Overlong free text in an unchecked class is no ground for refusal.
    if (!isClassChecked(request, kFreeClass)) {
        return std::nullopt;
    }
    return freeTextRefusal<Unit>(request.freeText);
}

template <class Unit>
std::optional<Outcome> refusalOf(const BasicGenerationRequest<Unit>& request) {
    if (request.rule) {
        return ruleRefusal(countRule(*request.rule, request.lengthValues, false));
    }
    if (auto refusal = freeTextRefusal(request)) {
        return refusal;
    }
    return everyClassRefusal(everyClassShortfall(request));
}

// Takes odds already worked out, so the shortfall comes from them instead of from the request.
template <class Unit>
std::optional<Outcome> refusalOf(const BasicGenerationRequest<Unit>& request,
                                 const RandomOdds& odds) {
    if (request.rule) {
        return refusalOf(request);
    }
    if (auto refusal = freeTextRefusal(request)) {
        return refusal;
    }
    // The odds fill in placesToHoldEveryClass even when every class was not asked for, so the
    // request has to be consulted first.
    if (!everyClassApplies(request)) {
        return std::nullopt;
    }
    return everyClassRefusal(everyClassShortfall(odds));
}

// The template bodies are in this source file, so another unit type needs its own instantiations
// here to link.
template bool nothingToDraw<char16_t>(const GenerationRequest&);
template bool nothingToDraw<char>(const ByteGenerationRequest&);
template std::optional<Outcome> freeTextRefusal<char16_t>(std::u16string_view);
template std::optional<Outcome> freeTextRefusal<char>(std::string_view);
template std::optional<Outcome> freeTextRefusal<char16_t>(const GenerationRequest&);
template std::optional<Outcome> freeTextRefusal<char>(const ByteGenerationRequest&);
template std::optional<Outcome> refusalOf<char16_t>(const GenerationRequest&);
template std::optional<Outcome> refusalOf<char>(const ByteGenerationRequest&);
template std::optional<Outcome> refusalOf<char16_t>(const GenerationRequest&, const RandomOdds&);
template std::optional<Outcome> refusalOf<char>(const ByteGenerationRequest&, const RandomOdds&);

}  // namespace zelmar
