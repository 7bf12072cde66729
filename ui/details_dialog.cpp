#include "details_dialog.h"

namespace zelmar {

void showDetailsDialog(HWND, const SettingsStore&) {}

}  // namespace zelmar
