// Entries of a combo box's list, in the platform's text unit: UTF-16 on the wide-text path, code
// page 932 bytes on the byte-text path.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace zelmar {

// At the index, or at the end for -1.
void insertListEntry(HWND combo, int index, std::u16string_view text);

// A combo box's text (its edit field's) as UTF-16, read in the platform's unit.
std::u16string comboText(HWND combo);
void setComboText(HWND combo, std::u16string_view text);

}  // namespace zelmar
