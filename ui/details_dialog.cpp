#include "details_dialog.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "charset_editor.h"
#include "decimal_text.h"
#include "dialog_platform.h"
#include "frequency_editor.h"
#include "option_dialog.h"
#include "option_text.h"
#include "resource_ids.h"
#include "storable_field.h"
#include "text_unit.h"
#include "window_text.h"

namespace zelmar {
namespace {

// The pattern passes through a room of 2000 bytes, terminator included, both ways.
constexpr std::size_t kPatternBytes = schema::kFormPatternRoom - 1;

// The most of a pattern that the generator reads (99 UTF-16 units, or 49 bytes on the byte-text
// path): a longer one would lose its end in silence.
template <class Unit>
constexpr std::size_t kPatternLimit = schema::kGeneratorTextLimit<Unit>;

template <class Unit>
std::u16string tooLongTail() {
    // Appended step by step: GCC 12 takes a chain of + on literals for an overlap (-Wrestrict).
    std::u16string tail = u"が";
    tail += decimalText<char16_t>(kPatternLimit<Unit>);
    tail += u"字を超えています";
    return tail;
}

void enablePatternField(HWND dialog) {
    EnableWindow(GetDlgItem(dialog, IDC_FORM_PATTERN), isChecked(dialog, IDC_FORM_SWITCH));
}

// The batch count that the field offers: 1 to the largest count a batch takes.
constexpr std::int32_t kLargestBatchCount = std::numeric_limits<std::int32_t>::max();
constexpr WPARAM kBatchCountDigits = 10;
constexpr std::u16string_view kBatchCountRefusal =
    u"「作る数」には1から2147483647までの数を入力してください";

void enableBatchCountField(HWND dialog) {
    EnableWindow(GetDlgItem(dialog, IDC_BATCH_COUNT), isChecked(dialog, IDC_BATCH_SWITCH));
}

// The field's count, or nullopt for a text that is not a count from 1 to the largest. Its
// digits are ASCII in every code page, so the byte form serves both platforms.
std::optional<std::int32_t> batchCount(HWND dialog) {
    const std::string text = wholeWindowText<char>(GetDlgItem(dialog, IDC_BATCH_COUNT));
    if (text.empty() || text.size() > kBatchCountDigits) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char unit : text) {
        if (unit < '0' || unit > '9') {
            return std::nullopt;
        }
        value = value * 10 + (unit - '0');
    }
    if (value < 1 || value > kLargestBatchCount) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// The stored count as the file has it, a count out of range too, so that it is not changed in
// silence; the field then refuses it once the batch switch is on.
std::string storedCountText(std::int32_t count) {
    return std::to_string(count);
}

template <class Unit>
std::basic_string<Unit> patternText(HWND dialog) {
    return wholeWindowText<Unit>(GetDlgItem(dialog, IDC_FORM_PATTERN));
}

void load(HWND dialog, const StoredSettings& stored) {
    if (stored.formSwitch.isOn()) {
        CheckDlgButton(dialog, IDC_FORM_SWITCH, BST_CHECKED);
        enablePatternField(dialog);
    }
    if (stored.batchSwitch.isOn()) {
        CheckDlgButton(dialog, IDC_BATCH_SWITCH, BST_CHECKED);
        enableBatchCountField(dialog);
    }
    const HWND countField = GetDlgItem(dialog, IDC_BATCH_COUNT);
    SendMessageW(countField, EM_SETLIMITTEXT, kBatchCountDigits, 0);
    setWindowText<char>(countField, storedCountText(stored.batchCount));
    if (stored.everyClassSwitch.isOn()) {
        CheckDlgButton(dialog, IDC_EVERY_CLASS_SWITCH, BST_CHECKED);
    }
    withPlatformTextUnit([&]<class Unit>() {
        showStoredText<Unit>(GetDlgItem(dialog, IDC_FORM_PATTERN),
                             wholeCharacterPrefix(stored.formPattern, kPatternBytes));
    });
    keepFieldStorable(GetDlgItem(dialog, IDC_FORM_PATTERN));
    // Under the main window's rule the characters, frequencies, form and every-class switch play
    // no part: greyed, their values kept for when the rule is off.
    if (isChecked(GetAncestor(dialog, GA_ROOTOWNER), IDC_RULE_SWITCH)) {
        for (const int id : {IDC_EDIT_CHARACTERS, IDC_EDIT_FREQUENCIES, IDC_FORM_SWITCH,
                             IDC_FORM_PATTERN, IDC_EVERY_CLASS_SWITCH}) {
            EnableWindow(GetDlgItem(dialog, id), FALSE);
        }
    }
}

// Only a pattern that the form switch puts to use is checked.
template <class Unit>
bool validatePattern(HWND dialog) {
    if (!isChecked(dialog, IDC_FORM_SWITCH)) {
        return true;
    }
    const std::basic_string<Unit> pattern = patternText<Unit>(dialog);
    std::u16string_view refusal;
    const std::u16string tooLong = tooLongTail<Unit>();
    if (pattern.size() > kPatternLimit<Unit>) {
        refusal = tooLong;
    } else if (pattern.empty()) {
        refusal = u"が空欄になっています";
    } else if (!isStorable(pattern)) {
        refusal = kNotStorableTail;
    } else {
        refusal = unusableTextTail<Unit>(pattern);
    }
    if (refusal.empty()) {
        return true;
    }
    showErrorBox<Unit>(dialog, fieldMessage(u"形式", refusal));
    return false;
}

// Only a count that the batch switch puts to use is checked.
template <class Unit>
bool validateBatchCount(HWND dialog) {
    if (!isChecked(dialog, IDC_BATCH_SWITCH) || batchCount(dialog)) {
        return true;
    }
    showErrorBox<Unit>(dialog, kBatchCountRefusal);
    return false;
}

bool saveSwitch(HWND dialog, int id, const SettingsStore& settings, const schema::NumberKey& key) {
    return settings.WriteString(key, storedSwitchText(isChecked(dialog, id)));
}

// All five keys, the pattern also when the form switch is off; the count when it is one, which
// it is whenever the batch switch is on.
bool save(HWND dialog, const SettingsStore& settings) {
    bool stored = saveSwitch(dialog, IDC_FORM_SWITCH, settings, schema::kFormSwitch);
    stored &= saveSwitch(dialog, IDC_BATCH_SWITCH, settings, schema::kBatchSwitch);
    if (const std::optional<std::int32_t> count = batchCount(dialog)) {
        stored &= settings.WriteString(schema::kBatchCount, std::to_string(*count));
    }
    stored &= saveSwitch(dialog, IDC_EVERY_CLASS_SWITCH, settings, schema::kEveryClassSwitch);
    stored &= withPlatformTextUnit([&]<class Unit>() {
        return settings.WriteString(schema::kFormPattern,
                                    storedBytes(patternText<Unit>(dialog), kPatternBytes));
    });
    return stored;
}

bool command(HWND dialog, const SettingsStore& settings, int id) {
    switch (id) {
        case IDC_FORM_SWITCH:
            enablePatternField(dialog);
            return true;
        case IDC_BATCH_SWITCH:
            enableBatchCountField(dialog);
            return true;
        case IDC_EDIT_CHARACTERS:
            runOptionDialog(kCharsetEditor, dialog, settings);
            return true;
        case IDC_EDIT_FREQUENCIES:
            runOptionDialog(kFrequencyEditor, dialog, settings);
            return true;
        default:
            return false;
    }
}

bool validate(HWND dialog) {
    return withPlatformTextUnit([&]<class Unit>() {
        return validatePattern<Unit>(dialog) && validateBatchCount<Unit>(dialog);
    });
}

}  // namespace

const OptionDialog kDetailsDialog{IDD_DETAILS, load, validate, save, command};

}  // namespace zelmar
