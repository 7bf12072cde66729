/*
 * Holds the wording of the messages in both languages and turns a message with its arguments into
 * finished text. One constant table has a row for each Message value, and the enum value itself is
 * the row's index, so a lookup is a single array access with no search. A check at compile time
 * keeps table and enum in step. messageText picks the wording with its places still open, and
 * formatMessage takes that wording and fills the places in one pass. bitsText gives a number the
 * form in which it is passed as an argument. Nothing here keeps state that changes, so the calls
 * need no order.
 */
#include "messages.h"

#include <array>
#include <cstdio>

namespace zelmar::cli {
namespace {

// One row of the table. The texts are views of string literals, which live as long as the program,
// so the whole table can be constexpr and a view handed out from it never dangles. A row that is
// built from anything shorter-lived would break that.
struct Texts {
    // Read only by the compile-time order check; the lookup goes by position and never looks at
    // it. It also shows a reader which message a row belongs to.
    Message message;
    // The numbers in the braces are the argument positions that messages.h lists beside the enum
    // value. Renumbering a place here means changing the Japanese text, that list and the callers
    // that build the arguments as well.
    std::string_view english;
    // May use the places in another order than the English, because they are numbered and not
    // taken in turn. StoredFreeTextTooLong, for example, names {3} before {2} here, while the
    // English has {2} first; both receive the same argument list.
    std::string_view japanese;
};

// clang-format off
constexpr std::array<Texts, static_cast<std::size_t>(Message::Count_)> kTexts{{
    {Message::UnknownOption,
     "unknown option {1}",
     "{1} というオプションはありません"},
    {Message::UnexpectedArgument,
     "unexpected argument \"{1}\": zelmar takes options only",
     "余分な引数「{1}」があります（指定できるのはオプションだけです）"},
    {Message::MissingValue,
     "{1} needs a value",
     "{1} には値を指定してください"},
    {Message::SwitchTakesNoValue,
     "{1} takes no value, not \"{2}\"",
     "{1} には値を指定できません（指定された値:「{2}」）"},
    {Message::RepeatedOption,
     "{1} is given more than once",
     "{1} が 2 回以上指定されています"},
    {Message::OptionConflict,
     "{1} cannot be used with {2}",
     "{1} と {2} は一緒には使えません"},
    {Message::NotUtf8,
     "{1} is not UTF-8 text",
     "{1} が UTF-8 のテキストではありません"},
    {Message::NumberOutOfRange,
     "{1} takes a whole number from {2} to {3}, not \"{4}\"",
     "{1} には {2}〜{3} の整数を指定してください（指定された値:「{4}」）"},
    {Message::RangeOutOfRange,
     "{1} takes N or N-M, whole numbers from {2} to {3}, not \"{4}\"",
     "{1} には N または N-M の形で {2}〜{3} の整数を指定してください（指定された値:「{4}」）"},
    {Message::NotOneOf,
     "{1} takes {2}, not \"{3}\"",
     "{1} には {2} のどれかを指定してください（指定された値:「{3}」）"},
    {Message::NotKeyValue,
     "{1} takes KEY=VALUE, not \"{2}\"",
     "{1} は KEY=値 の形で指定してください（指定された値:「{2}」）"},
    {Message::UnknownClass,
     "{1}: there is no class \"{2}\"; the classes are {3}, or their settings keys "
     "(HalEngSma...)",
     "{1}:「{2}」という文字の種類はありません（種類: {3}。設定ファイルのキー HalEngSma なども"
     "使えます）"},
    {Message::FreeClassCharacters,
     "--chars: the characters of Free are the free text; give them with --free",
     "--chars: Free の文字はフリースペースの文字です。--free で指定してください"},
    {Message::TextLengthOutOfRange,
     "{1} takes {2} to {3} characters, not {4}",
     "{1} には {2}〜{3} 字を指定してください（{4} 字あります）"},
    {Message::UnusableCharacter,
     "{1} holds {2}, a character that cannot be seen or typed",
     "{1} に見えない文字または入力できない文字（{2}）が含まれています"},
    {Message::SpacesOnly,
     "{1} holds spaces only",
     "{1} が空白だけになっています"},
    {Message::BeyondBasicPlane,
     "{1} holds \"{2}\", a character beyond U+FFFF, which generation would split in two",
     "{1} に U+FFFF を超える文字「{2}」が含まれています（生成のときに 2 つに分かれてしまいます）"},
    {Message::NotCp932,
     "{1} holds \"{2}\", which code page 932 cannot hold",
     "{1} にコードページ 932 で表せない文字「{2}」が含まれています"},
    {Message::NoClassChosen,
     "no class chosen: give --classes, or --settings with a settings file that checks some",
     "文字の種類が選ばれていません。--classes で指定するか、種類を選んである設定ファイルを --settings で指定してください"},
    {Message::NothingToDraw,
     "the chosen classes have no character to draw: Free takes its characters from --free or "
     "the settings file's free text",
     "選んだ種類に使える文字がありません。Free の文字は --free か設定ファイルのフリースペースで指定してください"},
    {Message::FreeTextTooLong,
     "the free text of {1} has {2} characters, more than {3}",
     "{1} のフリースペースの文字が{3}字を超えています（{2} 字）"},
    {Message::StoredFreeTextTooLong,
     "the free text in [Character] Free of \"{1}\" has {2} characters, more than {3}",
     "「{1}」の [Character] Free のフリースペースの文字が{3}字を超えています（{2} 字）"},
    {Message::FormLengthDiffers,
     "--length {1} differs from the length of the form pattern, {2}",
     "--length {1} が形式の文字数 {2} と違います"},
    {Message::NeedsRandomMethod,
     "{1} works with the random method only",
     "{1} は生成方法がランダム（random）のときだけ使えます"},
    {Message::EveryClassTooShort,
     "--every-class: the password is too short to hold a character of every chosen class",
     "--every-class: 長さが足りないため、選んだ種類の文字をすべては入れられません"},
    {Message::EveryClassUnreachable,
     "--every-class: with these frequencies and characters, no password can hold every chosen "
     "class",
     "--every-class: 現在の頻度と文字の設定では、選んだ種類の文字をすべて入れることができません"},
    {Message::RuleClausesUncountable,
     "the rule has {1} required sets (one that holds another not counted), more than the {2} "
     "whose passwords can be counted",
     "ルールの required の条件が {1} 個あります（ほかの条件を含むものは数えません）。数えられるのは {2} 個までです"},
    {Message::RuleUnmeetableAtLength,
     "no password of {1} characters meets the rule",
     "{1} 文字ではルールに合うパスワードを作れません"},
    {Message::RuleUnmeetableAtLengths,
     "no password of {1} to {2} characters meets the rule",
     "{1}〜{2} 文字ではルールに合うパスワードを作れません"},
    {Message::SettingsUnreadable,
     "cannot read the settings file \"{1}\"",
     "設定ファイル「{1}」を読めません"},
    {Message::SettingsTooLarge,
     "the settings file \"{1}\" is larger than {2} bytes: it is no settings file",
     "設定ファイル「{1}」が {2} バイトを超えています（設定ファイルではありません）"},
    {Message::RuleDecidesCharacters,
     "{1} cannot be used with --rules: the rule decides the characters",
     "{1} は --rules と一緒には使えません（文字はルールで決まります）"},
    {Message::StoredRuleDecidesCharacters,
     "{1} cannot be used with the rule that \"{2}\" turns on ([{3}] Rule=1): the rule "
     "decides the characters",
     "{1} は「{2}」で使うルール（[{3}] Rule=1）と一緒には使えません（文字はルールで決まります）"},
    {Message::NeedsSettings,
     "{1} needs --settings FILE",
     "{1} は --settings FILE と一緒に指定してください"},
    {Message::UnknownProfile,
     "the settings file \"{1}\" has no profile \"{2}\"; its profiles: {3}",
     "設定ファイル「{1}」にプロファイル「{2}」はありません（プロファイル: {3}）"},
    {Message::UnknownProfileNone,
     "the settings file \"{1}\" has no profile \"{2}\"; it has no profiles",
     "設定ファイル「{1}」にプロファイル「{2}」はありません（プロファイルはひとつもありません）"},
    {Message::RuleUnknownProperty,
     "{1}: character {2}: there is no property \"{3}\"; expected {4}",
     "{1}: {2}文字目:「{3}」という名前はありません（ここには{4}が入ります）"},
    {Message::RuleUnknownSet,
     "{1}: character {2}: there is no set \"{3}\"; expected {4}",
     "{1}: {2}文字目:「{3}」という文字の集まりはありません（ここには{4}が入ります）"},
    {Message::RuleDashInSet,
     "{1}: character {2}: \"-\" may stand only first in a set [...]; expected {3}",
     "{1}: {2}文字目: [ ] の中の「-」は先頭にだけ置けます（ここには{3}が入ります）"},
    {Message::RuleSetNotClosed,
     "{1}: character {2}: the set [...] is not closed; expected {3}",
     "{1}: {2}文字目: [ ] が閉じていません（ここには{3}が入ります）"},
    {Message::RuleFullWidth,
     "{1}: character {2}: \"{3}\" is the full-width form; type the half-width \"{4}\" "
     "(expected {5})",
     "{1}: {2}文字目の「{3}」は全角です。半角の「{4}」を入力してください（ここには{5}が入ります）"},
    {Message::RuleNotAscii,
     "{1}: character {2}: \"{3}\" ({4}) is not an ASCII printable character; expected {5}",
     "{1}: {2}文字目の「{3}」（{4}）は半角の英字・数字・記号ではありません（ここには{5}が入ります）"},
    {Message::RuleInvisible,
     "{1}: character {2}: {3} is a character that cannot be seen or typed; expected {4}",
     "{1}: {2}文字目に見えない文字または入力できない文字（{3}）があります（ここには{4}が入ります）"},
    {Message::RuleUnexpected,
     "{1}: character {2}: expected {4}, not \"{3}\"",
     "{1}: {2}文字目の「{3}」が正しくありません（ここには{4}が入ります）"},
    {Message::RuleEndsEarly,
     "{1}: character {2}: expected {3}, but the rule ends",
     "{1}: {2}文字目でルールが終わっています（ここには{3}が入ります）"},
    {Message::RuleZeroBound,
     "{1}: character {2}: expected a whole number of 1 or more, not 0",
     "{1}: {2}文字目: 0 は指定できません（1 以上の整数を指定してください）"},
    {Message::RuleNoCharacters,
     "{1}: the rule's sets hold no character to generate (the space is never generated)",
     "{1}: ルールの文字の集まりに、生成に使える文字がありません（空白は生成に使いません）"},
    {Message::RuleClauseWithoutCharacter,
     "{1}: character {2}: this required set holds no character to generate (the space is "
     "never generated)",
     "{1}: {2}文字目: この required の文字の集まりに、生成に使える文字がありません（空白は生成に使いません）"},
    {Message::RuleMinAboveMax,
     "{1}: minlength {2} is above maxlength {3}: no password meets the rule",
     "{1}: minlength {2} が maxlength {3} より大きいため、ルールに合うパスワードがありません"},
    {Message::RuleMinAboveLimit,
     "{1}: minlength {2} is above {3}, the longest password there is",
     "{1}: minlength {2} が、作れるパスワードの最大の長さ {3} を超えています"},
    {Message::RuleTooManyClauses,
     "{1}: the rule requires characters of {2} sets, more than the {3} places of its longest "
     "password",
     "{1}: required が {2} 個あり、最も長いパスワードの {3} 文字に入りきりません"},
    {Message::RuleBoundsTooShort,
     "{1}: max-consecutive and max-sequential leave no password longer than {2}, below "
     "minlength {3}",
     "{1}: max-consecutive と max-sequential のため、パスワードは {2} 文字までしか作れず、"
     "minlength {3} に届きません"},
    {Message::RuleBoundsUnmeetable,
     "{1}: max-consecutive and max-sequential leave no password of an allowed length that "
     "holds every required set",
     "{1}: max-consecutive と max-sequential のため、required をすべて満たすパスワードを"
     "作れません"},
    {Message::RuleExpectsPropertyName,
     "a property name (minlength, maxlength, required, allowed, max-consecutive, "
     "max-sequential)",
     "名前（minlength、maxlength、required、allowed、max-consecutive、max-sequential）"},
    {Message::RuleExpectsColon,
     "\":\" after the property name",
     "名前のあとの「:」"},
    {Message::RuleExpectsPositiveInteger,
     "a whole number of 1 or more",
     "正の整数"},
    {Message::RuleExpectsSet,
     "a set (upper, lower, digit, special, ascii-printable, unicode or [...])",
     "文字の集まり（upper、lower、digit、special、ascii-printable、unicode、[ ] で囲んだ文字）"},
    {Message::RuleExpectsSetEnd,
     "\"]\" or another character of the set",
     "「]」か [ ] の中のほかの文字"},
    {Message::RuleExpectsSeparator,
     "\";\" or the end of the rule",
     "「;」かルールの終わり"},
    {Message::RuleExpectsSetSeparator,
     "\",\", \";\" or the end of the rule",
     "「,」「;」かルールの終わり"},
    {Message::OutputNotWritten,
     "could not write \"{1}\": {2}",
     "「{1}」に書き込めませんでした（{2}）"},
    {Message::TargetIsDirectory,
     "it is a directory",
     "フォルダーです"},
    {Message::TargetIsSymbolicLink,
     "it is a symbolic link, which zelmar does not replace; name the file it points to",
     "シンボリックリンクです。置き換えないので、リンク先のファイルを指定してください"},
    {Message::TargetIsDevice,
     "it is a device, not a regular file",
     "デバイスです（通常のファイルではありません）"},
    {Message::TargetIsFifo,
     "it is a FIFO (named pipe), not a regular file",
     "FIFO（名前付きパイプ）です（通常のファイルではありません）"},
    {Message::TargetNotRegular,
     "it is not a regular file",
     "通常のファイルではありません"},
    {Message::TargetReadOnly,
     "it is read-only",
     "読み取り専用です"},
    {Message::StandardOutputFailed,
     "could not write to standard output",
     "標準出力に書き込めませんでした"},
    {Message::RandomFailed,
     "the system's random generator failed",
     "システムの乱数生成器が失敗しました"},
    {Message::EntropyUnavailable,
     "the entropy of this configuration cannot be computed exactly",
     "この設定のエントロピーは正確には計算できません"},
    {Message::StoredTextRefused,
     "warning: {2} of \"{1}\" holds a character that cannot be seen or typed; its default is "
     "used",
     "警告:「{1}」の {2} に見えない文字または入力できない文字が含まれているため、既定の値を使います"},
    {Message::RuleLeftOut,
     "warning: {1}: the custom sets hold characters that are not ASCII printable, which are "
     "left out: {2}",
     "警告: {1}: [ ] の中の次の文字は半角の英字・数字・記号ではないため、使いません: {2}"},
    {Message::EntropyLine,
     "{1} bits ({2})",
     "{1} ビット（{2}）"},
    {Message::BandDangerous,
     "dangerous",
     "危険"},
    {Message::BandVeryWeak,
     "very weak",
     "とても弱い"},
    {Message::BandWeak,
     "weak",
     "弱い"},
    {Message::BandStrong,
     "strong",
     "強い"},
    {Message::BandVeryStrong,
     "very strong",
     "とても強い"},
    {Message::HelpHint,
     "\"zelmar --help\" lists the options.",
     "オプションの一覧は「zelmar --help」で表示されます。"},
    {Message::HelpUsage,
     "Usage: zelmar [options]\n"
     "Makes passwords with the generator of Zelmarquintos, from the system's random\n"
     "generator.\n"
     "\n"
     "Options:",
     "使い方: zelmar [オプション]\n"
     "Zelmarquintos の生成エンジンで、システムの乱数からパスワードを作ります。\n"
     "\n"
     "オプション:"},
    {Message::HelpClasses,
     "classes to use, comma-separated: the names, labels\nor settings keys below, in any mix",
     "使う文字の種類（カンマ区切り）。下の名前・ラベル・\n設定ファイルのキーのどれでもよい（混ぜてもよい）"},
    {Message::HelpLength,
     "length or length range, 1 to 99 (default 16, or 8\nwith --classes or --settings, 20 with --rules);\n"
     "under a rule, kept within its range",
     "文字数または文字数の範囲、1〜99（既定 16。\n--classes か --settings があれば 8、--rules では\n"
     "20）。--rules ではルールの範囲に収める"},
    {Message::HelpMethod,
     "random or rearrange (default random)",
     "生成方法: random（ランダム）または\nrearrange（並び替え）（既定 random）"},
    {Message::HelpFrequency,
     "a class's frequency, 1 to 5 (default 3); repeatable",
     "種類 KEY の頻度、1〜5（既定 3）。繰り返し指定できる"},
    {Message::HelpChars,
     "a class's characters in place of its defaults\n(1 to 50); repeatable",
     "種類 KEY の文字を、既定の文字の代わりに TEXT に\nする（1〜50 字）。繰り返し指定できる"},
    {Message::HelpFree,
     "the free text, up to 50 characters (used when Free\nis among the classes)",
     "フリースペースの文字、50 字まで（種類に Free が\nあるときに使う）"},
    {Message::HelpForm,
     "the form pattern (random method; * is a drawn\ncharacter); it sets the length",
     "形式（ランダムのみ。* の位置に生成した文字が\n入る）。形式の文字数がパスワードの文字数になる"},
    {Message::HelpRules,
     "make passwords under a site's rule in the\npassword-rules language (\"minlength: 8; required:\n"
     "digit\"); it decides the characters, so -c, -f,\n--chars, --free, --form, --every-class and\n"
     "-m rearrange cannot be given with it",
     "サイトのルール（password-rules の形式、例えば\n\"minlength: 8; required: digit\"）に合う\n"
     "パスワードを作る。文字はルールで決まるので、-c、\n-f、--chars、--free、--form、--every-class、\n"
     "-m rearrange とは一緒に使えない"},
    {Message::HelpCount,
     "passwords to make (default 1), one per line",
     "作るパスワードの数（既定 1）、1 行に 1 つ"},
    {Message::HelpOutput,
     "write them to FILE in code page 932 with CR LF, as\nthe window's batch does; nothing "
     "goes to standard\noutput",
     "FILE に書き出す（コードページ 932、CR LF。画面の\n複数生成と同じ形式）。標準出力には何も出さない"},
    {Message::HelpEncoding,
     "standard output's encoding, utf-8 or cp932 (default\nutf-8); a Windows console shows "
     "the text as it is,\nwhatever this says",
     "標準出力の文字コード、utf-8 または cp932（既定\nutf-8）。Windows のコンソールには、この"
     "指定に\nかかわらずそのまま表示する"},
    {Message::HelpSettings,
     "start from the choices in this settings file\n(Zelmarquintos.ini); options given here "
     "override them",
     "設定ファイル FILE（Zelmarquintos.ini）の選択から\n始める。コマンドラインの指定が優先"},
    {Message::HelpProfile,
     "start from the settings file's profile NAME\n([Setting:NAME]...) instead of its current "
     "choices",
     "設定ファイルの今の選択の代わりに、プロファイル\nNAME（[Setting:NAME] など）から始める"},
    {Message::HelpListProfiles,
     "print the names of the settings file's profiles,\none a line, in the order they were made",
     "設定ファイルのプロファイルの名前を、作った順に\n1 行に 1 つずつ表示する"},
    {Message::HelpEntropy,
     "print the configuration's entropy instead of\npasswords, as \"26.58 bits (very weak)\"",
     "パスワードの代わりに、この設定のエントロピーを\n「26.58 ビット（とても弱い）」の形で表示する"},
    {Message::HelpEveryClass,
     "every chosen class at least once in each password\n(random method)",
     "選んだ種類の文字をどれも 1 字以上入れる（ランダム\nのみ）"},
    {Message::HelpNoEveryClass,
     "not --every-class, though the settings file turns\nit on (EveryClass=1); without either, "
     "the file\ndecides",
     "--every-class を使わない（設定ファイルで\nEveryClass=1 のときも）。どちらもなければ設定\n"
     "ファイルに従う"},
    {Message::HelpHelp,
     "show this help",
     "この説明を表示する"},
    {Message::HelpVersion,
     "show the version",
     "バージョンを表示する"},
    {Message::HelpClassTable,
     "Classes (name, window label, settings key; names and keys in any case):",
     "文字の種類（名前、画面のラベル、設定ファイルのキー。名前とキーは大文字小文字を問わない）:"},
    {Message::HelpDefault,
     "Without --classes and --settings: {1} characters of {2}, every class\n"
     "at least once ({3} bits). --classes or --settings starts from the window's\n"
     "defaults instead: length 8, --every-class off.",
     "--classes と --settings がないときは {2} の {1} 字で、どの種類も\n"
     "1 字以上入れる（{3} ビット）。--classes か --settings があれば、画面の既定\n"
     "（文字数 8、--every-class なし）から始める。"},
    {Message::HelpExitStatus,
     "Exit status: 0 done; 1 failed (the output, the random generator); 2 refused\n"
     "(the options, the settings).",
     "終了コード: 0 成功、1 失敗（出力ファイル、乱数）、2 指定の誤り。"},
    {Message::VersionLine,
     "zelmar (Zelmarquintos) {1}",
     "zelmar (Zelmarquintos) {1}"},
}};
// clang-format on

constexpr bool inMessageOrder() {
    // Compares each row's message with its index. A row too many does not compile, since the array
    // has exactly Count_ places. A row too few at the end leaves a zero-initialized last element,
    // whose message has the value 0 and not its own index, so that is caught here as well.
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        // If the row of UnexpectedArgument (value 1) were left out, MissingValue (value 2) would
        // move up to index 1, and 2 != 1 ends the check. Two rows that change places are found the
        // same way, at the first of the two.
        if (static_cast<std::size_t>(kTexts[i].message) != i) {
            return false;
        }
    }
    // Reached only when index and enum value agree for the whole table, which is what messageText
    // relies on when it indexes without a check of its own.
    return true;
}
// A new message needs its enum value and its row at the same position in both lists. If one is
// forgotten or misplaced, the build stops here; otherwise the program would show the text of a
// neighbouring message.
static_assert(inMessageOrder(), "kTexts must hold one row per message, in the enum's order");

}  // namespace

