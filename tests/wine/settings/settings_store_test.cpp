// SettingsStore against the real profile functions, each test in a fresh current directory.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "driver.h"
#include "settings_store.h"
#include "stored_rule.h"
#include "stored_settings.h"

namespace driver = zelmar::driver;
using zelmar::SettingsStore;

namespace {

// These tests drive SettingsStore through real settings files on disk. Before each one, the
// fixture makes a new working directory current, because forCurrentDirectory takes the store's
// path from there; a store must therefore be created after any further directory change. Tests
// either write raw bytes and read them through GetString and GetInt, or call WriteString and
// compare the whole file byte for byte. Between them they fix the rules for defaults, capacities,
// code page 932 decoding, quoting, line breaks and paths that cannot be used.
class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        dir = driver::freshWorkDir();
        // A fatal failure here keeps googletest from running the test body, so no test goes on to
        // read or write settings in whatever directory was current before.
        ASSERT_TRUE(SetCurrentDirectoryW(dir.c_str()));
    }

    // ASSERT_TRUE returns from its function on failure, so it needs a function returning void;
    // tests get their file through this helper, not through a returned status.
    void writeFile(std::string_view bytes) { ASSERT_TRUE(driver::writeSettingsBytes(dir, bytes)); }
    // The marker keeps a file that does not exist apart from one that exists and is empty.
    std::string fileBytes() const { return driver::readSettingsBytes(dir).value_or("(absent)"); }

    std::filesystem::path dir;
};

TEST_F(SettingsStoreTest, BuildsTheFilePathFromTheCurrentDirectory) {
    const std::wstring expected = dir.wstring() + L"\\Zelmarquintos.ini";
    // wchar_t and char16_t are both 16 bits wide on Windows, so copying unit by unit keeps the
    // path's UTF-16 intact before it is converted to bytes.
    EXPECT_EQ(SettingsStore::forCurrentDirectory().path,
              driver::toCp932(std::u16string(expected.begin(), expected.end())));
}

TEST_F(SettingsStoreTest, AbsentFileSectionOrKeyGivesTheDefault) {
    const SettingsStore store = SettingsStore::forCurrentDirectory();
    // The order matters: the empty entry writes nothing and so tests the absent file, which is
    // only possible before the later entries create one. The second entry lacks the section, the
    // third has the section but not the key.
    for (const char* file : {"", "[Other]\r\nKey=1\r\n", "[Setting]\r\nOther=1\r\n"}) {
        SCOPED_TRACE(file);
        if (*file != '\0') {
            writeFile(file);
        }
        EXPECT_EQ(store.GetString("Setting", "Key", "fallback", 100), "fallback");
        EXPECT_EQ(store.GetString("Setting", "Key", u"既定", 100), u"既定");
        EXPECT_EQ(store.GetInt("Setting", "Key", 8), 8);
    }
}

// A key that is present with nothing after the equals sign counts as a stored choice, so the
// default of ten digits must not come back. Both the byte and the wide overload keep this
// distinction.
TEST_F(SettingsStoreTest, PresentEmptyKeyGivesEmptyText) {
    writeFile("[Character]\r\nHalNum=\r\n");
    const SettingsStore store = SettingsStore::forCurrentDirectory();
    EXPECT_EQ(store.GetString("Character", "HalNum", "1234567890", 100), "");
    EXPECT_EQ(store.GetString("Character", "HalNum", u"1234567890", 100), u"");
}

