// The main window's message box for each outcome of the generate command: text and caption, in
// UTF-16 for the wide-text path and in code page 932 bytes for the byte-text path (the same
// characters, except the free-text message, whose byte form has its particle twice). Portable
// and outside ui/, so that the engine's transcript records the window's very boxes without
// window code.
#pragma once

#include <string_view>
#include <type_traits>

#include "outcome.h"

namespace zelmar {

// One text in the form of each path.
struct WindowText {
    std::u16string_view wide;
    std::string_view bytes;  // code page 932
};

template <class Unit>
constexpr std::basic_string_view<Unit> inUnits(const WindowText& text) {
    if constexpr (std::is_same_v<Unit, char16_t>) {
        return text.wide;
    } else {
        return text.bytes;
    }
}

struct WindowMessage {
    WindowText text;
    WindowText caption;
};

inline constexpr WindowText kErrorCaption{u"エラー", "\x83\x47\x83\x89\x81\x5b"};
inline constexpr WindowText kConfirmCaption{u"確認", "\x8a\x6d\x94\x46"};

// The window's own refusal of a command that could draw nothing (nothingToDraw), which the
// engine would answer with an empty password.
inline constexpr WindowMessage kNothingToDrawMessage{
    {u"文字の種類を1つ以上選んでください",
     "\x95\xb6\x8e\x9a\x82\xcc\x8e\xed\x97\xde\x82\xf0\x31\x82\xc2\x88\xc8\x8f\xe3\x91\x49\x82\xf1"
     "\x82"
     "\xc5\x82\xad\x82\xbe\x82\xb3\x82\xa2"},
    kErrorCaption};

// A switch without a default: an outcome without a message does not build.
// clang-format off
constexpr WindowMessage windowMessage(OutcomeKind kind) {
    switch (kind) {
        case OutcomeKind::FreeTextTooLong:
            return {{u"フリースペースに入力された文字が50字を超えています",
                     // "フリースペースに入力された文字がが50字を超えています"
                     "\x83\x74\x83\x8a\x81\x5b\x83\x58\x83\x79\x81\x5b\x83\x58\x82\xc9\x93\xfc\x97"
                     "\xcd\x82\xb3\x82\xea\x82\xbd\x95\xb6\x8e\x9a\x82\xaa\x82\xaa\x35\x30\x8e\x9a"
                     "\x82\xf0\x92\xb4\x82\xa6\x82\xc4\x82\xa2\x82\xdc\x82\xb7"},
                    kErrorCaption};
        case OutcomeKind::EveryClassTooShort:
            return {{u"各種類を1文字以上含めるには長さが足りません",
                     "\x8a\x65\x8e\xed\x97\xde\x82\xf0\x31\x95\xb6\x8e\x9a\x88\xc8\x8f\xe3\x8a\xdc"
                     "\x82\xdf\x82\xe9\x82\xc9\x82\xcd\x92\xb7\x82\xb3\x82\xaa\x91\xab\x82\xe8\x82"
                     "\xdc\x82\xb9\x82\xf1"},
                    kErrorCaption};
        case OutcomeKind::EveryClassUnreachable:
            return {{u"現在の頻度と文字の設定では、各種類を1文字以上含めることができません",
                     "\x8c\xbb\x8d\xdd\x82\xcc\x95\x70\x93\x78\x82\xc6\x95\xb6\x8e\x9a\x82\xcc\x90"
                     "\xdd\x92\xe8\x82\xc5\x82\xcd\x81\x41\x8a\x65\x8e\xed\x97\xde\x82\xf0\x31\x95"
                     "\xb6\x8e\x9a\x88\xc8\x8f\xe3\x8a\xdc\x82\xdf\x82\xe9\x82\xb1\x82\xc6\x82\xaa"
                     "\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1"},
                    kErrorCaption};
        case OutcomeKind::RuleTooManyClauses:
            return {{u"required の条件が多すぎるため、パスワードを作れません（5個まで）",
                     "\x72\x65\x71\x75\x69\x72\x65\x64\x20\x82\xcc\x8f\xf0\x8c\x8f\x82\xaa\x91\xbd"
                     "\x82\xb7\x82\xac\x82\xe9\x82\xbd\x82\xdf\x81\x41\x83\x70\x83\x58\x83\x8f\x81"
                     "\x5b\x83\x68\x82\xf0\x8d\xec\x82\xea\x82\xdc\x82\xb9\x82\xf1\x81\x69\x35\x8c"
                     "\xc2\x82\xdc\x82\xc5\x81\x6a"},
                    kErrorCaption};
        case OutcomeKind::RuleUnmeetableAtLength:
            return {{u"指定された長さでは、ルールに合うパスワードを作れません",
                     "\x8e\x77\x92\xe8\x82\xb3\x82\xea\x82\xbd\x92\xb7\x82\xb3\x82\xc5\x82\xcd\x81"
                     "\x41\x83\x8b\x81\x5b\x83\x8b\x82\xc9\x8d\x87\x82\xa4\x83\x70\x83\x58\x83\x8f"
                     "\x81\x5b\x83\x68\x82\xf0\x8d\xec\x82\xea\x82\xdc\x82\xb9\x82\xf1"},
                    kErrorCaption};
        case OutcomeKind::RandomUnavailable:
            return {{u"乱数を取得できませんでした",
                     "\x97\x90\x90\x94\x82\xf0\x8e\xe6\x93\xbe\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82"
                     "\xf1\x82\xc5\x82\xb5\x82\xbd"},
                    kErrorCaption};
        case OutcomeKind::OutputNotWritten:
            return {{u"「Zelmarquintos.txt」に書き込めませんでした",
                     "\x81\x75Zelmarquintos.txt\x81\x76\x82\xc9\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82"
                     "\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd"},
                    kErrorCaption};
        case OutcomeKind::FormLengthCorrected:
            return {{u"「形式」が指定されているため、自動的に適した文字数に修正します",
                     "\x81\x75\x8c\x60\x8e\xae\x81\x76\x82\xaa\x8e\x77\x92\xe8\x82\xb3\x82\xea\x82"
                     "\xc4\x82\xa2\x82\xe9\x82\xbd\x82\xdf\x81\x41\x8e\xa9\x93\xae\x93\x49\x82\xc9"
                     "\x93\x4b\x82\xb5\x82\xbd\x95\xb6\x8e\x9a\x90\x94\x82\xc9\x8f\x43\x90\xb3\x82"
                     "\xb5\x82\xdc\x82\xb7"},
                    kConfirmCaption};
    }
    return {};
}
// clang-format on

}  // namespace zelmar
