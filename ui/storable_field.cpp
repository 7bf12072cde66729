#include "storable_field.h"

#include <commctrl.h>
#include <imm.h>

#include <memory>
#include <string>

#include "cp932.h"
#include "decimal_text.h"
#include "unusable_characters.h"
#include "window_text.h"

namespace zelmar {
namespace {

constexpr UINT_PTR kSubclassId = 1;

constexpr wchar_t kRefusalTitle[] = L"入力できない文字です";
constexpr wchar_t kNotStorableText[] = L"「Zelmarquintos.ini」に保存できない文字は入力できません";
constexpr wchar_t kUnseenText[] = L"見えない文字や制御文字は入力できません";

// Why a unit is refused; a refusal for a character that cannot be seen or typed says so, since
// the file could store some of them. TooLong: the field holds as many units as it may.
enum class Refusal { None, NotStorable, Unseen, TooLong };

// What the subclass keeps per field; freed with the field.
struct FieldState {
    std::size_t limit = 0;  // units; 0: none
    std::u16string tooLongText;
    HWND standIn = nullptr;  // made at the first refusal
};

Refusal refusalOf(char16_t unit) {
    if (isUnusableCharacter(unit)) {
        return Refusal::Unseen;
    }
    return fitsCp932(unit) ? Refusal::None : Refusal::NotStorable;
}

const wchar_t* refusalText(const FieldState& state, Refusal refusal) {
    switch (refusal) {
        case Refusal::Unseen:
            return kUnseenText;
        case Refusal::TooLong:
            return reinterpret_cast<const wchar_t*>(state.tooLongText.c_str());
        default:
            return kNotStorableText;
    }
}

// Wine's edit control, and the common controls before version 6, show no balloon of their own:
// a tracking balloon tooltip under the caret stands in, hidden as the edit control hides its
// own: at the next key or click, when the field loses the focus, or after a while. Made at the
// first refusal, it is kept in the field's state.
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

void showStandIn(HWND field, FieldState& state, const wchar_t* text) {
    TOOLINFOW tool = standInTool(field, text);
    HWND tip = state.standIn;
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
        state.standIn = tip;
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

void showRefusal(HWND field, FieldState& state, Refusal refusal) {
    EDITBALLOONTIP tip{};
    tip.cbStruct = sizeof tip;
    tip.pszTitle = kRefusalTitle;
    tip.pszText = refusalText(state, refusal);
    tip.ttiIcon = TTI_ERROR;
    if (SendMessageW(field, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip)) == FALSE) {
        showStandIn(field, state, refusalText(state, refusal));
    }
}

std::pair<DWORD, DWORD> selectionOf(HWND field) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

void removeUnits(HWND field, DWORD from, DWORD to) {
    SendMessageW(field, EM_SETSEL, from, to);
    SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
}

// A typed unit that would replace the selection and make the text longer than the limit.
bool typingExceeds(HWND field, const FieldState& state) {
    if (state.limit == 0) {
        return false;
    }
    const auto [start, end] = selectionOf(field);
    const auto length = static_cast<std::size_t>(GetWindowTextLengthW(field));
    return length - (end - start) + 1 > state.limit;
}

// After a paste or an input method's result: what goes past the limit is dropped from the end
// of what came in, just before the caret, so that the text around it stays as it was.
bool dropBeyondLimit(HWND field, const FieldState& state) {
    const auto length = static_cast<DWORD>(GetWindowTextLengthW(field));
    if (state.limit == 0 || length <= state.limit) {
        return false;
    }
    const DWORD excess = length - static_cast<DWORD>(state.limit);
    const DWORD caret = selectionOf(field).second;
    if (caret >= excess) {
        removeUnits(field, caret - excess, caret);
    } else {
        removeUnits(field, static_cast<DWORD>(state.limit), length);
    }
    return true;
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
    auto [start, end] = selectionOf(field);
    for (DWORD to = static_cast<DWORD>(text.size()); to > 0;) {
        if (isKept(text[to - 1])) {
            --to;
            continue;
        }
        DWORD from = to;
        while (from > 0 && !isKept(text[from - 1])) {
            --from;
        }
        removeUnits(field, from, to);
        start = afterRemoval(start, from, to);
        end = afterRemoval(end, from, to);
        to = from;
    }
    SendMessageW(field, EM_SETSEL, start, end);
    return shown;
}

LRESULT CALLBACK storableFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR data) {
    FieldState& state = *reinterpret_cast<FieldState*>(data);
    switch (message) {
        case WM_CHAR:
        case WM_IME_CHAR: {
            // The C0 controls come as the field's own keys (backspace, Ctrl+C, Ctrl+V...), and
            // the field inserts none of them; DEL, which Ctrl+Backspace types, it would.
            const auto unit = static_cast<char16_t>(wParam);
            if (unit < u' ') {
                break;
            }
            Refusal refusal = refusalOf(unit);
            if (refusal == Refusal::None && typingExceeds(field, state)) {
                refusal = Refusal::TooLong;
            }
            if (refusal != Refusal::None) {
                showRefusal(field, state, refusal);
                return 0;
            }
            break;
        }
        case WM_PASTE:
        case WM_IME_COMPOSITION: {
            // The control pastes as it would (up to the first line break, within its limit),
            // then loses what the file cannot hold and what goes past the field's limit. An input
            // method's text in the making is left alone; only its result counts.
            if (message == WM_IME_COMPOSITION && (lParam & GCS_RESULTSTR) == 0) {
                break;
            }
            const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
            Refusal refusal = dropRefused(field);
            if (dropBeyondLimit(field, state) && refusal == Refusal::None) {
                refusal = Refusal::TooLong;
            }
            if (refusal != Refusal::None) {
                showRefusal(field, state, refusal);
            }
            return result;
        }
        case WM_KEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_KILLFOCUS:
        case EM_HIDEBALLOONTIP:
            hideStandIn(field, state.standIn);
            break;
        case WM_TIMER:
            if (wParam == kStandInTimer) {
                hideStandIn(field, state.standIn);
                return 0;
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(field, storableFieldProc, kSubclassId);
            if (state.standIn != nullptr) {
                DestroyWindow(state.standIn);
            }
            delete &state;
            break;
        default:
            break;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

}  // namespace

void keepFieldStorable(HWND field, std::size_t limit) {
    if (!IsWindowUnicode(field)) {
        if (limit != 0) {
            SendMessageA(field, EM_SETLIMITTEXT, limit, 0);  // bytes, as the limit counts them
        }
        return;
    }
    auto state = std::make_unique<FieldState>();
    state->limit = limit;
    if (limit != 0) {
        state->tooLongText = decimalText<char16_t>(limit) + u"文字までしか入力できません";
    }
    if (SetWindowSubclass(field, storableFieldProc, kSubclassId,
                          reinterpret_cast<DWORD_PTR>(state.get()))) {
        state.release();
    }
}

}  // namespace zelmar
