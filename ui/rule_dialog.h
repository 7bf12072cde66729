// The rule dialog (dialog 106): a site's rule, pasted as text or built from choices in Japanese,
// the two kept in step, with a line that says what the rule means. Owned by the main window, over
// its settings store.
#pragma once

#include <windows.h>

#include <string_view>

#include "settings_store.h"

namespace zelmar {

// Shows the dialog over the stored rule ([Character] Rule). OK writes the rule and returns true;
// a rule that is refused, or a write that the file does not take, is told and keeps the dialog
// open. Cancel, Esc and the close box return false with nothing written.
bool runRuleDialog(HWND owner, const SettingsStore& settings);

// An error box about a rule (caption "エラー"), in the unit of the platform.
void showRuleError(HWND owner, std::u16string_view text);

}  // namespace zelmar
