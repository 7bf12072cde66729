#include "storable_field.h"

#include <commctrl.h>
#include <imm.h>

#include <string>

#include "cp932.h"
#include "unusable_characters.h"
#include "window_text.h"

namespace zelmar {
namespace {

constexpr UINT_PTR kSubclassId = 1;

constexpr wchar_t kRefusalTitle[] = L"入力できない文字です";
constexpr wchar_t kNotStorableText[] = L"「Zelmarquintos.ini」に保存できない文字は入力できません";
constexpr wchar_t kUnseenText[] = L"見えない文字や制御文字は入力できません";

// Why a unit is refused; a refusal for a character that cannot be seen or typed says so, since
// the file could store some of them.
enum class Refusal { None, NotStorable, Unseen };

Refusal refusalOf(char16_t unit) {
    if (isUnusableCharacter(unit)) {
        return Refusal::Unseen;
    }
    return cp932Table()[unit].size != 0 ? Refusal::None : Refusal::NotStorable;
}

const wchar_t* refusalText(Refusal refusal) {
    return refusal == Refusal::Unseen ? kUnseenText : kNotStorableText;
}

// Wine's edit control, and the common controls before version 6, show no balloon of their own:
// a tracking balloon tooltip under the caret stands in, hidden as the edit control hides its
// own: at the next key or click, when the field loses the focus, or after a while. Made at the
// first refusal, it is kept as the field's subclass data.
constexpr UINT_PTR kStandInTimer = 0x5A42;
constexpr UINT kStandInShown = 10000;  // milliseconds

TOOLINFOW standInTool(HWND field, const wchar_t* text) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
    tool.hwnd = field;
    tool.uId = reinterpret_cast<UINT_PTR>(field);
    tool.lpszText = const_cast<wchar_t*>(text);
    return tool;
}

LRESULT CALLBACK storableFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR standIn);

void showStandIn(HWND field, HWND tip, const wchar_t* text) {
    TOOLINFOW tool = standInTool(field, text);
    if (tip != nullptr) {
        SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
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
        TOOLINFOW tool = standInTool(field, nullptr);
        SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
        KillTimer(field, kStandInTimer);
    }
}

void showRefusal(HWND field, HWND standIn, Refusal refusal) {
    EDITBALLOONTIP tip{};
    tip.cbStruct = sizeof tip;
    tip.pszTitle = kRefusalTitle;
    tip.pszText = refusalText(refusal);
    tip.ttiIcon = TTI_ERROR;
    if (SendMessageW(field, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip)) == FALSE) {
        showStandIn(field, standIn, refusalText(refusal));
    }
}

// A position in the text after the units [from, to) are removed.
DWORD afterRemoval(DWORD position, DWORD from, DWORD to) {
    if (position >= to) {
        return position - (to - from);
    }
    return position > from ? from : position;
}

// Removes every run of refused units, from the end, so that the earlier positions stay valid;
// the selection keeps its place among the rest. The refusal to show: a character that cannot be
// seen before one that the file cannot hold; None when nothing was refused.
Refusal dropRefused(HWND field) {
    const std::u16string text = wholeWindowText<char16_t>(field);
    Refusal shown = Refusal::None;
    for (const char16_t unit : text) {
        const Refusal refusal = refusalOf(unit);
        if (refusal == Refusal::Unseen ||
            (refusal == Refusal::NotStorable && shown == Refusal::None)) {
            shown = refusal;
        }
    }
    if (shown == Refusal::None) {
        return shown;
    }
    const auto isKept = [](char16_t unit) { return refusalOf(unit) == Refusal::None; };
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    for (DWORD to = static_cast<DWORD>(text.size()); to > 0;) {
        if (isKept(text[to - 1])) {
            --to;
            continue;
        }
        DWORD from = to;
        while (from > 0 && !isKept(text[from - 1])) {
            --from;
        }
        SendMessageW(field, EM_SETSEL, from, to);
        SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
        start = afterRemoval(start, from, to);
        end = afterRemoval(end, from, to);
        to = from;
    }
    SendMessageW(field, EM_SETSEL, start, end);
    return shown;
}

LRESULT CALLBACK storableFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR data) {
    const auto standIn = reinterpret_cast<HWND>(data);
    switch (message) {
        case WM_CHAR:
        case WM_IME_CHAR: {
            // The C0 controls come as the field's own keys (backspace, Ctrl+C, Ctrl+V...), and
            // the field inserts none of them; DEL, which Ctrl+Backspace types, it would.
            const auto unit = static_cast<char16_t>(wParam);
            const Refusal refusal = unit < u' ' ? Refusal::None : refusalOf(unit);
            if (refusal != Refusal::None) {
                showRefusal(field, standIn, refusal);
                return 0;
            }
            break;
        }
        case WM_PASTE:
        case WM_IME_COMPOSITION: {
            // The control pastes as it would (up to the first line break, within its limit),
            // then loses what the file cannot hold. An input method's text in the making is
            // left alone; only its result counts.
            if (message == WM_IME_COMPOSITION && (lParam & GCS_RESULTSTR) == 0) {
                break;
            }
            const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
            const Refusal refusal = dropRefused(field);
            if (refusal != Refusal::None) {
                showRefusal(field, standIn, refusal);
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