TEST_F(SettingsStoreTest, ByteReadsHoldAtMostCapacityMinusOneBytes) {
    const std::string longValue(1000, 'a');
    writeFile("[S]\r\nshort=abcdef\r\nkana=\x83\x4a\x83\x5e\r\nlong=" + longValue + "\r\n");
    const SettingsStore store = SettingsStore::forCurrentDirectory();
    struct Case {
        const char* key;
        std::size_t capacity;
        std::string expected;
    };
    // The capacity counts the terminator, as a C buffer size does: capacity 4 on abcdef leaves 3
    // bytes, abc, and capacity 7 is the first that holds all six. Capacities 0 and 1 both leave no
    // room for text. The long value has 1000 bytes, so 1000 still cuts one byte and 1001 returns
    // it whole.
    const Case cases[] = {
        {"short", 0, ""},
        {"short", 1, ""},
        {"short", 4, "abc"},
        {"short", 7, "abcdef"},
        {"short", 100, "abcdef"},
        {"kana", 5, "\x83\x4a\x83\x5e"},  // bytes, not characters
        {"absent", 3, "de"},              // the default is cut alike
        {"long", 257, std::string(256, 'a')},
        {"long", 600, std::string(599, 'a')},
        {"long", 1000, std::string(999, 'a')},
        {"long", 1001, longValue},
        {"long", 5000, longValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " capacity " + std::to_string(c.capacity));
        EXPECT_EQ(store.GetString("S", c.key, "def", c.capacity), c.expected);
    }
    // A cut inside a double-byte character: the platform decides about the lead byte, but the
    // text stays within capacity - 1 and holds no terminator.
    const std::string split = store.GetString("S", "kana", "", 4);
    // The value is the four bytes 83 4A 83 5E and capacity 4 leaves room for three, so the cut
    // falls right after the second character's lead byte. Either that byte is dropped or it stays;
    // both results are accepted.
    EXPECT_TRUE(split == "\x83\x4a" || split == "\x83\x4a\x83") << split.size();
}

TEST_F(SettingsStoreTest, WideReadsDecodeCodePage932AndCountUnits) {
    // ａア１あｱ in code page 932, then 300 katakana so that a cut lands past the first buffer
    std::string bytes = "\x82\x81\x83\x41\x82\x50\x82\xa0\xb1";
    // These five characters take nine bytes, since the last one is a single-byte katakana. With
    // the 300 that follow, the text has 305 units but 609 bytes, so counting bytes in place of
    // units would show.
    std::u16string text = u"ａア１あｱ";
    for (int i = 0; i < 300; ++i) {
        bytes += "\x83\x4a";
        text += u"カ";
    }
    writeFile("[Character]\r\nAllKana=" + bytes + "\r\n");
    const SettingsStore store = SettingsStore::forCurrentDirectory();
    EXPECT_EQ(store.GetString("Character", "AllKana", u"", 1000), text);
    EXPECT_EQ(store.GetString("Character", "AllKana", u"", 100), text.substr(0, 99));
    EXPECT_EQ(store.GetString("Character", "AllKana", u"", 3), u"ａア");
    // Capacity 400 is above the 305 units yet below the 609 bytes, so the whole text must come
    // back; substr with 399 simply yields all of it.
    EXPECT_EQ(store.GetString("Character", "AllKana", u"", 400), text.substr(0, 399));
    EXPECT_EQ(store.GetString("Character", "AllKana", "", 1000), bytes);
}

TEST_F(SettingsStoreTest, GetIntReadsTheLeadingNumber) {
    writeFile(
        "[Setting]\r\none=1\r\nzero=0\r\nbig=150\r\nnegative=-5\r\ntrailing= 12x\r\n"
        "letters=abc\r\nhex=0x1F\r\nempty=\r\n");
    const SettingsStore store = SettingsStore::forCurrentDirectory();
    // The default passed below is 7, which no stored number equals, so a 7 can only mean the
    // default. Only the empty value gives it: text without a leading number reads as 0, a number
    // ends at the first character that does not belong to it, and 0x1F is read as hexadecimal 31.
    const std::pair<const char*, int> cases[] = {
        {"one", 1},       {"zero", 0},    {"big", 150}, {"negative", -5},
        {"trailing", 12}, {"letters", 0}, {"hex", 31},  {"empty", 7},
    };
    for (const auto& [key, expected] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.GetInt("Setting", key, 7), expected);
    }
}

TEST_F(SettingsStoreTest, FreshFileListsKeysInTheOrderOfTheirFirstWrites) {
    const SettingsStore store = SettingsStore::forCurrentDirectory();
    EXPECT_TRUE(store.WriteString("Setting", "Number1", "150"));
    EXPECT_TRUE(store.WriteString("Setting", "Number2", ""));
    EXPECT_TRUE(store.WriteString("Character", "Free", "\x83\x41z"));
    // This key goes to the end of its own section, ahead of the Character section that was already
    // written, not to the end of the file.
    EXPECT_TRUE(store.WriteString("Setting", "Method", "0"));
    EXPECT_TRUE(store.WriteString("Setting", "Number1", "8"));  // replaced on its own line
    EXPECT_EQ(fileBytes(),
              "[Setting]\r\nNumber1=8\r\nNumber2=\r\nMethod=0\r\n"
              "[Character]\r\nFree=\x83\x41z\r\n");
    EXPECT_EQ(store.GetString("Setting", "Number2", "8", 1000), "");
    EXPECT_EQ(store.GetString("Character", "Free", u"", 1000), u"アz");
}

