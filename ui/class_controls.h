// Each character class as the windows show it: its button in the main window, its field in the
// character-set editor, its trackbar in the frequency editor and its labels. Indexed by class
// order, row for row with the engine's class table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "character_classes.h"
#include "resource_ids.h"

namespace zelmar {

struct ClassControls {
    std::size_t order;
    int buttonId;                        // main window
    int editorFieldId;                   // character-set editor; 0 for Free, which has no field
    int trackbarId;                      // frequency editor
    std::u16string_view label;           // class button and character-set editor
    std::u16string_view frequencyLabel;  // frequency editor ("フリー" for Free)
};

// clang-format off
inline constexpr std::array<ClassControls, kClassCount> kClassControls{{
    {0, IDC_CLASS_ALL_ENG_SMA, IDC_CHARSET_ALL_ENG_SMA, IDC_FREQUENCY_ALL_ENG_SMA, u"全英小", u"全英小"},
    {1, IDC_CLASS_ALL_ENG_BIG, IDC_CHARSET_ALL_ENG_BIG, IDC_FREQUENCY_ALL_ENG_BIG, u"全英大", u"全英大"},
    {2, IDC_CLASS_ALL_NUM, IDC_CHARSET_ALL_NUM, IDC_FREQUENCY_ALL_NUM, u"全数", u"全数"},
    {3, IDC_CLASS_ALL_SIG, IDC_CHARSET_ALL_SIG, IDC_FREQUENCY_ALL_SIG, u"全記", u"全記"},
    {4, IDC_CLASS_ALL_KANA, IDC_CHARSET_ALL_KANA, IDC_FREQUENCY_ALL_KANA, u"全カ", u"全カ"},
    {5, IDC_CLASS_ALL_HIRA, IDC_CHARSET_ALL_HIRA, IDC_FREQUENCY_ALL_HIRA, u"全ひ", u"全ひ"},
    {6, IDC_CLASS_HAL_ENG_SMA, IDC_CHARSET_HAL_ENG_SMA, IDC_FREQUENCY_HAL_ENG_SMA, u"半英小", u"半英小"},
    {7, IDC_CLASS_HAL_ENG_BIG, IDC_CHARSET_HAL_ENG_BIG, IDC_FREQUENCY_HAL_ENG_BIG, u"半英大", u"半英大"},
    {8, IDC_CLASS_HAL_NUM, IDC_CHARSET_HAL_NUM, IDC_FREQUENCY_HAL_NUM, u"半数", u"半数"},
    {9, IDC_CLASS_HAL_SIG, IDC_CHARSET_HAL_SIG, IDC_FREQUENCY_HAL_SIG, u"半記", u"半記"},
    {10, IDC_CLASS_HAL_KANA, IDC_CHARSET_HAL_KANA, IDC_FREQUENCY_HAL_KANA, u"半カ", u"半カ"},
    {11, IDC_CLASS_FREE, 0, IDC_FREQUENCY_FREE, u"Free", u"フリー"},
}};
// clang-format on

// One row per class, in class order: a row left out or moved fails the build.
constexpr bool rowsFollowClassOrder() {
    for (std::size_t i = 0; i < kClassCount; ++i) {
        if (kClassControls[i].order != i || kCharacterClasses[i].order != i) {
            return false;
        }
        if (kClassControls[i].buttonId == 0) {
            return false;
        }
    }
    return true;
}
static_assert(rowsFollowClassOrder(), "kClassControls must hold one row per class, in class order");

constexpr const ClassControls& controlsOf(const CharacterClass& c) {
    return kClassControls[c.order];
}

}  // namespace zelmar