// Gives the text with its places unfilled, as a view that stays valid for the whole run. That
// suits texts without places, such as the RuleExpects... ones, which failureText copies from here
// and then passes to formatMessage as arguments of another message.
std::string_view messageText(Language language, Message message) {
    // The message must be a real one. Count_ is one past the last row, and operator[] does not
    // check its index. A Failure starts out with Count_ as its message, so it has to be given
    // another before its text is asked for.
    const Texts& texts = kTexts[static_cast<std::size_t>(message)];
    // English is the fallback: a language added to the enum would show English until it has a
    // column in Texts and a case here.
    return language == Language::Japanese ? texts.japanese : texts.english;
}

// The result is meant for a place such as {1} of EntropyLine: 26.584 becomes "26.58", and the
// message adds the word for bits in its own language. The two decimals are kept even for a whole
// number, so 95 gives "95.00".
std::string bitsText(double bits) {
    // Room for 28 digits before the point, the point, two decimals and the terminating null, which
    // is far more than a password's entropy needs.
    char text[32];
    // snprintf never writes beyond the size it is given and ends the text with a null, so a huge
    // value would be cut short and not overrun the buffer. The decimal point follows the C
    // library's numeric locale, which is "C" until a program calls setlocale; a call to it would
    // change the point in the output.
    std::snprintf(text, sizeof text, "%.2f", bits);
    return text;
}

