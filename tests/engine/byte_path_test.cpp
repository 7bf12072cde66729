/*
 * Checks generation on byte strings, where lengths, limits and form places count code page 932
 * bytes instead of UTF-16 units. Some tests pin down what follows from that, such as double-byte
 * characters being split and full-width classes being ignored. Others use asBytes to turn a wide
 * request into its byte twin and run both from equal seeds, expecting identical passwords and
 * batch files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "cp932.h"
#include "generation.h"
#include "test_support.h"

namespace zelmar {
namespace {

using test::byteRequest;
using test::check;
using test::readFile;
using test::RecordingHost;
using test::RecordingOutput;
using test::sorted;
using test::wideRequest;

// A byte request with the same content as a wide one whose texts are all half-width.
ByteGenerationRequest asBytes(const GenerationRequest& wide) {
    // Only the fields copied below carry over; a wide request that sets something else, such as a
    // rule, would not have a true twin.
    ByteGenerationRequest bytes;
    bytes.checkedClasses = wide.checkedClasses;
    for (std::size_t order = 0; order < kFixedClassCount; ++order) {
        bytes.classCharacters[order] = toCp932(wide.classCharacters[order]);
    }
    bytes.freeText = toCp932(wide.freeText);
    bytes.lengthValues = wide.lengthValues;
    bytes.method = wide.method;
    bytes.formEnabled = wide.formEnabled;
    bytes.formPattern = toCp932(wide.formPattern);
    bytes.batchEnabled = wide.batchEnabled;
    bytes.batchCount = wide.batchCount;
    bytes.classFrequencies = wide.classFrequencies;
    return bytes;
}

TEST(BytePath, FreeTextLimitCountsBytes) {
    // The limit is 50 bytes, met exactly and then just passed: 25 hiragana make 50 bytes and are
    // accepted, 26 make 52 and are refused, though both are far below 50 characters.
    const struct {
        std::string freeText;
        bool refused;
    } cases[] = {
        {std::string(50, 'a'), false},
        {std::string(51, 'a'), true},
        {toCp932(std::u16string(25, u'あ')), false},
        {toCp932(std::u16string(26, u'あ')), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freeText.size());
        ByteGenerationRequest request = byteRequest();
        check(request, {"Free"});
        request.freeText = c.freeText;
        // Rearranging uses each byte of the pool once, so comparing sorted bytes shows that
        // nothing was cut off at the limit.
        request.method = Method::Rearrange;
        const auto run = test::runCommand(request, 1);
        const auto& host = run.host;
        if (c.refused) {
            EXPECT_EQ(host.calls, 0);
            // The outcome carries the limit first and then the size found, in bytes: 51 or 52
            // here.
            EXPECT_EQ(run.ending, outcomeOf(OutcomeKind::FreeTextTooLong, 50, c.freeText.size()));
        } else {
            ASSERT_EQ(host.passwords.size(), 1u);
            EXPECT_EQ(sorted(host.passwords[0]), sorted(c.freeText));
        }
    }
}

TEST(BytePath, FullWidthClassesAreIgnored) {
    ByteGenerationRequest request = byteRequest();
    check(request, {"AllKana", "HalNum"});
    request.method = Method::Rearrange;
    // The pool keeps the class's own order, with 0 last; the password below is compared sorted, so
    // there 0 comes first.
    EXPECT_EQ(buildRearrangePool(request), "1234567890");
    MT19937 random(3);
    EXPECT_EQ(sorted(test::generateOne(request, random)), "0123456789");

    // Their check state and frequency change nothing on the random method either.
    ByteGenerationRequest withFull = byteRequest();
    check(withFull, {"AllEngSma", "AllHira", "HalEngSma", "HalNum"});
    // Index 0 is AllEngSma, a full-width class. If its frequency counted, it would shift the
    // choice among the half-width classes.
    withFull.classFrequencies[0] = 5;
    withFull.lengthValues = {20, 40};
    ByteGenerationRequest halfOnly = withFull;
    // Indexes 0 and 5 are AllEngSma and AllHira, the two full-width classes checked above.
    halfOnly.checkedClasses[0] = false;
    halfOnly.checkedClasses[5] = false;
    MT19937 a(8);
    MT19937 b(8);
    for (int i = 0; i < 10; ++i) {
        // Both generators start from seed 8 and run on through the loop, so a single extra draw
        // for an ignored class would also upset the passwords after it.
        EXPECT_EQ(test::generateOne(withFull, a), test::generateOne(halfOnly, b));
    }

    // Only full-width classes checked: as with no class checked.
    ByteGenerationRequest fullOnly = byteRequest();
    check(fullOnly, {"AllNum"});
    EXPECT_EQ(test::generateOne(fullOnly, a), "");
}

TEST(BytePath, RearrangeCountsBytes) {
    ByteGenerationRequest request = byteRequest();
    check(request, {"HalEngSma", "HalEngBig", "HalNum", "HalSig", "HalKana"});
    request.method = Method::Rearrange;
    std::string all;
    // Orders 6 to 10 are the half-width classes: 26 + 26 + 10 + 21 + 46 = 129 characters of one
    // byte each.
    for (std::size_t order = 6; order < kFixedClassCount; ++order) {
        all += kCharacterClasses[order].defaultBytes;
    }
    MT19937 random(10);
    const std::string password = test::generateOne(request, random);
    EXPECT_EQ(password.size(), 129u);
    EXPECT_EQ(sorted(password), sorted(all));

    // A double-byte character's two bytes are permuted separately.
    ByteGenerationRequest hiragana = byteRequest();
    check(hiragana, {"Free"});
    hiragana.freeText = "\x82\xA0";
    hiragana.method = Method::Rearrange;
    // Both orders must turn up within 40 tries. With even odds, missing one has a chance of about
    // 2 in 2^40, and the fixed seed makes the result repeatable.
    bool inOrder = false;
    bool reversed = false;
    for (int i = 0; i < 40; ++i) {
        const std::string bytes = test::generateOne(hiragana, random);
        inOrder |= bytes == "\x82\xA0";
        reversed |= bytes == "\xA0\x82";
        ASSERT_TRUE(bytes == "\x82\xA0" || bytes == "\xA0\x82");
    }
    EXPECT_TRUE(inOrder && reversed);
}

TEST(BytePath, FormCountsBytes) {
    ByteGenerationRequest request = byteRequest();
    check(request, {"HalNum"});
    request.formEnabled = true;
    // Two wildcards around a two-byte character make 1 + 2 + 1 = 4 places; counted in characters
    // it would be 3.
    request.formPattern = "*\x82\xA0*";
    const auto run = test::runCommand(request, 6);
    const auto& host = run.host;
    EXPECT_EQ(host.notices,
              std::vector<Outcome>{outcomeOf(OutcomeKind::FormLengthCorrected, 0, 4)});
    EXPECT_EQ(host.fieldText(LengthField::First), "4");
    EXPECT_EQ(host.fieldText(LengthField::Second), "4");
    ASSERT_EQ(host.passwords.size(), 1u);
    const std::string& password = host.passwords[0];
    ASSERT_EQ(password.size(), 4u);
    // The fixed character's bytes stay in the middle, and only the first and last byte are drawn.
    EXPECT_EQ(password.substr(1, 2), "\x82\xA0");
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(password[0])));
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(password[3])));
}

// The same seed and requests give the same bytes on both paths for half-width texts.
TEST(BytePath, SameBytesAsTheWidePathForHalfWidthText) {
    std::vector<GenerationRequest> requests;
    GenerationRequest mixed = wideRequest();
    check(mixed, {"HalEngSma", "HalEngBig", "HalNum", "HalSig", "HalKana", "Free"});
    // Every character here takes one byte in code page 932, so units and bytes agree in number; a
    // full-width one would make the two paths count differently.
    mixed.freeText = u"ｦｧ-=";
    mixed.lengthValues = {1, 99};
    // One frequency for each of the twelve classes. The first six belong to full-width classes,
    // which are unchecked here and must not matter on either path.
    mixed.classFrequencies = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2};
    requests.push_back(mixed);
    GenerationRequest form = mixed;
    form.formEnabled = true;
    form.formPattern = u"ab*ｶ**";
    requests.push_back(form);
    GenerationRequest rearrange = mixed;
    rearrange.method = Method::Rearrange;
    requests.push_back(rearrange);
    for (const GenerationRequest& wide : requests) {
        const ByteGenerationRequest bytes = asBytes(wide);
        MT19937 a(314);
        MT19937 b(314);
        for (int i = 0; i < 30; ++i) {
            // The generators are not reseeded between passwords, so the two paths must also take
            // the same number of draws each time.
            ASSERT_EQ(toCp932(test::generateOne(wide, a)), test::generateOne(bytes, b));
        }
    }
}

// A separate fixture for the tests that write the output file; those above make no batch and need
// no directory.
class BytePathFile : public test::InFreshDirectory {};

TEST_F(BytePathFile, BatchFileHoldsTheSameBytes) {
    GenerationRequest wide = wideRequest();
    check(wide, {"HalKana", "HalSig", "HalNum"});
    wide.lengthValues = {10, 30};
    wide.batchEnabled = true;
    wide.batchCount = 200;
    MT19937 random(55);
    RecordingHost<char16_t> wideHost;
    RecordingOutput wideOutput;
    EXPECT_EQ(generate(wide, random, wideHost, wideOutput), std::nullopt);
    // Read now, because the byte batch below writes to the same name and replaces this file.
    const std::optional<std::string> wideFile = readFile(kOutputFileName);

    // Puts the shared generator back to the start, so both batches see the same draws.
    random.seed(55);
    RecordingHost<char> byteHost;
    RecordingOutput byteOutput;
    EXPECT_EQ(generate(asBytes(wide), random, byteHost, byteOutput), std::nullopt);
    ASSERT_TRUE(wideFile.has_value());
    EXPECT_EQ(readFile(kOutputFileName), wideFile);
    EXPECT_EQ(byteOutput.opens(), 1);
    EXPECT_EQ(byteHost.calls, 0);
}

TEST_F(BytePathFile, RawBytesAndItsFailure) {
    ByteGenerationRequest request = byteRequest();
    check(request, {"Free"});
    // With a single byte to rearrange there is just one possible password, so the expected file
    // does not depend on the seed.
    request.freeText = "\x82";  // a lone lead byte is written as it is
    request.method = Method::Rearrange;
    request.batchEnabled = true;
    request.batchCount = 2;
    MT19937 random;
    RecordingHost<char> host;
    RecordingOutput output;
    EXPECT_EQ(generate(request, random, host, output), std::nullopt);
    EXPECT_EQ(readFile(kOutputFileName), "\x82\r\n\x82\r\n");

    // The file from the first batch has to go before a directory can take its name.
    std::filesystem::remove(kOutputFileName);
    std::filesystem::create_directory(kOutputFileName);
    EXPECT_EQ(test::kindOf(generate(request, random, host, output)), OutcomeKind::OutputNotWritten);
    EXPECT_EQ(output.opens(), 1);  // only the first batch handed its file over
}

}  // namespace
}  // namespace zelmar
