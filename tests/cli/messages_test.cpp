// The catalogue in both languages, the help built from the option table, and the choice of
// language.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "messages.h"
#include "options.h"
#include "outcome_failure.h"
#include "user_language.h"

namespace zelmar::cli {
namespace {

// Collects the places to be filled in a message, each as the three characters from its "{", so
// that two wordings can be compared by what they name. The tests below first hold the English and
// Japanese catalogues against each other, then follow a message through formatMessage, from
// literal arguments or from an engine outcome that failureOf has turned into a Failure. The last
// ones check the help text built from kOptions, and how locale variables and codeset decide the
// language shown. A "{" left in a finished text counts as a place nobody filled.
std::set<std::string> placesOf(std::string_view text) {
    std::set<std::string> places;
    for (std::size_t at = text.find('{'); at != std::string_view::npos;
         at = text.find('{', at + 1)) {
        // The set drops repeats and order, since Japanese may name the same things in another
        // sequence or more than once. substr stops at the end of the text, so a late "{" is
        // harmless.
        places.insert(std::string(text.substr(at, 3)));
    }
    return places;
}

TEST(Messages, EveryMessageNamesTheSameThingsInBothLanguages) {
    // Runs over the enumerators by number, which needs them to count up from 0 without gaps and
    // Count_ to stay last.
    for (std::size_t i = 0; i < static_cast<std::size_t>(Message::Count_); ++i) {
        const auto message = static_cast<Message>(i);
        const std::string_view english = messageText(Language::English, message);
        const std::string_view japanese = messageText(Language::Japanese, message);
        EXPECT_FALSE(english.empty()) << i;
        EXPECT_FALSE(japanese.empty()) << i;
        EXPECT_EQ(placesOf(english), placesOf(japanese)) << english;
    }
}

// The four arguments are the option, the lowest and highest number, and the value as typed, and
// both languages take them in that same order.
TEST(Messages, FillInWhatTheyName) {
    const std::vector<std::string> named{"--length", "1", "99", "0"};
    EXPECT_EQ(formatMessage(Language::English, Message::NumberOutOfRange, named),
              "--length takes a whole number from 1 to 99, not \"0\"");
    EXPECT_EQ(formatMessage(Language::Japanese, Message::NumberOutOfRange, named),
              "--length には 1〜99 の整数を指定してください（指定された値:「0」）");
}

// Every refusal and failure of the engine has its words in both languages, each place filled;
// only the notice goes unsaid.
TEST(Messages, EveryOutcomeOfTheEngineIsWorded) {
    OutcomeSources sources;
    sources.settingsName = "Zelmarquintos.ini";
    sources.outputName = "out.txt";
    for (std::size_t i = 0; i < kOutcomeKindCount; ++i) {
        const auto kind = static_cast<OutcomeKind>(i);
        SCOPED_TRACE(i);
        // The same outcome may be worded differently when the free text came from the command
        // line, so each kind is tried both ways.
        for (const bool freeTextGiven : {false, true}) {
            sources.freeTextGiven = freeTextGiven;
            // 50 is the limit and 51 the actual size, as the sentence at the end of this test
            // shows.
            const std::optional<Failure> failure = failureOf(outcomeOf(kind, 50, 51), sources);
            // This kind is only a notice: it must give no failure, and there is then no text to
            // check.
            if (kind == OutcomeKind::FormLengthCorrected) {
                EXPECT_EQ(failure, std::nullopt);
                continue;
            }
            ASSERT_TRUE(failure.has_value());
            // The exit status follows from the kind: a refusal and a failure of the engine end
            // with different ones.
            EXPECT_EQ(failure->exitStatus, isRefusal(kind) ? kExitRefused : kExitFailed);
            for (const Language language : {Language::English, Language::Japanese}) {
                const std::string text =
                    formatMessage(language, failure->message, failure->arguments);
                EXPECT_FALSE(text.empty());
                EXPECT_EQ(text.find('{'), std::string::npos) << text;
            }
        }
    }
    sources.freeTextGiven = true;
    const std::optional<Failure> tooLong =
        failureOf(outcomeOf(OutcomeKind::FreeTextTooLong, 50, 51), sources);
    ASSERT_TRUE(tooLong.has_value());
    EXPECT_EQ(formatMessage(Language::English, tooLong->message, tooLong->arguments),
              "the free text of --free has 51 characters, more than 50");
}

TEST(Help, ListsEveryOptionInEitherLanguage) {
    for (const Language language : {Language::English, Language::Japanese}) {
        const std::string help = helpText(language);
        // Walks the option table itself, so an option added there without a line in the help fails
        // here.
        for (const OptionSpec& spec : kOptions) {
            EXPECT_NE(help.find(spec.longName), std::string::npos) << spec.longName;
        }
        EXPECT_NE(help.find("HalKana"), std::string::npos);
        // Matches the whole row with its spacing: short name, button label, key. The label takes
        // two columns per character on a terminal, so its padding cannot be read off the character
        // count.
        EXPECT_NE(help.find("  halfkana    半カ    HalKana\n"), std::string::npos);
        EXPECT_NE(help.find("lower, upper, digit"), std::string::npos) << "the default";
        EXPECT_NE(help.find("全英小"), std::string::npos);
        EXPECT_EQ(help.find('{'), std::string::npos) << "a place left unfilled";
    }
    EXPECT_NE(helpText(Language::English).find("Usage: zelmar [options]"), std::string::npos);
    EXPECT_NE(helpText(Language::Japanese).find("使い方: zelmar"), std::string::npos);
}

// LC_ALL goes before LC_MESSAGES and that before LANG; one that is null or empty is passed over.
// The first that is set decides alone: with LC_ALL at C.UTF-8 the answer is English although both
// others are Japanese. "jam" shows that only the first two letters are compared.
TEST(UserLanguage, FollowsTheFirstLocaleVariableThatIsSet) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    for (const Case& c : {Case{nullptr, nullptr, nullptr, Language::English},
                          Case{nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
                          Case{nullptr, "ja_JP.eucJP", "C", Language::Japanese},
                          Case{"C.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::English},
                          Case{"", "", "ja", Language::Japanese},
                          Case{"en_US.UTF-8", nullptr, "ja_JP.UTF-8", Language::English},
                          Case{nullptr, nullptr, "jam", Language::Japanese}}) {
        EXPECT_EQ(languageOfLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lang ? c.lang : "(unset)");
    }
}

// An empty convertTo means that the text goes out as it is. ANSI_X3.4-1968, the name glibc gives
// for plain ASCII in the C locale, is treated like UTF-8 here. Other names are passed on exactly
// as spelled, so eucJP does not become EUC-JP.
TEST(UserCharset, ConvertsToAJapaneseSetAndSpeaksEnglishInOneWithoutJapanese) {
    struct Case {
        const char* codeset;
        const char* convertTo;
        bool holdsJapanese;
    };
    for (const Case& c :
         {Case{"UTF-8", "", true}, Case{"utf8", "", true}, Case{"ANSI_X3.4-1968", "", true},
          Case{"EUC-JP", "EUC-JP", true}, Case{"eucJP", "eucJP", true},
          Case{"SHIFT_JIS", "SHIFT_JIS", true}, Case{"SJIS", "SJIS", true},
          Case{"CP932", "CP932", true}, Case{"ISO-8859-1", "ISO-8859-1", false},
          Case{"KOI8-R", "KOI8-R", false}}) {
        const TextCharset charset = charsetOfCodeset(c.codeset);
        EXPECT_EQ(charset.convertTo, c.convertTo) << c.codeset;
        EXPECT_EQ(charset.holdsJapanese, c.holdsJapanese) << c.codeset;
        // Japanese is asked for each time; a set that cannot hold it, such as KOI8-R, turns the
        // answer to English.
        EXPECT_EQ(shownLanguage(Language::Japanese, charset),
                  c.holdsJapanese ? Language::Japanese : Language::English)
            << c.codeset;
    }
}

}  // namespace
}  // namespace zelmar::cli
