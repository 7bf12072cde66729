// The twelve character classes in class order, with their names and what generation needs of
// them. Every window, settings section and algorithm that lists classes walks this table (the
// windows' own controls for each class are in ui/class_controls.h, in the same order).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace zelmar {

struct CharacterClass {
    std::size_t order;
    std::string_view key;       // settings key in [Setting], [Character] and [Frequency]
    std::string_view name;      // its short name in ASCII, zelmar's -c: "lower", "fw-lower"...
    std::u16string_view label;  // its name for people: the class button's caption, zelmar's -c
    bool offeredOnBytePath;     // the half-width classes and Free; byte text holds no full width
    std::u16string_view defaultCharacters;  // UTF-16; empty for Free
    std::string_view defaultBytes;          // the same characters in code page 932
};

inline constexpr std::size_t kClassCount = 12;
inline constexpr std::size_t kFixedClassCount = 11;  // all but Free
inline constexpr std::size_t kFreeClass = 11;
// The most characters that the character-set editor stores for a class.
inline constexpr std::size_t kClassCharactersLimit = 50;

// clang-format off
inline constexpr std::array<CharacterClass, kClassCount> kCharacterClasses{{
    {0, "AllEngSma", "fw-lower", u"全英小", false, u"ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ",
     "\x82\x81\x82\x82\x82\x83\x82\x84\x82\x85\x82\x86\x82\x87\x82\x88\x82\x89\x82\x8a\x82\x8b\x82\x8c\x82\x8d\x82\x8e\x82\x8f\x82\x90\x82\x91\x82\x92\x82\x93\x82\x94\x82\x95\x82\x96\x82\x97\x82\x98\x82\x99\x82\x9a"},
    {1, "AllEngBig", "fw-upper", u"全英大", false, u"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ",
     "\x82\x60\x82\x61\x82\x62\x82\x63\x82\x64\x82\x65\x82\x66\x82\x67\x82\x68\x82\x69\x82\x6a\x82\x6b\x82\x6c\x82\x6d\x82\x6e\x82\x6f\x82\x70\x82\x71\x82\x72\x82\x73\x82\x74\x82\x75\x82\x76\x82\x77\x82\x78\x82\x79"},
    {2, "AllNum", "fw-digit", u"全数", false, u"１２３４５６７８９０",
     "\x82\x50\x82\x51\x82\x52\x82\x53\x82\x54\x82\x55\x82\x56\x82\x57\x82\x58\x82\x4f"},
    {3, "AllSig", "fw-symbol", u"全記", false, u"！”＃＄％＆’（）＝～｜｛‘＋＊｝＿？＞＜－＾￥「＠」：；・。、",
     "\x81\x49\x81\x68\x81\x94\x81\x90\x81\x93\x81\x95\x81\x66\x81\x69\x81\x6a\x81\x81\x81\x60\x81\x62\x81\x6f\x81\x65\x81\x7b\x81\x96\x81\x70\x81\x51\x81\x48\x81\x84\x81\x83\x81\x7c\x81\x4f\x81\x8f\x81\x75\x81\x97\x81\x76\x81\x46\x81\x47\x81\x45\x81\x42\x81\x41"},
    {4, "AllKana", "katakana", u"全カ", false, u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン",
     "\x83\x41\x83\x43\x83\x45\x83\x47\x83\x49\x83\x4a\x83\x4c\x83\x4e\x83\x50\x83\x52\x83\x54\x83\x56\x83\x58\x83\x5a\x83\x5c\x83\x5e\x83\x60\x83\x63\x83\x65\x83\x67\x83\x69\x83\x6a\x83\x6b\x83\x6c\x83\x6d\x83\x6e\x83\x71\x83\x74\x83\x77\x83\x7a\x83\x7d\x83\x7e\x83\x80\x83\x81\x83\x82\x83\x84\x83\x86\x83\x88\x83\x89\x83\x8a\x83\x8b\x83\x8c\x83\x8d\x83\x8f\x83\x92\x83\x93"},
    {5, "AllHira", "hiragana", u"全ひ", false, u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん",
     "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9\x82\xab\x82\xad\x82\xaf\x82\xb1\x82\xb3\x82\xb5\x82\xb7\x82\xb9\x82\xbb\x82\xbd\x82\xbf\x82\xc2\x82\xc4\x82\xc6\x82\xc8\x82\xc9\x82\xca\x82\xcb\x82\xcc\x82\xcd\x82\xd0\x82\xd3\x82\xd6\x82\xd9\x82\xdc\x82\xdd\x82\xde\x82\xdf\x82\xe0\x82\xe2\x82\xe4\x82\xe6\x82\xe7\x82\xe8\x82\xe9\x82\xea\x82\xeb\x82\xed\x82\xf0\x82\xf1"},
    {6, "HalEngSma", "lower", u"半英小", true, u"abcdefghijklmnopqrstuvwxyz",
     "abcdefghijklmnopqrstuvwxyz"},
    {7, "HalEngBig", "upper", u"半英大", true, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
     "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {8, "HalNum", "digit", u"半数", true, u"1234567890",
     "1234567890"},
    {9, "HalSig", "symbol", u"半記", true, u"!$%&'()=~|{`+*}_?><-^",
     "!$%&'()=~|{`+*}_?><-^"},
    {10, "HalKana", "halfkana", u"半カ", true, u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ",
     "\xb1\xb2\xb3\xb4\xb5\xb6\xb7\xb8\xb9\xba\xbb\xbc\xbd\xbe\xbf\xc0\xc1\xc2\xc3\xc4\xc5\xc6\xc7\xc8\xc9\xca\xcb\xcc\xcd\xce\xcf\xd0\xd1\xd2\xd3\xd4\xd5\xd6\xd7\xd8\xd9\xda\xdb\xdc\xa6\xdd"},
    {11, "Free", "free", u"Free", true, u"",
     ""},}};
// clang-format on

// Index of the class with this settings key, or kClassCount when there is none.
constexpr std::size_t classIndexOfKey(std::string_view key) {
    for (const CharacterClass& c : kCharacterClasses) {
        if (c.key == key) {
            return c.order;
        }
    }
    return kClassCount;
}

constexpr bool isFixedClass(std::size_t order) {
    return order < kFixedClassCount;
}

// Whether the text path of this unit offers the class: the wide-text path (char16_t) every
// class, the byte-text path (char, code page 932 bytes) only those of its column in the table.
// Every window, reading and algorithm that leaves a class out on the byte-text path asks here.
template <class Unit>
constexpr bool isOfferedOnPath(const CharacterClass& c) {
    return std::is_same_v<Unit, char16_t> || c.offeredOnBytePath;
}

}  // namespace zelmar
