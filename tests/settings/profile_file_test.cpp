// The portable reader of the settings file against the profile functions' rules. Under Wine the
// Wine suite compares it with the real functions as well.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "profile_file.h"

namespace zelmar {
namespace {

// Room in units, longer than any value in the tables below, so no table case is cut; cutting has
// its own test with rooms of 1 to 5.
constexpr std::size_t kRoom = 100;

// The file is a plain C string, so its bytes end at the first NUL. UTF-16 files hold NULs and
// therefore get a test of their own instead of a row here.
struct TextCase {
    const char* file;
    const char* section;
    const char* key;
    // An empty string is not the same as null: "Free=" is present and reads as empty, while "Free"
    // without the sign counts as absent.
    const char16_t* expected;  // null: the default
};

// The instantiation runs as Cases/ProfileText, which keeps it a separate suite from the plain
// TESTs that use the name ProfileText.
class ProfileText : public testing::TestWithParam<TextCase> {};

TEST_P(ProfileText, ReadsAsTheProfileFunctions) {
    const TextCase& c = GetParam();
    const ProfileFile file = parseProfileFile(c.file);
    // The default is a text that no case's file contains, so falling back to it can't be mistaken
    // for a value that was read.
    const std::u16string read = file.GetString(c.section, c.key, u"<default>", kRoom);
    EXPECT_EQ(read, c.expected != nullptr ? c.expected : u"<default>") << c.file;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ProfileText, testing::Values(
    TextCase{"[Character]\r\nFree=abc\r\n", "Character", "Free", u"abc"},
    TextCase{"[Character]\nFree=abc", "Character", "Free", u"abc"},  // LF alone, no last line end
    TextCase{"[character]\r\nFREE=abc\r\n", "Character", "Free", u"abc"},
    TextCase{"  [Character]  \r\n \t Free \t= \t a b \t\r\n", "Character", "Free", u"a b"},
    TextCase{"[Character]\r\nFree=\x81\x40x\x81\x40\r\n", "Character", "Free", u"\u3000x\u3000"},  // not a blank
    TextCase{"[Character]\rFree=\va\f\x1a\r", "Character", "Free", u"a"},  // CR alone ends a line
    TextCase{"[Character]\r\nFree=\" a \"\r\n", "Character", "Free", u" a "},
    TextCase{"[Character]\r\nFree='x'\r\n", "Character", "Free", u"x"},
    TextCase{"[Character]\r\nFree=\"x'\r\n", "Character", "Free", u"\"x'"},
    TextCase{"[Character]\r\nFree=\"\r\n", "Character", "Free", u"\""},
    TextCase{"[Character]\r\nFree=\"\"\"\r\n", "Character", "Free", u"\""},
    TextCase{"[Character]\r\nFree=\r\n", "Character", "Free", u""},
    TextCase{"[Character]\r\nFree\r\n", "Character", "Free", nullptr},  // no '=': absent
    TextCase{"[Character]\r\nFree=1\r\nFree=2\r\n", "Character", "Free", u"1"},
    TextCase{"[Character]\r\nForm=1\r\n[Character]\r\nFree=2\r\n", "Character", "Free", nullptr},
    TextCase{"[Character]\r\n;Free=1\r\n", "Character", "Free", nullptr},
    TextCase{"Free=1\r\n[Character]\r\n", "Character", "Free", nullptr},
    TextCase{"[ Character\t]\r\nFree=1\r\n", "Character", "Free", u"1"},
    TextCase{"[Character] x]\r\nFree=1\r\n", "Character] x", "Free", u"1"},  // up to the last ]
    TextCase{"[Character\r\nFree=1\r\n", "Character", "Free", nullptr},
    TextCase{"[Character]\r\nFree=a=b\r\n", "Character", "Free", u"a=b"},
    TextCase{"[Character]\r\nFree=\x82\xa0\x82\xa2\r\n", "Character", "Free", u"あい"},
    TextCase{"\xEF\xBB\xBF[Character]\r\nFree=\xE3\x81\x82\r\n", "Character", "Free", u"あ"},
    TextCase{"[Character]\r\nFree=a\x82\r\n", "Character", "Free", u"a\u30FB"},  // a lone lead byte
    TextCase{"", "Character", "Free", nullptr}));
// clang-format on

TEST(ProfileText, ReadsUtf16AfterItsByteOrderMark) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the NULs within the literal. The low byte comes first after FF FE, so 42
    // 30 is U+3042.
    EXPECT_EQ(parseProfileFile("\xFF\xFE[\0C\0]\0\n\0F\0=\0\x42\x30"sv)
                  .GetString("C", "F", std::u16string_view(), kRoom),
              u"あ");
    // The same file with the high byte first, as FE FF announces: 30 42 is again U+3042.
    EXPECT_EQ(parseProfileFile("\xFE\xFF\0[\0C\0]\0\n\0F\0=\x30\x42"sv)
                  .GetString("C", "F", std::u16string_view(), kRoom),
              u"あ");
}

TEST(ProfileText, KeepsCapacityLessOneUnitsAndCutsBytesWhereTheyFall) {
    // The literal is split because a hex escape takes every hex digit after it, and would swallow
    // "abc". The value is five UTF-16 units but seven bytes in code page 932.
    const ProfileFile file = parseProfileFile(
        "[Character]\r\nFree=\x82\xa0\x82\xa2"
        "abc\r\n");
    // Room counts the terminator: 3 leaves two units, and 1 leaves none.
    EXPECT_EQ(file.GetString("Character", "Free", std::u16string_view(), 3), u"あい");
    EXPECT_EQ(file.GetString("Character", "Free", std::u16string_view(), 1), u"");
    // The A functions convert the wide text and keep the whole characters that fit.
    EXPECT_EQ(file.GetString("Character", "Free", std::string_view(), 4), "\x82\xa0");
    // A quoted value one unit shorter than the room loses its last character as well.
    const ProfileFile quoted = parseProfileFile("[Character]\r\nFree=\"abc\"\r\n");
    // Three units and a terminator would fit in 4, yet "c" is lost; from 5 on the value is whole.
    // At 3 the ordinary cut gives the same "ab".
    EXPECT_EQ(quoted.GetString("Character", "Free", std::u16string_view(), 4), u"ab");
    EXPECT_EQ(quoted.GetString("Character", "Free", std::u16string_view(), 5), u"abc");
    EXPECT_EQ(quoted.GetString("Character", "Free", std::u16string_view(), 3), u"ab");
    EXPECT_EQ(file.GetString("Character", "Free", std::string_view(), 100),
              "\x82\xa0\x82\xa2"
              "abc");
    // The default is cut by the same rule as a value: room 3 leaves two bytes of "dflt".
    EXPECT_EQ(file.GetString("Character", "None", std::string_view("dflt"), 3), "df");
}

// The value is the raw text after "N=", so quotes in it are stripped by the parser before the
// number is read.
struct NumberCase {
    const char* value;
    int expected;
};

class ProfileNumber : public testing::TestWithParam<NumberCase> {};

// Numbers wrap at 32 bits: 4294967297 is 2^32 + 1 and reads as 1, and 2147483648 becomes the
// lowest int. Only a lower-case prefix sets the base, so "0X1F" stops after its zero.
TEST_P(ProfileNumber, ParsesAsGetPrivateProfileInt) {
    const std::string text = std::string("[Setting]\r\nN=") + GetParam().value + "\r\n";
    // Only the empty value expects 100, which sets it apart from "abc", which is present and reads
    // as 0.
    EXPECT_EQ(parseProfileFile(text).GetInt("Setting", "N", 100), GetParam().expected)
        << GetParam().value;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ProfileNumber, testing::Values(
    NumberCase{"7", 7}, NumberCase{"", 100}, NumberCase{"abc", 0}, NumberCase{"-5", -5},
    NumberCase{"+5", 5}, NumberCase{"12x", 12}, NumberCase{"0x1F", 31}, NumberCase{"0b101", 5},
    NumberCase{"0o17", 15}, NumberCase{"0X1F", 0}, NumberCase{"'8'", 8}, NumberCase{"\" 9\"", 9},
    NumberCase{"4294967297", 1}, NumberCase{"2147483648", -2147483647 - 1},
    // Only the first 29 units are read.
    NumberCase{"00000000000000000000000000012", 12}, NumberCase{"000000000000000000000000000123", 12}));
// clang-format on

TEST(ProfileNumber, AbsentSectionOrKeyGivesTheDefault) {
    const ProfileFile file = parseProfileFile("[Setting]\r\nN=5\r\n");
    // First a missing key in a section that exists, then a missing section. Neither default is 5,
    // so a stray match would show.
    EXPECT_EQ(file.GetInt("Setting", "M", 42), 42);
    EXPECT_EQ(file.GetInt("Frequency", "N", 3), 3);
    // The key also differs in case from the file's "N", so the match ignores case once the blanks
    // are gone.
    EXPECT_EQ(file.GetInt(" Setting ", " n ", 0), 5);  // the names asked are trimmed too
}

TEST(ProfileFileReading, ReadsAFileAndRefusesOneThatIsNotThere) {
    // The clock count keeps runs from sharing a directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zelmar-profile-" +
                      std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "Zelmarquintos.ini";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // read. Binary mode keeps CR LF as written.
    std::ofstream(path, std::ios::binary) << "[Setting]\r\nHalNum=1\r\n";
    const std::optional<ProfileFile> file = readProfileFile(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetInt("Setting", "HalNum", 0), 1);
    // Starts at a value the next read must not leave, which proves that success also writes None.
    ProfileFileProblem problem = ProfileFileProblem::TooLarge;
    ASSERT_TRUE(readProfileFile(path, &problem));
    EXPECT_EQ(problem, ProfileFileProblem::None);
    EXPECT_FALSE(readProfileFile(dir / "absent.ini", &problem));
    EXPECT_EQ(problem, ProfileFileProblem::Unreadable);
    // The problem pointer may be left out.
    EXPECT_FALSE(readProfileFile(dir));  // a directory

    // Up to the bound the file is read whole; one byte more and it is refused unparsed.
    const std::string line = "[Setting]\r\nHalNum=1\r\n;";
    // The filler brings the file to exactly the bound. It continues the line opened by ";", a
    // comment, so HalNum still reads as 1.
    std::string bounded = line + std::string(kLargestProfileFile - line.size(), 'x');
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bounded;
    ASSERT_TRUE(readProfileFile(path, &problem));
    EXPECT_EQ(readProfileFile(path)->GetInt("Setting", "HalNum", 0), 1);
    // Appending makes the file one byte longer than the bound, so this has to follow the reads
    // that succeed.
    std::ofstream(path, std::ios::binary | std::ios::app) << 'x';
    EXPECT_FALSE(readProfileFile(path, &problem));
    EXPECT_EQ(problem, ProfileFileProblem::TooLarge);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zelmar