TEST_F(SettingsStoreTest, WritesAValueOnlyUpToItsFirstLineBreak) {
    const SettingsStore store = SettingsStore::forCurrentDirectory();
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a\r\nInjected=1", "a"}, {"a\nInjected=1", "a"}, {"a\rInjected=1", "a"},
        {"\r\nInjected=1", ""},   {"ab", "ab"},
    };
    for (const auto& [value, stored] : cases) {
        SCOPED_TRACE(std::string(value));
        // Each case starts without a file, so the comparison with the complete file contents holds
        // and nothing from the previous value remains.
        std::filesystem::remove(dir / driver::kSettingsFile);
        EXPECT_TRUE(store.WriteString("Form", "Pattern", value));
        EXPECT_EQ(fileBytes(), "[Form]\r\nPattern=" + std::string(stored) + "\r\n");
        // Had the part after the line break reached the file, it would have become a key of its
        // own and been found here.
        EXPECT_EQ(store.GetString("Form", "Injected", "none", 100), "none");
    }
}

// The profile reader drops blanks around a value and one pair of enclosing quotes: such values
// are written inside quotes of their own, every other value as it is.
TEST_F(SettingsStoreTest, TextsReadBackAsTheyWereWritten) {
    const SettingsStore store = SettingsStore::forCurrentDirectory();
    // In code page 932 this is the byte pair 81 40, whose second byte equals an at sign. Only the
    // full pair counts as a blank, which the last case below checks.
    const std::string ideographicSpace = driver::toCp932(u"\u3000");
    const std::string kana = driver::toCp932(u"あ");
    // The flag tells whether the file must show added quotes. A lone quote, a mismatched pair and
    // quotes inside the text are not an enclosing pair, so they are written bare.
    const std::pair<std::string, bool> cases[] = {
        {"  two blanks before", true},
        {"after\t", true},
        {"\"quoted\"", true},
        {"'single'", true},
        {"\"", false},
        {"'mixed\"", false},
        {"in\"side\"", false},
        {"a b", false},
        {"", false},
        {ideographicSpace + kana, true},
        {kana + ideographicSpace, true},
        {kana + "@", false},  // 0x82 0xA0 then '@' (0x40), which is no ideographic space
    };
    for (const auto& [value, quoted] : cases) {
        SCOPED_TRACE(driver::toUtf8(driver::fromCp932(value)));
        std::filesystem::remove(dir / driver::kSettingsFile);
        ASSERT_TRUE(store.WriteString("Character", "Free", value));
        const std::string line = quoted ? "\"" + value + "\"" : value;
        EXPECT_EQ(fileBytes(), "[Character]\r\nFree=" + line + "\r\n");
        EXPECT_EQ(store.GetString("Character", "Free", "default", 1000), value);
        EXPECT_EQ(driver::toCp932(store.GetString("Character", "Free", u"default", 1000)), value);
    }
}

// The rule's keys through the schema and the real functions: the switch, and the rule's 1,000
// characters both ways, blanks inside it kept; a longer text in the file is cut at 1,000.
TEST_F(SettingsStoreTest, TheRuleKeysKeepAThousandCharacters) {
    const SettingsStore store = SettingsStore::forCurrentDirectory();
    std::string rule = "minlength: 8;";
    // The two directives take 13 and 16 characters, so 971 blanks between them make exactly 1000.
    // The text begins and ends with non-blank characters, so it is written without added quotes.
    rule += std::string(1000 - rule.size() - 16, ' ');
    rule += "required: digit;";
    ASSERT_EQ(rule.size(), 1000u);
    ASSERT_TRUE(store.WriteString(zelmar::schema::kRuleSwitch, "1"));
    ASSERT_TRUE(store.WriteString(zelmar::schema::kRuleText, rule));
    EXPECT_EQ(fileBytes(), "[Setting]\r\nRule=1\r\n[Character]\r\nRule=" + rule + "\r\n");
    zelmar::StoredSettings stored = zelmar::readStoredSettings(store);
    EXPECT_TRUE(stored.ruleSwitch.isOn());
    EXPECT_EQ(stored.ruleText, rule);
    EXPECT_EQ(zelmar::parseStoredRule(stored.ruleText),
              zelmar::parseSiteRule(u"minlength: 8; required: digit"));

    // One character past the limit: the trailing x must be lost on reading. The Setting section is
    // gone as well, so the switch falls back to off.
    writeFile("[Character]\r\nRule=" + rule + "x\r\n");
    stored = zelmar::readStoredSettings(store);
    EXPECT_FALSE(stored.ruleSwitch.isOn());
    EXPECT_EQ(stored.ruleText, rule);
}

