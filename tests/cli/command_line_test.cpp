// The option table: what each option takes, and the refusal, with what it names, for each
// value it does not.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "option_values.h"
#include "options.h"

namespace zelmar::cli {
namespace {

// Turns literal argument lists into an Options through parseCommandLine and checks either the
// fields it fills or the Failure it returns. Accepted lists go through parsed, which reports an
// unexpected failure and hands back the Options. Refused ones are rows of RefusalCase, run one by
// one by CommandLineRefusal against the message, exit status and named arguments. classesOf and
// the k constants give the expected class flags by position, and the last test pins the names that
// lead to those positions.
std::optional<Failure> parse(std::initializer_list<const char*> arguments, Options& options) {
    const std::vector<std::string> list(arguments.begin(), arguments.end());
    return parseCommandLine(list, options);
}

// For lists that must be accepted. After a failure the caller still gets the Options as far as it
// was filled, so its own checks may fail too; the message streamed here tells the real cause.
Options parsed(std::initializer_list<const char*> arguments) {
    Options options;
    const std::optional<Failure> failure = parse(arguments, options);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function that
    // returns Options cannot do.
    EXPECT_FALSE(failure) << (failure ? formatMessage(Language::English, failure->message,
                                                      failure->arguments)
                                      : "");
    return options;
}

// Builds the value that -c is expected to leave in Options::classes. An order given twice changes
// nothing; one of kClassCount or more would write past the array, as the index is not checked.
std::array<bool, kClassCount> classesOf(std::initializer_list<std::size_t> orders) {
    // The empty braces set every flag to false, so only the listed classes end up true.
    std::array<bool, kClassCount> classes{};
    for (const std::size_t order : orders) {
        classes[order] = true;
    }
    return classes;
}

// Positions in the arrays that are indexed by class. They must agree with the order that
// classOfName returns: the ClassNames test has fw-lower at 0, lower at 6 and digit at 8.
constexpr std::size_t kAllEngSma = 0;
constexpr std::size_t kHalEngSma = 6;
constexpr std::size_t kHalNum = 8;

// An option that was not given must stay recognizable as such, so that a value from the settings
// can still take its place. The encoding is different: it already holds Utf8 after an empty
// command line.
TEST(CommandLine, LeavesWhatIsNotGivenToTheSettingsOrTheDefaults) {
    const Options options = parsed({});
    EXPECT_FALSE(options.classes);
    EXPECT_FALSE(options.length);
    EXPECT_FALSE(options.method);
    EXPECT_FALSE(options.count);
    EXPECT_FALSE(options.freeText);
    EXPECT_FALSE(options.formPattern);
    EXPECT_FALSE(options.outputFile);
    EXPECT_FALSE(options.settingsFile);
    EXPECT_EQ(options.encoding, OutputEncoding::Utf8);
    EXPECT_FALSE(options.everyClass);
    EXPECT_FALSE(options.entropy || options.help || options.version);
}

// One long list mixes the ways to pass a value: as the next argument, after "=", or joined to the
// short letter as in -n3. In --frequency=半英小=1 the first "=" ends the option's name and the second
// parts the class from its number. -f and --frequency may both appear because they name different
// classes.
TEST(CommandLine, TakesEveryOptionInItsShortAndLongForms) {
    Options options = parsed({"-c",
                              "HalNum,全英小, free",
                              "-l",
                              "12-4",
                              "-m",
                              "rearrange",
                              "-f",
                              "HalNum=5",
                              "--frequency=半英小=1",
                              "--chars",
                              "HalNum=abc",
                              "--free",
                              "あい",
                              "--form",
                              "ab**",
                              "-n3",
                              "-o",
                              "out.txt",
                              "--encoding",
                              "cp932",
                              "--settings",
                              "s.ini",
                              "--every-class"});
    // The list holds a key, a button label and a short name with a blank before it; all three are
    // found, so the blank after a comma is dropped before the name is looked up.
    EXPECT_EQ(options.classes, classesOf({kAllEngSma, kHalNum, kFreeClass}));
    // Fatal, because the next lines read through the optional.
    ASSERT_TRUE(options.length);
    // The two ends stay in the order typed: 12-4 gives first 12 and second 4, without a swap.
    EXPECT_EQ(options.length->first, 12);
    EXPECT_EQ(options.length->second, 4);
    EXPECT_EQ(options.method, Method::Rearrange);
    EXPECT_EQ(options.frequencies[kHalNum], 5u);
    EXPECT_EQ(options.frequencies[kHalEngSma], 1u);
    // A class that no -f named has no frequency at all, which is not the same as a number.
    EXPECT_FALSE(options.frequencies[kAllEngSma]);
    EXPECT_EQ(options.characters[kHalNum], u"abc");
    EXPECT_EQ(options.freeText, u"あい");
    EXPECT_EQ(options.formPattern, u"ab**");
    EXPECT_EQ(options.count, 3);
    EXPECT_EQ(options.outputFile, "out.txt");
    EXPECT_EQ(options.encoding, OutputEncoding::Cp932);
    EXPECT_EQ(options.settingsFile, "s.ini");
    EXPECT_EQ(options.everyClass, true);

    options = parsed({"--classes=AllEngSma", "--length=7", "--method=random", "--count", "1"});
    // Short options can share one dash: h takes no value, so the parser goes on to n, which takes
    // the rest, "3", as its value.
    EXPECT_EQ(parsed({"-hn3"}).help, true);
    EXPECT_EQ(options.classes, classesOf({kAllEngSma}));
    // A single number stands for both ends of the range, so 7 gives 7 and 7.
    EXPECT_EQ(options.length->first, 7);
    EXPECT_EQ(options.length->second, 7);
    EXPECT_EQ(options.method, Method::Random);
    EXPECT_EQ(parsed({"--no-every-class"}).everyClass, false);
    EXPECT_TRUE(parsed({"--entropy"}).entropy);
    EXPECT_TRUE(parsed({"-h"}).help);
    EXPECT_TRUE(parsed({"--version"}).version);
}

// A stray word, a length of 0 and a switch with a value are each refused on their own, yet a later
// --help still wins. The parser therefore cannot return at the first such refusal; it has to look
// through the rest of the list first.
TEST(CommandLine, HelpAndVersionWinOverEverythingButAnUnknownOption) {
    Options options;
    EXPECT_FALSE(parse({"stray", "-l", "0", "--entropy=1", "--help"}, options));
    EXPECT_TRUE(options.help);
    EXPECT_FALSE(parse({"-l", "0", "--version"}, options));
    EXPECT_TRUE(options.version);
    // An unknown option is refused whether it stands before or after --help or --version, and also
    // within a group: in -hx the h is known and the x is not.
    for (const auto& arguments :
         {std::vector<std::string>{"--version", "--bogus"},
          std::vector<std::string>{"--bogus=1", "--help"}, std::vector<std::string>{"-hx"}}) {
        const std::optional<Failure> failure = parseCommandLine(arguments, options);
        ASSERT_TRUE(failure) << arguments.back();
        EXPECT_EQ(failure->message, Message::UnknownOption);
    }
}

// One refused command line. The arguments are plain pointers, so what they point to must live
// until the tests have run; string literals do, and so does the namespace-scope string below.
struct RefusalCase {
    std::vector<const char*> arguments;
    Message message;
    std::vector<std::string> named;  // the message's first arguments
};

class CommandLineRefusal : public testing::TestWithParam<RefusalCase> {};

// Options are named in their long form even when typed short (-l gives "--length"), and a class by
// its key even when given by label (半数 gives "--frequency HalNum"). An unknown option is named as
// typed, without its value. A following argument that is itself an option is not taken as a value,
// so "-c -n3" lacks one, while "-l -5" has the value "-5" and fails on its range.
TEST_P(CommandLineRefusal, NamesTheOptionAndWhatItTakes) {
    const RefusalCase& c = GetParam();
    Options options;
    const std::vector<std::string> list(c.arguments.begin(), c.arguments.end());
    const std::optional<Failure> failure = parseCommandLine(list, options);
    // Stops here when the line was accepted, since the checks below read the failure.
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->exitStatus, kExitRefused);
    EXPECT_EQ(failure->message, c.message)
        << formatMessage(Language::English, failure->message, failure->arguments);
    // Keeps the loop within the failure's arguments. Only the leading ones are compared: a row may
    // name fewer than there are, and an empty list checks the message alone.
    ASSERT_GE(failure->arguments.size(), c.named.size());
    for (std::size_t i = 0; i < c.named.size(); ++i) {
        EXPECT_EQ(failure->arguments[i], c.named[i]);
    }
}

// One character more than the 50 that --chars takes; the count starts after "HalNum=". It is a
// named string because the row keeps only the pointer from c_str(), which would dangle if it came
// from a temporary.
const std::string kFiftyOneDigits = "HalNum=" + std::string(51, '1');

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineRefusal, testing::Values(
    RefusalCase{{"--bogus"}, Message::UnknownOption, {"--bogus"}},
    RefusalCase{{"--bogus=3"}, Message::UnknownOption, {"--bogus"}},
    RefusalCase{{"-x"}, Message::UnknownOption, {"-x"}},
    RefusalCase{{"--len", "5"}, Message::UnknownOption, {"--len"}},
    RefusalCase{{"HalNum"}, Message::UnexpectedArgument, {"HalNum"}},
    RefusalCase{{"-l"}, Message::MissingValue, {"--length"}},
    RefusalCase{{"-c", "--entropy"}, Message::MissingValue, {"--classes"}},
    RefusalCase{{"-o", ""}, Message::MissingValue, {"--output"}},
    RefusalCase{{"--length="}, Message::MissingValue, {"--length"}},
    RefusalCase{{"-c", "-n3"}, Message::MissingValue, {"--classes"}},
    RefusalCase{{"-l", "5", "--length", "6"}, Message::RepeatedOption, {"--length"}},
    RefusalCase{{"-l", "0"}, Message::RangeOutOfRange, {"--length", "1", "99", "0"}},
    RefusalCase{{"-l", "100"}, Message::RangeOutOfRange, {"--length", "1", "99", "100"}},
    RefusalCase{{"-l", "5-"}, Message::RangeOutOfRange, {"--length", "1", "99", "5-"}},
    RefusalCase{{"-l", "-5"}, Message::RangeOutOfRange, {"--length", "1", "99", "-5"}},
    RefusalCase{{"-l", "5-6-7"}, Message::RangeOutOfRange, {"--length"}},
    RefusalCase{{"-m", "fast"}, Message::NotOneOf, {"--method", "random, rearrange", "fast"}},
    RefusalCase{{"-c", "HalNum,Bogus"}, Message::UnknownClass, {"--classes", "Bogus"}},
    RefusalCase{{"-c", "HalNum,"}, Message::UnknownClass, {"--classes", ""}},
    RefusalCase{{"-f", "HalNum"}, Message::NotKeyValue, {"--frequency", "HalNum"}},
    RefusalCase{{"-f", "Bogus=3"}, Message::UnknownClass, {"--frequency", "Bogus"}},
    RefusalCase{{"-f", "HalNum=0"}, Message::NumberOutOfRange, {"--frequency HalNum", "1", "5", "0"}},
    RefusalCase{{"-f", "半数=6"}, Message::NumberOutOfRange, {"--frequency HalNum", "1", "5", "6"}},
    RefusalCase{{"--chars", "Free=abc"}, Message::FreeClassCharacters, {}},
    RefusalCase{{"--chars", "HalNum="}, Message::TextLengthOutOfRange, {"--chars HalNum", "1", "50", "0"}},
    RefusalCase{{"--chars", kFiftyOneDigits.c_str()}, Message::TextLengthOutOfRange, {"--chars HalNum", "1", "50", "51"}},
    RefusalCase{{"--free", "a\tb"}, Message::UnusableCharacter, {"--free", "U+0009"}},
    RefusalCase{{"--free", "a\x1b[2J"}, Message::UnusableCharacter, {"--free", "U+001B"}},
    RefusalCase{{"--free", "a\x7f"}, Message::UnusableCharacter, {"--free", "U+007F"}},
    RefusalCase{{"--free", "a\u0085"}, Message::UnusableCharacter, {"--free", "U+0085"}},
    RefusalCase{{"--free", "a\u009b"}, Message::UnusableCharacter, {"--free", "U+009B"}},
    RefusalCase{{"--chars", "HalNum=1\u2028"}, Message::UnusableCharacter, {"--chars HalNum", "U+2028"}},
    RefusalCase{{"--chars", "HalNum=12\u200b"}, Message::UnusableCharacter, {"--chars HalNum", "U+200B"}},
    RefusalCase{{"--chars", "HalNum=\ufeff1"}, Message::UnusableCharacter, {"--chars HalNum", "U+FEFF"}},
    RefusalCase{{"--form", "ab\u202e**"}, Message::UnusableCharacter, {"--form", "U+202E"}},
    RefusalCase{{"--form", "\u2066**"}, Message::UnusableCharacter, {"--form", "U+2066"}},
    RefusalCase{{"--form", "*\uffff"}, Message::UnusableCharacter, {"--form", "U+FFFF"}},
    RefusalCase{{"--chars", "HalSig= "}, Message::SpacesOnly, {"--chars HalSig"}},
    RefusalCase{{"--free", " \u3000 "}, Message::SpacesOnly, {"--free"}},
    RefusalCase{{"--form", "   "}, Message::SpacesOnly, {"--form"}},
    RefusalCase{{"--every-class=0"}, Message::SwitchTakesNoValue, {"--every-class", "0"}},
    RefusalCase{{"--every-class=false"}, Message::SwitchTakesNoValue, {"--every-class", "false"}},
    RefusalCase{{"--every-class=no"}, Message::SwitchTakesNoValue, {"--every-class", "no"}},
    RefusalCase{{"--every-class=off"}, Message::SwitchTakesNoValue, {"--every-class", "off"}},
    RefusalCase{{"--entropy=false"}, Message::SwitchTakesNoValue, {"--entropy", "false"}},
    RefusalCase{{"--entropy="}, Message::SwitchTakesNoValue, {"--entropy", ""}},
    RefusalCase{{"--help=1"}, Message::SwitchTakesNoValue, {"--help", "1"}},
    RefusalCase{{"--no-every-class=1"}, Message::SwitchTakesNoValue, {"--no-every-class", "1"}},
    RefusalCase{{"--every-class", "--no-every-class"}, Message::OptionConflict, {"--every-class", "--no-every-class"}},
    RefusalCase{{"-c", "HalNum", "-n", "2", "--", "-o", "F"}, Message::UnexpectedArgument, {"-o"}},
    RefusalCase{{"--", "--help"}, Message::UnexpectedArgument, {"--help"}},
    RefusalCase{{"--", "--"}, Message::UnexpectedArgument, {"--"}},
    RefusalCase{{"-o", "--", "F"}, Message::MissingValue, {"--output"}},
    RefusalCase{{"--free", "a\xF0\x9F\x98\x80"}, Message::BeyondBasicPlane, {"--free", "\xF0\x9F\x98\x80"}},
    RefusalCase{{"--free", "\xFF"}, Message::NotUtf8, {"--free"}},
    RefusalCase{{"--form", ""}, Message::TextLengthOutOfRange, {"--form", "1", "99", "0"}},
    RefusalCase{{"-n", "0"}, Message::NumberOutOfRange, {"--count", "1", "2147483647", "0"}},
    RefusalCase{{"-n", "2147483648"}, Message::NumberOutOfRange, {"--count", "1", "2147483647"}},
    RefusalCase{{"-n", "99999999999999999999"}, Message::NumberOutOfRange, {"--count"}},
    RefusalCase{{"--encoding", "latin1"}, Message::NotOneOf, {"--encoding", "utf-8, cp932", "latin1"}},
    RefusalCase{{"--entropy", "-o", "x"}, Message::OptionConflict, {"--entropy", "--output"}},
    RefusalCase{{"--rules", "minlength: 8", "-c", "HalNum"}, Message::RuleDecidesCharacters, {"--classes"}},
    RefusalCase{{"-f", "HalNum=2", "--rules", "minlength: 8"}, Message::RuleDecidesCharacters, {"--frequency"}},
    RefusalCase{{"--rules", "minlength: 8", "--chars", "HalNum=1"}, Message::RuleDecidesCharacters, {"--chars"}},
    RefusalCase{{"--rules", "minlength: 8", "--free", "a"}, Message::RuleDecidesCharacters, {"--free"}},
    RefusalCase{{"--rules", "minlength: 8", "--form", "**"}, Message::RuleDecidesCharacters, {"--form"}},
    RefusalCase{{"--rules", "minlength: 8", "--every-class"}, Message::RuleDecidesCharacters, {"--every-class"}},
    RefusalCase{{"--rules", "minlength: 8", "-m", "rearrange"}, Message::RuleDecidesCharacters, {"--method rearrange"}},
    RefusalCase{{"--rules", "minlenght: 8"}, Message::RuleUnknownProperty, {"--rules", "1", "minlenght"}},
    RefusalCase{{"--rules", "minlength: \xFF"}, Message::NotUtf8, {"--rules"}},
    RefusalCase{{"--entropy", "-n", "2"}, Message::OptionConflict, {"--entropy", "--count"}}));
