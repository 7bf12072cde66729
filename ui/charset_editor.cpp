#include "charset_editor.h"

namespace zelmar {

void showCharsetEditor(HWND, const SettingsStore&) {}

}  // namespace zelmar
