// Decoding text with invalid bytes takes one converter, however many such bytes there are: the
// test counts the converters opened by standing in for iconv_open, which it forwards to the C
// library's.
#include <dlfcn.h>
#include <iconv.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "cp932.h"

namespace {
std::atomic<int> convertersOpened{0};
}  // namespace

extern "C" iconv_t iconv_open(const char* to, const char* from) {
    using Open = iconv_t (*)(const char*, const char*);
    static const auto open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "iconv_open"));
    ++convertersOpened;
    return open(to, from);
}

namespace zelmar {
namespace {

TEST(Cp932Decoding, OpensOneConverterForAnyNumberOfInvalidBytes) {
    cp932Table();  // built once for the run, with converters of its own
    std::string bytes;
    std::u16string expected;
    for (int i = 0; i < 5000; ++i) {
        bytes +=
            "a\x82\xa0\x80\x82\x20";  // a, あ, a byte of no character, a lead byte before a space
        expected += u"aあ\u30FB\u30FB";
    }
    bytes += "\x82";  // a lead byte cut off at the end
    expected += u"\u30FB";
    convertersOpened = 0;
    EXPECT_EQ(decodeCp932(bytes), expected);
    EXPECT_EQ(convertersOpened, 1);
}

}  // namespace
}  // namespace zelmar