// Copies the text from left to right and puts an argument wherever a place stands. Inserted
// arguments are not scanned again, so a file name or option value that itself contains "{2}"
// appears literally. With the arguments "--rules" and "--form", OptionConflict gives "--rules
// cannot be used with --form". Arguments that the text has no place for are ignored.
std::string formatMessage(Language language, Message message,
                          const std::vector<std::string>& arguments) {
    const std::string_view text = messageText(language, message);
    std::string out;
    // The 64 bytes are a guess at what the arguments add, to spare reallocations. Longer arguments
    // simply make the string grow.
    out.reserve(text.size() + 64);
    // Going byte by byte is fine for UTF-8: the bytes of a character beyond ASCII are all 0x80 or
    // higher, so none of them can be mistaken for a brace or a digit, and the Japanese texts come
    // through whole.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A place is exactly three bytes: a brace, one digit from 1 to 9 and the closing brace.
        // The length is tested before the two bytes after the brace are read, so a brace near the
        // end of the text is not read past. "{0}" and "{10}" do not match and are copied as they
        // stand; a message can therefore have nine places at most.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '1' &&
            text[i + 1] <= '9') {
            // The places count from 1 and the vector from 0: "{1}" gives index 0 and "{9}" gives
            // index 8. The condition above has ruled out other characters, so the subtraction
            // cannot go below zero.
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            // A place without an argument vanishes from the output instead of reading beyond the
            // vector. This is also what happens when formatMessage is called without arguments for
            // a text that has places.
            if (index < arguments.size()) {
                out += arguments[index];
            }
            // Skips the digit and the closing brace; the loop's own step then passes the opening
            // one. Without this they would be copied after the argument, as in "--form1}".
            i += 2;
        } else {
            // Everything that is not a place, including line breaks in the help texts and braces
            // that stand alone, goes through unchanged.
            out += text[i];
        }
    }
    return out;
}

}  // namespace zelmar::cli
