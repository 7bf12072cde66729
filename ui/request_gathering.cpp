#include "request_gathering.h"
#include "class_controls.h"

#include <cstdint>
#include <string>

#include "stored_text.h"
#include "window_text.h"

namespace zelmar {
namespace {

// The length field texts are converted as code page 932 text of at most 99 bytes.
constexpr std::size_t kLengthTextBytes = 99;

// What each path reads of the settings file and which classes it offers. Both read the same
// code page 932 file; the wide-text path decodes it explicitly and counts UTF-16 units.
template <class Unit>
struct SettingsSource;

template <>
struct SettingsSource<char16_t> {
    // Built afresh for every command, from the current directory.
    SettingsStore store = SettingsStore::forCurrentDirectory();

    explicit SettingsSource(const SettingsStore&) {}

    static bool offers(const CharacterClass&) { return true; }
    std::u16string characters(const CharacterClass& c) const {
        return store.GetString(schema::classCharacters(c), c.defaultCharacters,
                               schema::kGeneratorUnitRoom);
    }
    std::u16string formPattern() const {
        return store.GetString(schema::kFormPattern, std::u16string_view(),
                               schema::kGeneratorUnitRoom);
    }
};

template <>
struct SettingsSource<char> {
    const SettingsStore& store;

    explicit SettingsSource(const SettingsStore& settings) : store(settings) {}

    static bool offers(const CharacterClass& c) { return c.offeredOnBytePath; }
    std::string characters(const CharacterClass& c) const {
        return store.GetString(schema::classCharacters(c), c.defaultBytes,
                               schema::kGeneratorByteRoom);
    }
    std::string formPattern() const {
        return store.GetString(schema::kFormPattern, std::string_view(),
                               schema::kGeneratorByteRoom);
    }
};

// The field's text as the user sees it, whatever the system's code page.
std::int32_t lengthValue(HWND mainWindow, int fieldId) {
    const std::u16string text = wholeWindowText<char16_t>(GetDlgItem(mainWindow, fieldId));
    return parseLengthText(encodeStoredText(text, kLengthTextBytes));
}

}  // namespace

template <class Unit>
BasicGenerationRequest<Unit> gatherRequest(HWND mainWindow, const SettingsStore& settings) {
    const SettingsSource<Unit> source(settings);
    BasicGenerationRequest<Unit> request;
    for (const CharacterClass& c : kCharacterClasses) {
        if (!source.offers(c)) {
            continue;  // counts as unchecked, whatever its button holds
        }
        request.checkedClasses[c.order] =
            IsDlgButtonChecked(mainWindow, controlsOf(c).buttonId) == BST_CHECKED;
        if (isFixedClass(c.order)) {
            request.classCharacters[c.order] = source.characters(c);
        }
        request.classFrequencies[c.order] =
            static_cast<std::uint32_t>(settings.GetInt(schema::classFrequency(c)));
    }
    request.freeText = wholeWindowText<Unit>(GetDlgItem(mainWindow, IDC_FREE_TEXT));
    request.lengthValues = {lengthValue(mainWindow, IDC_LENGTH_FIRST),
                            lengthValue(mainWindow, IDC_LENGTH_SECOND)};
    request.method = IsDlgButtonChecked(mainWindow, IDC_METHOD_REARRANGE) == BST_CHECKED
                         ? Method::Rearrange
                         : Method::Random;
    request.formEnabled = source.store.GetInt(schema::kFormSwitch) == 1;
    request.formPattern = source.formPattern();
    request.batchEnabled = settings.GetInt(schema::kBatchSwitch) != 0;
    request.batchCount = settings.GetInt(schema::kBatchCount);
    return request;
}

template GenerationRequest gatherRequest<char16_t>(HWND, const SettingsStore&);
template ByteGenerationRequest gatherRequest<char>(HWND, const SettingsStore&);

}  // namespace zelmar
