#include "request_gathering.h"

#include <cstdint>
#include <string>

#include "window_text.h"

namespace zelmar {
namespace {

// Room for the length field texts: at most 99 bytes are converted.
constexpr std::size_t kLengthTextCapacity = 100;

std::wstring widen(std::string_view asciiKey) {
    return {asciiKey.begin(), asciiKey.end()};
}

// Where each path reads its class characters and form from, and which classes it offers.
template <class Unit>
struct SettingsSource;

template <>
struct SettingsSource<char16_t> {
    static constexpr std::size_t kTextCapacity = 100;
    // Built afresh for every command, from the current directory.
    WideSettingsStore store = WideSettingsStore::forCurrentDirectory();

    explicit SettingsSource(const SettingsStore&) {}

    static bool offers(const CharacterClass&) { return true; }
    std::u16string characters(const CharacterClass& c) const {
        return store.GetString(L"Character", widen(c.key).c_str(), c.defaultCharacters,
                               kTextCapacity);
    }
    bool formEnabled() const { return store.GetInt(L"Setting", L"Form", 0) == 1; }
    std::u16string formPattern() const {
        return store.GetString(L"Character", L"Form", u"", kTextCapacity);
    }
};

template <>
struct SettingsSource<char> {
    static constexpr std::size_t kTextCapacity = 50;
    const SettingsStore& store;

    explicit SettingsSource(const SettingsStore& settings) : store(settings) {}

    static bool offers(const CharacterClass& c) { return c.offeredOnBytePath; }
    std::string characters(const CharacterClass& c) const {
        return store.GetString("Character", std::string(c.key).c_str(), c.defaultBytes,
                               kTextCapacity);
    }
    bool formEnabled() const { return store.GetInt("Setting", "Form", 0) == 1; }
    std::string formPattern() const {
        return store.GetString("Character", "Form", "", kTextCapacity);
    }
};

std::int32_t lengthValue(HWND mainWindow, int fieldId) {
    return parseLengthText(windowText<char>(GetDlgItem(mainWindow, fieldId), kLengthTextCapacity));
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
        request.checkedClasses[c.order] = IsDlgButtonChecked(mainWindow, c.buttonId) == BST_CHECKED;
        if (isFixedClass(c.order)) {
            request.classCharacters[c.order] = source.characters(c);
        }
        request.classFrequencies[c.order] = static_cast<std::uint32_t>(settings.GetInt(
            "Frequency", std::string(c.key).c_str(), static_cast<int>(kDefaultFrequency)));
    }
    request.freeText = wholeWindowText<Unit>(GetDlgItem(mainWindow, IDC_FREE_TEXT));
    request.lengthValues = {lengthValue(mainWindow, IDC_LENGTH_FIRST),
                            lengthValue(mainWindow, IDC_LENGTH_SECOND)};
    request.method = IsDlgButtonChecked(mainWindow, IDC_METHOD_REARRANGE) == BST_CHECKED
                         ? Method::Rearrange
                         : Method::Random;
    request.formEnabled = source.formEnabled();
    request.formPattern = source.formPattern();
    request.batchEnabled = settings.GetInt("Setting", "Plural", 0) != 0;
    request.batchCount = settings.GetInt("Setting", "N", kDefaultBatchCount);
    return request;
}

template GenerationRequest gatherRequest<char16_t>(HWND, const SettingsStore&);
template ByteGenerationRequest gatherRequest<char>(HWND, const SettingsStore&);

}  // namespace zelmar
