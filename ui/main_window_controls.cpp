#include "main_window_controls.h"

#include <commctrl.h>

#include <cstdint>
#include <string>

#include "character_classes.h"
#include "generation.h"
#include "length_fields.h"
#include "window_text.h"

namespace zelmar {
namespace {

// Room for the texts saved from the fields: at most 999 bytes each.
constexpr std::size_t kSavedTextCapacity = 1000;
constexpr std::size_t kFreeTextCapacity = 1000;

bool isChecked(HWND window, int id) {
    return IsDlgButtonChecked(window, id) == BST_CHECKED;
}

const char* switchText(bool on) {
    return on ? "1" : "0";
}

// The spin control holds the position within 1 to 99 and writes it into its field.
void loadLengthPosition(HWND mainWindow, int spinId, const SettingsStore& settings,
                        const char* key) {
    const int stored = settings.GetInt("Setting", key, kDefaultLength);
    const auto position = static_cast<std::int16_t>(static_cast<std::uint16_t>(stored & 0xFFFF));
    SendDlgItemMessageW(mainWindow, spinId, UDM_SETPOS, 0, MAKELPARAM(position, 0));
}

std::string fieldBytes(HWND mainWindow, int id) {
    return windowText<char>(GetDlgItem(mainWindow, id), kSavedTextCapacity);
}

}  // namespace

void loadMainWindowControls(HWND mainWindow, const SettingsStore& settings) {
    loadLengthPosition(mainWindow, IDC_LENGTH_FIRST_SPIN, settings, "Number1");
    loadLengthPosition(mainWindow, IDC_LENGTH_SECOND_SPIN, settings, "Number2");

    if (settings.GetInt("Setting", "Method", 1) == 1) {
        CheckDlgButton(mainWindow, IDC_METHOD_RANDOM, BST_CHECKED);
    } else {
        CheckDlgButton(mainWindow, IDC_METHOD_REARRANGE, BST_CHECKED);
        enableLengthFields(mainWindow, false);
    }

    for (const CharacterClass& c : kCharacterClasses) {
        if (settings.GetInt("Setting", std::string(c.key).c_str(), 0) != 1) {
            continue;
        }
        CheckDlgButton(mainWindow, c.buttonId, BST_CHECKED);
        if (c.order == kFreeClass) {
            EnableWindow(GetDlgItem(mainWindow, IDC_FREE_TEXT), TRUE);
        }
    }

    const std::string freeText = settings.GetString("Character", "Free", "", kFreeTextCapacity);
    SetDlgItemTextA(mainWindow, IDC_FREE_TEXT, freeText.c_str());
}

void saveMainWindowControls(HWND mainWindow, const SettingsStore& settings) {
    settings.WriteString("Setting", "Number1", fieldBytes(mainWindow, IDC_LENGTH_FIRST));
    settings.WriteString("Setting", "Number2", fieldBytes(mainWindow, IDC_LENGTH_SECOND));
    settings.WriteString("Setting", "Method", switchText(isChecked(mainWindow, IDC_METHOD_RANDOM)));
    for (const CharacterClass& c : kCharacterClasses) {
        settings.WriteString("Setting", std::string(c.key).c_str(),
                             switchText(isChecked(mainWindow, c.buttonId)));
    }
    settings.WriteString("Character", "Free", fieldBytes(mainWindow, IDC_FREE_TEXT));
}

}  // namespace zelmar
