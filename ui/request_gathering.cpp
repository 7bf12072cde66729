#include "request_gathering.h"

#include <cstdint>
#include <string>

#include "class_controls.h"
#include "stored_text.h"
#include "window_text.h"

namespace zelmar {
namespace {

// The length field texts are converted as code page 932 text of at most 99 bytes.
constexpr std::size_t kLengthTextBytes = 99;

// What each path takes of the settings file. Both read the same code page 932 file: the wide-text
// path every class, decoded to UTF-16 and cut at 99 units; the byte-text path only the classes it
// offers, as bytes cut at 49.
template <class Unit>
struct PathSettings;

template <>
struct PathSettings<char16_t> {
    static constexpr std::size_t kRoom = schema::kGeneratorUnitRoom;
    static bool offers(const CharacterClass&) { return true; }
    static std::u16string_view defaults(const CharacterClass& c) { return c.defaultCharacters; }
};

template <>
struct PathSettings<char> {
    static constexpr std::size_t kRoom = schema::kGeneratorByteRoom;
    static bool offers(const CharacterClass& c) { return c.offeredOnBytePath; }
    static std::string_view defaults(const CharacterClass& c) { return c.defaultBytes; }
};

// The field's text as the user sees it, whatever the system's code page.
std::int32_t lengthValue(HWND mainWindow, int fieldId) {
    const std::u16string text = wholeWindowText<char16_t>(GetDlgItem(mainWindow, fieldId));
    return parseLengthText(encodeStoredText(text, kLengthTextBytes));
}

}  // namespace

template <class Unit>
BasicGenerationRequest<Unit> gatherRequest(HWND mainWindow, const SettingsStore& settings) {
    using Path = PathSettings<Unit>;
    BasicGenerationRequest<Unit> request;
    for (const CharacterClass& c : kCharacterClasses) {
        if (!Path::offers(c)) {
            continue;  // counts as unchecked, whatever its button holds
        }
        request.checkedClasses[c.order] =
            IsDlgButtonChecked(mainWindow, controlsOf(c).buttonId) == BST_CHECKED;
        if (isFixedClass(c.order)) {
            request.classCharacters[c.order] =
                settings.GetString(schema::classCharacters(c), Path::defaults(c), Path::kRoom);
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
    request.formEnabled = settings.GetInt(schema::kFormSwitch) == 1;
    request.formPattern =
        settings.GetString(schema::kFormPattern, std::basic_string_view<Unit>(), Path::kRoom);
    request.batchEnabled = settings.GetInt(schema::kBatchSwitch) != 0;
    request.batchCount = settings.GetInt(schema::kBatchCount);
    request.everyClass = settings.GetInt(schema::kEveryClassSwitch) == 1;
    return request;
}

template GenerationRequest gatherRequest<char16_t>(HWND, const SettingsStore&);
template ByteGenerationRequest gatherRequest<char>(HWND, const SettingsStore&);

}  // namespace zelmar