// Beyond the profile functions' path limit Windows fails and Wine writes some other file: the
// store reads the defaults and reports every write as failed.
TEST_F(SettingsStoreTest, ASettingsPathOfTwoHundredAndSixtyCharactersOrMoreIsNotUsed) {
    SettingsStore store = SettingsStore::forCurrentDirectory();
    // The length is 3 + 250 + 18 = 271 characters, past the limit of 260.
    store.path = "C:\\" + std::string(250, 'p') + "\\Zelmarquintos.ini";
    EXPECT_FALSE(store.WriteString("Setting", "Method", "0"));
    EXPECT_EQ(store.GetInt("Setting", "Method", 1), 1);
    EXPECT_EQ(store.GetString("Setting", "Method", "d", 10), "d");
    EXPECT_EQ(store.GetString("Character", "AllHira", u"あい", 10), u"あい");
}

TEST_F(SettingsStoreTest, AWriteThatTheFileDoesNotTakeIsReported) {
    // A directory occupying the settings file's name makes the write fail even though the path
    // itself is short enough.
    std::filesystem::create_directory(dir / driver::kSettingsFile);
    const SettingsStore store = SettingsStore::forCurrentDirectory();
    EXPECT_FALSE(store.WriteString("Setting", "Method", "0"));
    EXPECT_EQ(store.GetInt("Setting", "Method", 1), 1);  // reading gives the default, silently
}

TEST_F(SettingsStoreTest, PathOfALongCurrentDirectoryIsWhole) {
    // Deeper than any fixed 260-character buffer: the path must still come out whole.
    std::filesystem::path deep = dir;
    // Each round adds 41 characters, a separator and a 40-character name, so the loop stops soon
    // after reaching 300.
    while (deep.wstring().size() < 300) {
        deep /= std::wstring(40, L'd');
    }
    std::error_code error;
    std::filesystem::create_directories(deep, error);
    ASSERT_FALSE(error) << error.message();
    if (!SetCurrentDirectoryW(deep.c_str())) {
        GTEST_SKIP() << "this platform cannot enter a directory of " << deep.wstring().size()
                     << " characters";
    }
    // The expected path is built from what the system reports as current, the same source the
    // store's path is named after.
    std::array<wchar_t, 1024> current{};
    GetCurrentDirectoryW(static_cast<DWORD>(current.size()), current.data());
    const std::wstring expected = std::wstring(current.data()) + L"\\Zelmarquintos.ini";
    ASSERT_GT(expected.size(), 300u);
    EXPECT_EQ(SettingsStore::forCurrentDirectory().path,
              driver::toCp932(std::u16string(expected.begin(), expected.end())));
    // The whole path is past what the profile functions take: a write is reported, not made.
    EXPECT_FALSE(SettingsStore::forCurrentDirectory().WriteString("Setting", "Method", "0"));
    // A false result alone would not show that nothing was created, so the directory is checked
    // too.
    EXPECT_FALSE(std::filesystem::exists(deep / driver::kSettingsFile));
}

TEST_F(SettingsStoreTest, JapaneseDirectoryNamesGiveThePathInTheAnsiCodePage) {
    const std::filesystem::path named = dir / L"設定フォルダ";
    std::filesystem::create_directory(named);
    ASSERT_TRUE(SetCurrentDirectoryW(named.c_str()));
    const SettingsStore store = SettingsStore::forCurrentDirectory();
    const std::wstring wideName = named.wstring();
    EXPECT_EQ(store.path, driver::toCp932(std::u16string(wideName.begin(), wideName.end())) +
                              "\\Zelmarquintos.ini");
    EXPECT_TRUE(store.WriteString("Setting", "Method", "1"));
    // A second store, built anew from the current directory, must find the value the first one
    // wrote.
    EXPECT_EQ(SettingsStore::forCurrentDirectory().GetInt("Setting", "Method", 0), 1);
    // Checked through the wide path, this shows that the code page 932 bytes led to the
    // Japanese-named directory itself.
    EXPECT_TRUE(std::filesystem::exists(named / driver::kSettingsFile));
}

}  // namespace
