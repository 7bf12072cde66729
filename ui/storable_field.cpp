#include "storable_field.h"

#include <commctrl.h>
#include <imm.h>

#include <string>

#include "cp932.h"
#include "window_text.h"

namespace zelmar {
namespace {

constexpr UINT_PTR kSubclassId = 1;

constexpr wchar_t kRefusalTitle[] = L"入力できない文字です";
constexpr wchar_t kRefusalText[] = L"「Zelmarquintos.ini」に保存できない文字は入力できません";

bool isStorableUnit(char16_t unit) {
    return cp932Table()[unit].size != 0;
}

// Wine's edit control, and the common controls before version 6, show no balloon of their own:
// a tracking balloon tooltip under the caret stands in, hidden as the edit control hides its
// own: at the next key or click, when the field loses the focus, or after a while. Made at the
// first refusal, it is kept as the field's subclass data.
constexpr UINT_PTR kStandInTimer = 0x5A42;
constexpr UINT kStandInShown = 10000;  // milliseconds

TOOLINFOW standInTool(HWND field) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
    tool.hwnd = field;
    tool.uId = reinterpret_cast<UINT_PTR>(field);
    tool.lpszText = const_cast<wchar_t*>(kRefusalText);
    return tool;
}

LRESULT CALLBACK storableFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR standIn);

void showStandIn(HWND field, HWND tip) {
    TOOLINFOW tool = standInTool(field);
    if (tip == nullptr) {
        tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_NOPREFIX | TTS_BALLOON | TTS_ALWAYSTIP, 0, 0, 0, 0,
                              field, nullptr, nullptr, nullptr);
        if (tip == nullptr) {
            MessageBeep(MB_OK);
            return;
        }
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(tip, TTM_SETTITLEW, TTI_ERROR, reinterpret_cast<LPARAM>(kRefusalTitle));
        SetWindowSubclass(field, storableFieldProc, kSubclassId, reinterpret_cast<DWORD_PTR>(tip));
    }
    // The stem points under the caret, or about a character in when the field has no focus.
    RECT area{};
    GetClientRect(field, &area);
    POINT point{area.left + (area.bottom - area.top) / 2, area.bottom};
    POINT caret{};
    if (GetFocus() == field && GetCaretPos(&caret)) {
        point.x = caret.x;
    }
    ClientToScreen(field, &point);
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(point.x, point.y));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    SetTimer(field, kStandInTimer, kStandInShown, nullptr);
}

void hideStandIn(HWND field, HWND tip) {
    if (tip != nullptr && IsWindowVisible(tip)) {
        TOOLINFOW tool = standInTool(field);
        SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
        KillTimer(field, kStandInTimer);
    }
}

void showRefusal(HWND field, HWND standIn) {
    EDITBALLOONTIP tip{};
    tip.cbStruct = sizeof tip;
    tip.pszTitle = kRefusalTitle;
    tip.pszText = kRefusalText;
    tip.ttiIcon = TTI_ERROR;
    if (SendMessageW(field, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip)) == FALSE) {
        showStandIn(field, standIn);
    }
}

// A position in the text after the units [from, to) are removed.
DWORD afterRemoval(DWORD position, DWORD from, DWORD to) {
    if (position >= to) {
        return position - (to - from);
    }
    return position > from ? from : position;
}

// Removes every run of units without a code page 932 form, from the end, so that the earlier
// positions stay valid; the selection keeps its place among the rest. False when there was none.
bool dropUnstorable(HWND field) {
    const std::u16string text = wholeWindowText<char16_t>(field);
    if (isCp932Representable(text)) {
        return false;
    }
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    for (DWORD to = static_cast<DWORD>(text.size()); to > 0;) {
        if (isStorableUnit(text[to - 1])) {
            --to;
            continue;
        }
        DWORD from = to;
        while (from > 0 && !isStorableUnit(text[from - 1])) {
            --from;
        }
        SendMessageW(field, EM_SETSEL, from, to);
        SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
        start = afterRemoval(start, from, to);
        end = afterRemoval(end, from, to);
        to = from;
    }
    SendMessageW(field, EM_SETSEL, start, end);
    return true;
}

LRESULT CALLBACK storableFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR data) {
    const auto standIn = reinterpret_cast<HWND>(data);
    switch (message) {
        case WM_CHAR:
        case WM_IME_CHAR:
            if (!isStorableUnit(static_cast<char16_t>(wParam))) {
                showRefusal(field, standIn);
                return 0;
            }
            break;
        case WM_PASTE:
        case WM_IME_COMPOSITION: {
            // The control pastes as it would (up to the first line break, within its limit),
            // then loses what the file cannot hold. An input method's text in the making is
            // left alone; only its result counts.
            if (message == WM_IME_COMPOSITION && (lParam & GCS_RESULTSTR) == 0) {
                break;
            }
            const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
            if (dropUnstorable(field)) {
                showRefusal(field, standIn);
            }
            return result;
        }
        case WM_KEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_KILLFOCUS:
        case EM_HIDEBALLOONTIP:
            hideStandIn(field, standIn);
            break;
        case WM_TIMER:
            if (wParam == kStandInTimer) {
                hideStandIn(field, standIn);
                return 0;
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(field, storableFieldProc, kSubclassId);
            if (standIn != nullptr) {
                DestroyWindow(standIn);
            }
            break;
        default:
            break;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

}  // namespace

void keepFieldStorable(HWND field) {
    if (IsWindowUnicode(field)) {
        SetWindowSubclass(field, storableFieldProc, kSubclassId, 0);
    }
}

}  // namespace zelmar
