// The GenerationRequest of one generate command, built from what the main window's controls hold
// and from the stored settings: plain values in, a request out, so that any front end that has
// the two builds the request that the window would.
#pragma once

#include <array>
#include <string>

#include "generation.h"
#include "stored_settings.h"

namespace zelmar {

// What the main window's controls hold when the command starts. The free field is read in the
// path's text unit; the length fields as UTF-16 on both paths.
template <class Unit>
struct BasicMainWindowValues {
    std::array<bool, kClassCount> checkedButtons{};  // the class buttons, in class order
    std::basic_string<Unit> freeText;
    std::array<std::u16string, 2> lengthTexts{u"8", u"8"};  // both length fields, as shown
    Method method = Method::Random;
    bool ruleOn = false;  // the rule switch: the stored rule decides, when it parses
};

using MainWindowValues = BasicMainWindowValues<char16_t>;
using ByteMainWindowValues = BasicMainWindowValues<char>;

// Buttons, free text, length values and method from the window; class characters, frequencies,
// form and batch from the settings. Only the classes that the path offers are taken: on the
// byte-text path the full-width classes stay unchecked, without characters and at the default
// frequency, whatever is stored. Stored texts are cut to the generators' rooms: 99 UTF-16 units
// decoded from code page 932, or 49 bytes of whole characters. With the rule switch on, the
// stored rule ([Character] Rule) goes with the request; a stored rule that is refused does not,
// and the front end says so (parseStoredRule, stored_rule.h).
template <class Unit>
BasicGenerationRequest<Unit> buildRequest(const BasicMainWindowValues<Unit>& window,
                                          const StoredSettings& stored);

}  // namespace zelmar
