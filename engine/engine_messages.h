// The engine's message texts: UTF-16 for the wide-text path, code page 932 bytes for the
// byte-text path (the same characters, except the free-text message, whose byte form has its
// particle twice).
#pragma once

#include <string_view>

namespace zelmar {

// Declared but not defined, so using a unit type other than the two specialised below fails to
// compile.
template <class Unit>
struct EngineMessages;

// The views point at string literals, which last for the whole run, so they can be passed on
// without copying.
template <>
struct EngineMessages<char16_t> {
    // The 50 in this text repeats kFreeTextLimit, as does the "\x35\x30" in the byte form; a new
    // limit has to be changed in all three places.
    static constexpr std::u16string_view kFreeTextTooLong =
        u"フリースペースに入力された文字が50字を超えています";
    // Goes with kConfirmCaption rather than kErrorCaption: the lengths are corrected and the
    // command carries on.
    static constexpr std::u16string_view kFormCorrection =
        u"「形式」が指定されているため、自動的に適した文字数に修正します";
    static constexpr std::u16string_view kOutputNotWritten =
        u"「Zelmarquintos.txt」に書き込めませんでした";
    static constexpr std::u16string_view kRandomUnavailable = u"乱数を取得できませんでした";
    // Picked by everyClassRefusal for TooShort; any other shortfall gets kEveryClassUnreachable.
    static constexpr std::u16string_view kEveryClassTooShort =
        u"各種類を1文字以上含めるには長さが足りません";
    static constexpr std::u16string_view kEveryClassUnreachable =
        u"現在の頻度と文字の設定では、各種類を1文字以上含めることができません";
    static constexpr std::u16string_view kErrorCaption = u"エラー";
    static constexpr std::u16string_view kConfirmCaption = u"確認";
};

// clang-format off
template <>
struct EngineMessages<char> {
    // "フリースペースに入力された文字がが50字を超えています"
    static constexpr std::string_view kFreeTextTooLong =
        "\x83\x74\x83\x8a\x81\x5b\x83\x58\x83\x79\x81\x5b\x83\x58\x82\xc9\x93\xfc\x97\xcd\x82\xb3"
        "\x82\xea\x82\xbd\x95\xb6\x8e\x9a\x82\xaa\x82\xaa\x35\x30\x8e\x9a\x82\xf0\x92\xb4\x82\xa6"
        "\x82\xc4\x82\xa2\x82\xdc\x82\xb7";
    // Written as escapes so that the bytes do not depend on the encoding in which the compiler
    // reads the source.
    static constexpr std::string_view kFormCorrection =
        "\x81\x75\x8c\x60\x8e\xae\x81\x76\x82\xaa\x8e\x77\x92\xe8\x82\xb3\x82\xea\x82\xc4\x82\xa2"
        "\x82\xe9\x82\xbd\x82\xdf\x81\x41\x8e\xa9\x93\xae\x93\x49\x82\xc9\x93\x4b\x82\xb5\x82\xbd"
        "\x95\xb6\x8e\x9a\x90\x94\x82\xc9\x8f\x43\x90\xb3\x82\xb5\x82\xdc\x82\xb7";
    // The plain file name can follow "\x75" directly only because 'Z' is not a hex digit. A hex
    // escape takes in every hex digit after it, so a name starting with A to F or a digit would
    // need a break in the literal.
    static constexpr std::string_view kOutputNotWritten =
        "\x81\x75Zelmarquintos.txt\x81\x76\x82\xc9\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82\xdc\x82\xb9"
        "\x82\xf1\x82\xc5\x82\xb5\x82\xbd";
    static constexpr std::string_view kRandomUnavailable =
        "\x97\x90\x90\x94\x82\xf0\x8e\xe6\x93\xbe\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5"
        "\x82\xb5\x82\xbd";
    // The digit 1 is spelled "\x31" for that reason: a plain 1 after "\xf0" would be read as part
    // of the escape.
    static constexpr std::string_view kEveryClassTooShort =
        "\x8a\x65\x8e\xed\x97\xde\x82\xf0\x31\x95\xb6\x8e\x9a\x88\xc8\x8f\xe3\x8a\xdc\x82\xdf\x82\xe9"
        "\x82\xc9\x82\xcd\x92\xb7\x82\xb3\x82\xaa\x91\xab\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
    static constexpr std::string_view kEveryClassUnreachable =
        "\x8c\xbb\x8d\xdd\x82\xcc\x95\x70\x93\x78\x82\xc6\x95\xb6\x8e\x9a\x82\xcc\x90\xdd\x92\xe8"
        "\x82\xc5\x82\xcd\x81\x41\x8a\x65\x8e\xed\x97\xde\x82\xf0\x31\x95\xb6\x8e\x9a\x88\xc8\x8f\xe3"
        "\x8a\xdc\x82\xdf\x82\xe9\x82\xb1\x82\xc6\x82\xaa\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";
    // Three characters in six bytes. The last byte, 0x5B, is also the ASCII '[', so a search byte
    // by byte can mistake half a character for a bracket.
    static constexpr std::string_view kErrorCaption = "\x83\x47\x83\x89\x81\x5b";
    static constexpr std::string_view kConfirmCaption = "\x8a\x6d\x94\x46";
};
// clang-format on

}  // namespace zelmar
