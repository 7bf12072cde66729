// Each character class's controls in the windows: its button in the main window, its field in the
// character-set editor and its trackbar in the frequency editor, indexed by class order, row for
// row with the engine's class table, whose labels the windows show.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "character_classes.h"
#include "resource_ids.h"

namespace zelmar {

struct ClassControls {
    std::size_t order;
    int buttonId;       // main window
    int editorFieldId;  // character-set editor; 0 for Free, which has no field
    int trackbarId;     // frequency editor
};

// clang-format off
inline constexpr std::array<ClassControls, kClassCount> kClassControls{{
    {0, IDC_CLASS_ALL_ENG_SMA, IDC_CHARSET_ALL_ENG_SMA, IDC_FREQUENCY_ALL_ENG_SMA},
    {1, IDC_CLASS_ALL_ENG_BIG, IDC_CHARSET_ALL_ENG_BIG, IDC_FREQUENCY_ALL_ENG_BIG},
    {2, IDC_CLASS_ALL_NUM, IDC_CHARSET_ALL_NUM, IDC_FREQUENCY_ALL_NUM},
    {3, IDC_CLASS_ALL_SIG, IDC_CHARSET_ALL_SIG, IDC_FREQUENCY_ALL_SIG},
    {4, IDC_CLASS_ALL_KANA, IDC_CHARSET_ALL_KANA, IDC_FREQUENCY_ALL_KANA},
    {5, IDC_CLASS_ALL_HIRA, IDC_CHARSET_ALL_HIRA, IDC_FREQUENCY_ALL_HIRA},
    {6, IDC_CLASS_HAL_ENG_SMA, IDC_CHARSET_HAL_ENG_SMA, IDC_FREQUENCY_HAL_ENG_SMA},
    {7, IDC_CLASS_HAL_ENG_BIG, IDC_CHARSET_HAL_ENG_BIG, IDC_FREQUENCY_HAL_ENG_BIG},
    {8, IDC_CLASS_HAL_NUM, IDC_CHARSET_HAL_NUM, IDC_FREQUENCY_HAL_NUM},
    {9, IDC_CLASS_HAL_SIG, IDC_CHARSET_HAL_SIG, IDC_FREQUENCY_HAL_SIG},
    {10, IDC_CLASS_HAL_KANA, IDC_CHARSET_HAL_KANA, IDC_FREQUENCY_HAL_KANA},
    {11, IDC_CLASS_FREE, 0, IDC_FREQUENCY_FREE},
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

// The frequency editor names Free "フリー"; every other class by its label.
constexpr std::u16string_view frequencyLabelOf(const CharacterClass& c) {
    return c.order == kFreeClass ? std::u16string_view(u"フリー") : c.label;
}

}  // namespace zelmar
