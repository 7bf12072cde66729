/*
 * Merges the window's values and the stored settings into one request, class by class and then
 * field by field. The text unit picks a generatorText overload, which converts and cuts each
 * stored text. No state is kept between calls.
 */
#include "request_building.h"

#include <cstdint>
#include <utility>
#include <variant>

#include "stored_rule.h"
#include "stored_text.h"

namespace zelmar {
namespace {

std::u16string generatorText(const std::string& stored, char16_t) {
    std::u16string text = decodeStoredText(stored);
    // Code page 932 decodes to no surrogates, so cutting at 99 units splits no pair.
    if (text.size() > schema::kGeneratorTextLimit<char16_t>) {
        text.resize(schema::kGeneratorTextLimit<char16_t>);
    }
    return text;
}

std::string generatorText(const std::string& stored, char) {
    return std::string(wholeCharacterPrefix(stored, schema::kGeneratorTextLimit<char>));
}

}  // namespace

template <class Unit>
BasicGenerationRequest<Unit> buildRequest(const BasicMainWindowValues<Unit>& window,
                                          const StoredSettings& stored) {
    BasicGenerationRequest<Unit> request;
    for (const CharacterClass& c : kCharacterClasses) {
        if (!isOfferedOnPath<Unit>(c)) {
            continue;
        }
        request.checkedClasses[c.order] = window.checkedButtons[c.order];
        // Only fixed classes have an entry in stored.classCharacters; without this test the index
        // would run past its end.
        if (isFixedClass(c.order)) {
            request.classCharacters[c.order] =
                generatorText(stored.classCharacters[c.order], Unit());
        }
        // A negative stored frequency wraps: -1 becomes 4294967295.
        request.classFrequencies[c.order] =
            static_cast<std::uint32_t>(stored.classFrequencies[c.order]);
    }
    request.freeText = window.freeText;
    request.lengthValues = {lengthFieldValue(window.lengthTexts[0]),
                            lengthFieldValue(window.lengthTexts[1])};
    request.method = window.method;
    request.formEnabled = stored.formSwitch.isOn();
    request.formPattern = generatorText(stored.formPattern, Unit());
    // A stored 2 turns the batch on here, while isOn() would call it off.
    request.batchEnabled = stored.batchSwitch.value != 0;  // the one switch that any value turns on
    request.batchCount = stored.batchCount;
    request.everyClass = stored.everyClassSwitch.isOn();
    // The window's switch decides, not stored.ruleSwitch; a refusal leaves request.rule as it was
    // constructed.
    if (window.ruleOn) {
        SiteRuleOutcome rule = parseStoredRule(stored.ruleText);
        if (SiteRule* parsed = std::get_if<SiteRule>(&rule)) {
            request.rule = std::move(*parsed);
        }
    }
    return request;
}

// The template's body is visible only here, so both units are instantiated for callers to link
// against.
template GenerationRequest buildRequest<char16_t>(const MainWindowValues&, const StoredSettings&);
template ByteGenerationRequest buildRequest<char>(const ByteMainWindowValues&,
                                                  const StoredSettings&);

}  // namespace zelmar
