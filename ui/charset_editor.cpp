/*
 * Fills the fields of the character-set editor from the stored settings, checks them and writes
 * them back. The three functions handed over in kCharsetEditor each pick the platform's text unit
 * and pass on to a template that does the work in that unit. Loading disables the fields of
 * classes not offered on the path; checking skips those, while saving writes them too. No text is
 * kept between calls: checking and saving each read the fields afresh, so the windows hold the
 * edited text.
 */
#include "charset_editor.h"

#include <array>
#include <string>

#include "character_classes.h"
#include "class_controls.h"
#include "dialog_platform.h"
#include "option_dialog.h"
#include "option_text.h"
#include "resource_ids.h"
#include "storable_field.h"
#include "text_unit.h"
#include "window_text.h"

namespace zelmar {
namespace {

// Class texts pass whole up to 100 bytes (50 double-byte characters) in both directions.
constexpr std::size_t kStoredBytes = schema::kClassCharactersRoom - 1;

constexpr std::u16string_view kTooLongTail = u"が50字を超えています";
constexpr std::u16string_view kEmptyTail = u"が空欄になっています\n最低1字は入力してください";

HWND fieldOf(HWND dialog, const CharacterClass& c) {
    return GetDlgItem(dialog, controlsOf(c).editorFieldId);
}

template <class Unit>
std::array<std::basic_string<Unit>, kFixedClassCount> fieldTexts(HWND dialog) {
    // Indexed by class order, so the slots match kCharacterClasses whatever order the loop takes.
    // Free, order 11, has no field and no slot.
    std::array<std::basic_string<Unit>, kFixedClassCount> texts;
    for (const CharacterClass& c : kCharacterClasses) {
        if (isFixedClass(c.order)) {
            texts[c.order] = wholeWindowText<Unit>(fieldOf(dialog, c));
        }
    }
    return texts;
}

template <class Unit>
void loadFields(HWND dialog, const StoredSettings& stored) {
    for (const CharacterClass& c : kCharacterClasses) {
        if (!isFixedClass(c.order)) {
            continue;
        }
        showStoredText<Unit>(fieldOf(dialog, c),
                             wholeCharacterPrefix(stored.classCharacters[c.order], kStoredBytes));
        keepFieldStorable(fieldOf(dialog, c));
        // A disabled field still holds its text, which saveFields reads back and writes.
        if (!isOfferedOnPath<Unit>(c)) {
            EnableWindow(fieldOf(dialog, c), FALSE);
        }
    }
}

// Every field taken is tested for its length first, all of them, then for what the settings
// file can hold and a password may hold; only the first failure is reported.
template <class Unit>
bool validateFields(HWND dialog) {
    const auto texts = fieldTexts<Unit>(dialog);
    for (const CharacterClass& c : kCharacterClasses) {
        if (!isFixedClass(c.order) || !isOfferedOnPath<Unit>(c)) {
            continue;
        }
        if (texts[c.order].size() > kClassCharactersLimit) {
            showErrorBox<Unit>(dialog, fieldMessage(c.label, kTooLongTail));
            return false;
        }
        if (texts[c.order].empty()) {
            showErrorBox<Unit>(dialog, fieldMessage(c.label, kEmptyTail));
            return false;
        }
    }
    // A second pass, so a length failure anywhere comes first: with an unstorable character in
    // class 0 and class 5 empty, the empty field is reported.
    for (const CharacterClass& c : kCharacterClasses) {
        if (!isFixedClass(c.order) || !isOfferedOnPath<Unit>(c)) {
            continue;
        }
        const std::basic_string_view<Unit> text = texts[c.order];
        // An empty tail means the text passed; the second test runs only on storable text.
        const std::u16string_view tail =
            !isStorable(text) ? kNotStorableTail : unusableTextTail(text);
        if (!tail.empty()) {
            showErrorBox<Unit>(dialog, fieldMessage(c.label, tail));
            return false;
        }
    }
    return true;
}

// All eleven, the disabled ones included.
template <class Unit>
bool saveFields(HWND dialog, const SettingsStore& settings) {
    const auto texts = fieldTexts<Unit>(dialog);
    bool stored = true;
    for (const CharacterClass& c : kCharacterClasses) {
        if (isFixedClass(c.order)) {
            // &= rather than && keeps the loop writing after a failure: one failed key still makes
            // the result false, but the others get their chance.
            stored &= settings.WriteString(schema::classCharacters(c),
                                           storedBytes(texts[c.order], kStoredBytes));
        }
    }
    return stored;
}

void load(HWND dialog, const StoredSettings& stored) {
    withPlatformTextUnit([&]<class Unit>() { loadFields<Unit>(dialog, stored); });
}

bool validate(HWND dialog) {
    return withPlatformTextUnit([&]<class Unit>() { return validateFields<Unit>(dialog); });
}

bool save(HWND dialog, const SettingsStore& settings) {
    return withPlatformTextUnit([&]<class Unit>() { return saveFields<Unit>(dialog, settings); });
}

}  // namespace

const OptionDialog kCharsetEditor{IDD_CHARSET, load, validate, save, nullptr};

}  // namespace zelmar