// clang-format on

TEST(CommandLine, TakesARuleWithWhatDoesNotChooseTheCharacters) {
    // The counterpart of the RuleDecidesCharacters rows: --method random and --no-every-class pass
    // beside a rule, while rearrange and --every-class are refused there.
    const Options options = parsed({"--rules", "minlength: 8; maxlength: 16; required: digit", "-l",
                                    "12", "-n", "3", "-o", "x.txt", "--encoding", "cp932",
                                    "--settings", "s.ini", "-m", "random", "--no-every-class"});
    ASSERT_TRUE(options.rule);
    EXPECT_EQ(options.rule->minLength, 8);
    EXPECT_EQ(options.rule->maxLength, 16);
    // Only "required: digit" becomes a clause; minlength and maxlength go to fields of their own.
    EXPECT_EQ(options.rule->clauses.size(), 1u);
    // The length of -l is kept beside the rule's 8 to 16; neither replaces the other at this
    // stage.
    EXPECT_EQ(options.length->first, 12);
    // --entropy goes with a rule, though it conflicts with --output and --count.
    EXPECT_TRUE(parsed({"--rules=allowed: digit", "--entropy"}).rule);
    EXPECT_FALSE(parsed({}).rule);
}

// A closing "--" is no error by itself. Only an argument after it is refused, even one that looks
// like an option, as the "--" rows above show.
TEST(CommandLine, TakesTheEndOfOptionsWithNothingAfterIt) {
    const Options options = parsed({"-c", "HalNum", "--every-class", "--"});
    EXPECT_EQ(options.classes, classesOf({kHalNum}));
    EXPECT_EQ(options.everyClass, true);
    EXPECT_FALSE(options.outputFile);
}

