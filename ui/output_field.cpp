#include "output_field.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "cp932.h"
#include "text_unit.h"

namespace zelmar {
namespace {

constexpr UINT_PTR kSubclassId = 1;

// The fixed-width face of the system that holds the Japanese classes.
constexpr std::u16string_view kFixedWidthFace = u"ＭＳ ゴシック";

// The dialog's font in that face: same height and weight, so that the field keeps its size.
HFONT fixedWidthFont(HFONT dialogFont) {
    return withPlatformTextUnit([&]<class Unit>() -> HFONT {
        if constexpr (std::is_same_v<Unit, char16_t>) {
            LOGFONTW font{};
            GetObjectW(dialogFont, sizeof font, &font);
            std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), L'\0');
            std::copy(kFixedWidthFace.begin(), kFixedWidthFace.end(), font.lfFaceName);
            font.lfCharSet = SHIFTJIS_CHARSET;
            font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
            return CreateFontIndirectW(&font);
        } else {
            LOGFONTA font{};
            GetObjectA(dialogFont, sizeof font, &font);
            const std::string face = toCp932(kFixedWidthFace);
            std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), '\0');
            std::copy(face.begin(), face.end(), font.lfFaceName);
            font.lfCharSet = SHIFTJIS_CHARSET;
            font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
            return CreateFontIndirectA(&font);
        }
    });
}

// The field's own font, deleted with the field.
constexpr wchar_t kFontProperty[] = L"ZelmarquintosOutputFont";

LRESULT CALLBACK outputFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR) {
    switch (message) {
        case WM_LBUTTONDBLCLK:
            // In place of the word selection; the first click of the two gave the focus.
            SendMessageW(field, EM_SETSEL, 0, -1);
            return 0;
        case WM_NCDESTROY:
            RemoveWindowSubclass(field, outputFieldProc, kSubclassId);
            if (HANDLE font = RemovePropW(field, kFontProperty); font != nullptr) {
                DeleteObject(font);
            }
            break;
        default:
            break;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

}  // namespace

void prepareOutputField(HWND field, HFONT dialogFont) {
    const auto previous = reinterpret_cast<HFONT>(GetPropW(field, kFontProperty));
    HFONT font = fixedWidthFont(dialogFont);
    if (font == nullptr) {
        font = previous;  // keeps the font it has
    } else {
        SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        SetPropW(field, kFontProperty, font);
        if (previous != nullptr) {
            DeleteObject(previous);
        }
    }
    SetWindowSubclass(field, outputFieldProc, kSubclassId, 0);
}

// The byte forms, on either platform: a code page 932 length counts at least one byte a unit.
void clearOutputField(HWND field) {
    if (const int length = GetWindowTextLengthA(field); length > 0) {
        const std::string blanks(static_cast<std::size_t>(length), ' ');
        SetWindowTextA(field, blanks.c_str());
    }
    SetWindowTextA(field, "");
}

}  // namespace zelmar
