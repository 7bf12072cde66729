#include "request_gathering.h"

#include <cstdint>
#include <string>

#include "class_controls.h"
#include "stored_settings.h"
#include "stored_text.h"
#include "window_text.h"

namespace zelmar {
namespace {

// What each path takes of a stored text: the wide-text path decodes it to UTF-16 and keeps 99
// units; the byte-text path keeps 49 bytes of whole characters.
std::u16string generatorText(const std::string& stored, char16_t) {
    std::u16string text = decodeStoredText(stored);
    if (text.size() >= schema::kGeneratorUnitRoom) {
        text.resize(schema::kGeneratorUnitRoom - 1);
    }
    return text;
}

std::string generatorText(const std::string& stored, char) {
    return std::string(wholeCharacterPrefix(stored, schema::kGeneratorByteRoom - 1));
}

// The field's text as the user sees it, whatever the system's code page.
std::int32_t lengthValue(HWND mainWindow, int fieldId) {
    return lengthFieldValue(wholeWindowText<char16_t>(GetDlgItem(mainWindow, fieldId)));
}

}  // namespace

template <class Unit>
BasicGenerationRequest<Unit> gatherRequest(HWND mainWindow, const SettingsStore& settings) {
    const StoredSettings stored = readStoredSettings(settings);
    BasicGenerationRequest<Unit> request;
    for (const CharacterClass& c : kCharacterClasses) {
        if (!isOfferedOnPath<Unit>(c)) {
            continue;  // counts as unchecked, whatever its button holds
        }
        request.checkedClasses[c.order] =
            IsDlgButtonChecked(mainWindow, controlsOf(c).buttonId) == BST_CHECKED;
        if (isFixedClass(c.order)) {
            request.classCharacters[c.order] =
                generatorText(stored.classCharacters[c.order], Unit());
        }
        request.classFrequencies[c.order] =
            static_cast<std::uint32_t>(stored.classFrequencies[c.order]);
    }
    request.freeText = wholeWindowText<Unit>(GetDlgItem(mainWindow, IDC_FREE_TEXT));
    request.lengthValues = {lengthValue(mainWindow, IDC_LENGTH_FIRST),
                            lengthValue(mainWindow, IDC_LENGTH_SECOND)};
    request.method = IsDlgButtonChecked(mainWindow, IDC_METHOD_REARRANGE) == BST_CHECKED
                         ? Method::Rearrange
                         : Method::Random;
    request.formEnabled = stored.formSwitch.isOn();
    request.formPattern = generatorText(stored.formPattern, Unit());
    request.batchEnabled = stored.batchSwitch.value != 0;
    request.batchCount = stored.batchCount;
    return request;
}

template GenerationRequest gatherRequest<char16_t>(HWND, const SettingsStore&);
template ByteGenerationRequest gatherRequest<char>(HWND, const SettingsStore&);

}  // namespace zelmar