// The other side of the SpacesOnly rows: one character that is not a space is enough, and the
// spaces are then kept where they stand, at the start as well as in the middle.
TEST(CommandLine, TakesSpacesAmongOtherCharacters) {
    const Options options = parsed({"--chars", "HalSig=! ?", "--free", " a", "--form", "* *"});
    EXPECT_EQ(options.characters[9], u"! ?");
    EXPECT_EQ(options.freeText, u" a");
    EXPECT_EQ(options.formPattern, u"* *");
}

TEST(ClassNames, AreShortNamesOrKeysInAnyCaseOrTheButtonsLabels) {
    // The number beside each name is its index in the per-class arrays. Some names are in capitals
    // or mixed case to show that case does not count.
    const std::vector<std::pair<const char*, std::size_t>> shortNames{
        {"fw-lower", 0}, {"fw-upper", 1}, {"FW-DIGIT", 2},  {"fw-symbol", 3},
        {"katakana", 4}, {"hiragana", 5}, {"lower", 6},     {"Upper", 7},
        {"digit", 8},    {"symbol", 9},   {"halfkana", 10}, {"free", kFreeClass}};
    for (const auto& [name, order] : shortNames) {
        EXPECT_EQ(classOfName(name), order) << name;
    }
    // The start of a name is not enough. kClassCount, one past the last valid index, is the answer
    // for an unknown name, so callers must test for it before they index with the result.
    EXPECT_EQ(classOfName("fw"), kClassCount);
    EXPECT_EQ(classOfName("HalNum"), kHalNum);
    EXPECT_EQ(classOfName("halnum"), kHalNum);
    EXPECT_EQ(classOfName("半数"), kHalNum);
    EXPECT_EQ(classOfName("Free"), kFreeClass);
    EXPECT_EQ(classOfName("フリー"), kClassCount);  // the frequency editor's label is not one
    // The lookup itself trims nothing; blanks around a name in a -c list have to be gone before it
    // is called.
    EXPECT_EQ(classOfName("HalNum "), kClassCount);
}

}  // namespace
}  // namespace zelmar::cli
