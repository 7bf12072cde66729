#include "frequency_editor.h"

namespace zelmar {

void showFrequencyEditor(HWND, const SettingsStore&) {}

}  // namespace zelmar
