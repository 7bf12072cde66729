// The rule dialog's texts: a refused rule's message with its place, and the one-line summary of
// what a rule means. Japanese, in UTF-16, with only characters that code page 932 holds (a
// character of the rule that it does not hold is named by its code, "U+00E4"); the byte-text
// path shows them through windowTextIn<char>.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "site_rule.h"

namespace zelmar {

// E.g. "13文字目：全角の「；」は使えません。半角の「;」を入力してください", "末尾：[ ] が閉じて
// いません。「]」を書いてください", or for a rule that no password meets "minlength の 20文字が
// maxlength の 16文字を 超えています": the place (the n-th character, or 末尾 where the text
// ended), what was found and what the place may hold. With the refused text at hand, an unknown
// name or identifier is quoted whole, "1文字目：「minlenght」という名前はありません。...", not
// by its first character.
std::u16string ruleRefusalText(const RuleRefusal& refusal, std::u16string_view ruleText = {});

// One line, e.g. "8〜16文字・数字を1文字以上・英字を1文字以上・記号は #+-./:_ のみ・同じ文字の
// 連続は2文字まで", with "（§ は使えないため除きました）" after it where characters were left out.
std::u16string ruleSummary(const SiteRule& rule);

// Code page 932 for the byte-text path: toCp932, except that the wave dash "〜" (U+301C) of these
// texts is the code page's 0x8160, which reads back as the full-width tilde, the same mark.
std::string windowTextBytes(std::u16string_view text);

// A text of this module in the unit of the window's text path.
template <class Unit>
std::basic_string<Unit> windowTextIn(std::u16string_view text) {
    if constexpr (std::is_same_v<Unit, char16_t>) {
        return std::u16string(text);
    } else {
        return windowTextBytes(text);
    }
}

}  // namespace zelmar
