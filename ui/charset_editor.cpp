#include "charset_editor.h"

#include <array>
#include <string>
#include <type_traits>

#include "character_classes.h"
#include "dialog_platform.h"
#include "option_dialog_state.h"
#include "option_text.h"
#include "resource_ids.h"
#include "window_text.h"

namespace zelmar {
namespace {

// Class texts pass whole up to 100 bytes (50 double-byte characters) in both directions.
constexpr std::size_t kStoredBytes = schema::kClassCharactersRoom - 1;
constexpr std::size_t kFieldLimit = 50;

constexpr std::u16string_view kTooLongTail = u"が50字を超えています";
constexpr std::u16string_view kEmptyTail = u"が空欄になっています\n最低1字は入力してください";
constexpr std::u16string_view kNotStorableTail = u"に保存できない文字が含まれています";

HWND fieldOf(HWND dialog, const CharacterClass& c) {
    return GetDlgItem(dialog, c.editorFieldId);
}

// The byte-text platform offers only the half-width classes; the others are kept as they are.
template <class Unit>
constexpr bool isTaken(const CharacterClass& c) {
    return std::is_same_v<Unit, char16_t> || c.offeredOnBytePath;
}

template <class Unit>
void load(HWND dialog, const SettingsStore& settings) {
    for (const CharacterClass& c : kCharacterClasses) {
        if (!isFixedClass(c.order)) {
            continue;
        }
        const std::string text = settings.GetString(schema::classCharacters(c), c.defaultBytes,
                                                    schema::kClassCharactersRoom);
        showStoredText<Unit>(fieldOf(dialog, c), wholeCharacterPrefix(text, kStoredBytes));
        if (!isTaken<Unit>(c)) {
            EnableWindow(fieldOf(dialog, c), FALSE);
        }
    }
}

void initialise(HWND dialog) {
    centreDialog(dialog);
    if (isWideTextPlatform()) {
        load<char16_t>(dialog, settingsOf(dialog));
    } else {
        load<char>(dialog, settingsOf(dialog));
    }
}

// Every field taken is tested for its length first, all of them, then for what the settings file
// can hold; the first failure is reported and nothing is written. False after a failure, also
// when the file did not take every key (all eleven are still tried).
template <class Unit>
bool save(HWND dialog, const SettingsStore& settings) {
    std::array<std::basic_string<Unit>, kFixedClassCount> texts;
    for (const CharacterClass& c : kCharacterClasses) {
        if (isFixedClass(c.order)) {
            texts[c.order] = wholeWindowText<Unit>(fieldOf(dialog, c));
        }
    }
    for (const CharacterClass& c : kCharacterClasses) {
        if (!isFixedClass(c.order) || !isTaken<Unit>(c)) {
            continue;
        }
        if (texts[c.order].size() > kFieldLimit) {
            showInputError<Unit>(dialog, fieldMessage(c.label, kTooLongTail));
            return false;
        }
        if (texts[c.order].empty()) {
            showInputError<Unit>(dialog, fieldMessage(c.label, kEmptyTail));
            return false;
        }
    }
    for (const CharacterClass& c : kCharacterClasses) {
        if (isFixedClass(c.order) && isTaken<Unit>(c) && !isStorable(texts[c.order])) {
            showInputError<Unit>(dialog, fieldMessage(c.label, kNotStorableTail));
            return false;
        }
    }
    bool stored = true;
    for (const CharacterClass& c : kCharacterClasses) {
        if (isFixedClass(c.order)) {
            stored &= settings.WriteString(schema::classCharacters(c),
                                           storedBytes(texts[c.order], kStoredBytes));
        }
    }
    if (!stored) {
        showSaveFailure(dialog);
    }
    return stored;
}

void onOk(HWND dialog) {
    const SettingsStore& settings = settingsOf(dialog);
    const bool saved =
        isWideTextPlatform() ? save<char16_t>(dialog, settings) : save<char>(dialog, settings);
    if (saved) {
        EndDialog(dialog, 0);
    }
}

INT_PTR CALLBACK charsetProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            keepSettings(dialog, lParam);
            initialise(dialog);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    onOk(dialog);
                    return TRUE;
                case IDCANCEL:
                    EndDialog(dialog, 0);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace

void showCharsetEditor(HWND owner, const SettingsStore& settings) {
    showOptionDialog(IDD_CHARSET, owner, settings, charsetProcedure);
}

}  // namespace zelmar
