// The portable reader of the settings file gives what the profile functions give, for files
// that the program's own writers never produce: blanks, quotes, comments, repeated names, lines
// without '=', broken code page 932, numbers in every form GetPrivateProfileInt takes.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "driver.h"
#include "profile_file.h"

namespace zelmar::test {
namespace {

// clang-format off
constexpr const char* kFiles[] = {
    "[Setting]\r\nN=7\r\n[Character]\r\nFree=abc\r\n",
    "[setting]\nn=7\n[CHARACTER]\nfree=abc",
    "  [Setting]  \r\n \t N \t= \t 12x \t\r\n[Character]\r\n Free =  a b  \r\n",
    "[Character]\r\nFree=\" a \"\r\n[Setting]\r\nN='8'\r\n",
    "[Character]\r\nFree='\x82\xa0\x82\xa2'\r\n[Setting]\r\nN=\"12345678901234567890123456789\"\r\n",
    "[Character]\r\nFree=\"x'\r\n[Setting]\r\nN=\"\r\n",
    "[Character]\r\nFree=\r\n[Setting]\r\nN=\r\n",
    "[Character]\r\nFree\r\n[Setting]\r\nN\r\n",
    "[Character]\r\nFree=1\r\nFree=2\r\n[Setting]\r\nN=-5\r\nN=6\r\n",
    "[Character]\r\nForm=1\r\n[Character]\r\nFree=2\r\n[Setting]\r\nN=0x1F\r\n",
    "[Character]\r\n;Free=1\r\n[Setting]\r\n;N=1\r\nN=abc\r\n",
    "Free=1\r\n[Character]\r\n[Setting]\r\nN=4294967297\r\n",
    "[ Character\t]\r\nFree=1\r\n[Setting ]\r\nN=1\r\n",
    "[Character]\rFree=\va\f\x1a\r[Setting]\rN=\v7\r",
    "[Character\r\nFree=1\r\n[Setting]\r\nN=0b101\r\n",
    "[Character]\r\nFree=a=b\r\n[Setting]\r\nN= +3\r\n",
    "[Character]\r\nFree=\x82\xa0\x82\xa2\r\n[Setting]\r\nN=\x81\x40" "5\x81\x40\r\n",
    "[Character]\r\nFree=a\x82\r\n",
    "[Character]\r\nFree=\x82\xa0" "a\x82\xa2\x82\xa4\r\n",
    "[Character]\r\nFree=\x81\x40x\x81\x40\r\n[Setting]\r\nN=2147483648\r\n",
    "\xEF\xBB\xBF[Character]\r\nFree=\xE3\x81\x82\r\n",
};
// clang-format on

using ProfileFileReading = driver::ProgramTest;

TEST_F(ProfileFileReading, GivesWhatTheProfileFunctionsGive) {
    // The files hold code page 932 bytes and the profile functions decode them by the system's
    // code page, so under any other one the comparison would mean nothing.
    ASSERT_EQ(GetACP(), 932u);
    const std::filesystem::path file = dir / L"profile.ini";
    for (const char* bytes : kFiles) {
        SCOPED_TRACE(bytes);
        // The same file is overwritten for each text, and the parser gets the same bytes from
        // memory. The functions need a path with a directory, since they look for a bare name in
        // the Windows directory.
        ASSERT_TRUE(driver::writeFile(file, bytes));
        const ProfileFile read = parseProfileFile(bytes);

        // Small rooms cut quoted values and double-byte characters.
        for (const DWORD room : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 100u}) {
            // A room includes the terminator: 4 leaves three units, or three bytes in the byte
            // version, which end in the middle of the second of two kana. The largest room, 100,
            // is also the size of both buffers and must not exceed it.
            SCOPED_TRACE(room);
            std::array<wchar_t, 100> text{};
            // The default has nine characters, so in files without the key the rooms from 1 to 8
            // cut the default as well.
            GetPrivateProfileStringW(L"Character", L"Free", L"<default>", text.data(), room,
                                     file.c_str());
            EXPECT_EQ(read.GetString("Character", "Free", u"<default>", room),
                      driver::fromWide(text.data()));
            std::array<char, 100> bytesRead{};
            // The byte version takes its path in the system's code page too, hence the conversion
            // of the file name.
            GetPrivateProfileStringA("Character", "Free", "default", bytesRead.data(), room,
                                     driver::toCp932(driver::fromWide(file.wstring())).c_str());
            // The type of the default chooses the reading: char16_t text gives decoded units, a
            // std::string_view gives the raw bytes.
            EXPECT_EQ(read.GetString("Character", "Free", std::string_view("default"), room),
                      std::string(bytesRead.data()));
        }

        // The function returns an unsigned number, so -5 arrives as 4294967291 and the cast makes
        // it -5 again. Files without a [Setting] section must give the default of 100.
        EXPECT_EQ(read.GetInt("Setting", "N", 100),
                  static_cast<int>(GetPrivateProfileIntW(L"Setting", L"N", 100, file.c_str())));
    }
}

}  // namespace
}  // namespace zelmar::test
