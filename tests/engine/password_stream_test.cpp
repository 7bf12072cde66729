// generateForHost: the passwords of one command for a host that takes several, from one plan.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "cp932.h"
#include "test_support.h"

namespace zelmar {
namespace {

using test::check;

// Records every call; takes no more after `room` passwords.
struct RecordingStream : PasswordStream {
    std::vector<OutcomeKind> notices;
    int fieldTexts = 0;
    std::vector<std::u16string> passwords;
    // Unlimited by default, so only a test that sets it sees the host stop the command early.
    std::size_t room = std::numeric_limits<std::size_t>::max();

    void notify(const Outcome& notice) override { notices.push_back(notice.kind); }
    void setLengthFieldText(LengthField, View) override { ++fieldTexts; }
    // Stores its own copy of the text, so the record does not depend on how long the view stays
    // valid.
    void showPassword(View password) override { passwords.emplace_back(password); }
    bool takesMore() const override { return passwords.size() < room; }
};

struct Setting {
    const char* name;
    std::function<void(GenerationRequest&)> setUp;
};

// Each setting changes a fresh wide request. The lengths are chosen to cause no notice: the form
// ID-*** has 6 places and both its lengths are 6.
const Setting kSettings[] = {
    {"three classes, lengths 4 to 20",
     [](GenerationRequest& r) {
         check(r, {"AllHira", "HalEngBig", "HalNum"});
         r.lengthValues = {4, 20};
     }},
    {"every class, rejections among the passwords",
     [](GenerationRequest& r) {
         check(r, {"HalEngSma", "HalNum", "HalSig"});
         // Three classes in 3 to 5 places: a password of length 3 passes only with one character
         // from each, so many candidates fail.
         r.lengthValues = {3, 5};
         r.everyClass = true;
     }},
    {"a form",
     [](GenerationRequest& r) {
         check(r, {"HalNum"});
         r.formEnabled = true;
         r.formPattern = u"ID-***";
         r.lengthValues = {6, 6};
     }},
    {"rearranged",
     [](GenerationRequest& r) {
         check(r, {"HalNum", "Free"});
         r.freeText = u"あいう";
         r.method = Method::Rearrange;
     }},
};

// The batch run writes its output file, so this test gets a directory of its own; the tests below
// without the fixture run no batch.
class PasswordStreamTest : public test::InFreshDirectory {};

TEST_F(PasswordStreamTest, MakesThePasswordsOfSingleCommandsAndOfABatch) {
    constexpr int kCount = 7;
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.name);
        GenerationRequest request = test::wideRequest();
        s.setUp(request);
        RecordingStream stream;
        // The stream, the single commands and the batch each start from seed 99, so equal
        // passwords mean equal use of the draws.
        MT19937 streamed(99);
        EXPECT_EQ(generateForHost(request, kCount, streamed, stream), std::nullopt);
        EXPECT_TRUE(stream.notices.empty());

        MT19937 singles(99);
        std::vector<std::u16string> expected;
        for (int i = 0; i < kCount; ++i) {
            expected.push_back(test::generateOne(request, singles));
        }
        EXPECT_EQ(stream.passwords, expected);
        // Drawn once and kept, because drawing advances the generator. Both other generators must
        // give this same value next, which shows that no path took extra draws, even after
        // rejected candidates.
        const std::uint32_t next = singles.draw();
        EXPECT_EQ(streamed.draw(), next);

        request.batchEnabled = true;
        request.batchCount = kCount;
        test::CommandRun<char16_t> batch = test::runCommand(request, 99u);
        std::vector<std::string> lines;
        for (const std::u16string& password : expected) {
            // The output file holds code page 932 bytes, so the wide passwords are converted
            // before comparing.
            lines.push_back(toCp932(password));
        }
        // A missing file reads as empty text and fails against the seven expected lines. Lines
        // left over from an earlier setting would fail too.
        EXPECT_EQ(test::splitLines(test::readFile(kOutputFileName).value_or("")), lines);
        EXPECT_EQ(batch.random.draw(), next);
    }
}

// The form's correction, the length clamp and a refusal come once for the whole command.
TEST(PasswordStream, CorrectsAndRefusesOncePerCommand) {
    GenerationRequest request = test::wideRequest();
    check(request, {"HalNum"});
    request.formEnabled = true;
    request.formPattern = u"Z**";
    request.lengthValues = {150, 0};
    RecordingStream stream;
    MT19937 random(5);
    EXPECT_EQ(generateForHost(request, 3, random, stream), std::nullopt);
    EXPECT_EQ(stream.notices, std::vector<OutcomeKind>{OutcomeKind::FormLengthCorrected});
    // The correction replaces 150 and 0 with the pattern's length 3, one text per field. As 3 is
    // within the limits, the clamp adds no texts.
    EXPECT_EQ(stream.fieldTexts, 2);
    EXPECT_EQ(stream.passwords.size(), 3u);

    request.formEnabled = false;
    request.lengthValues = {1, 1};
    check(request, {"HalEngSma"});
    // HalNum is still checked from above, so two classes would have to fit into one character.
    request.everyClass = true;
    RecordingStream refused;
    MT19937 untouched = test::scriptedGenerator({});
    EXPECT_EQ(test::kindOf(generateForHost(request, 3, untouched, refused)),
              OutcomeKind::EveryClassTooShort);
    EXPECT_TRUE(refused.notices.empty());
    EXPECT_TRUE(refused.passwords.empty());
    // The refusal comes before the first draw, so the generator is left as it was.
    EXPECT_EQ(test::drawsTaken(untouched), 0u);
}

// Fails from its limit-th draw on, as a system source whose block fill fails.
struct FailingSource {
    MT19937 random{7};
    std::uint32_t draws = 0;
    std::uint32_t limit = 0;
    // Still returns a value after the limit; the failure shows only through failed(), which stays
    // true from then on.
    std::uint32_t draw() {
        ++draws;
        return random.draw();
    }
    bool failed() const { return draws >= limit; }
};

TEST(PasswordStream, EndsAtTheFirstPasswordThatTheSourceFails) {
    GenerationRequest request = test::wideRequest();
    check(request, {"HalNum"});  // one class: a length draw and 8 picks a password
    RecordingStream stream;
    // A password takes 1 + 8 = 9 draws, so draw 22 is the fourth of the third password. That
    // password is still drawn to its end, 27 draws in all, but is not shown.
    FailingSource source{.limit = 2 * 9 + 4};
    EXPECT_EQ(test::kindOf(generateForHost(request, 10, source, stream)),
              OutcomeKind::RandomUnavailable);
    EXPECT_EQ(stream.passwords.size(), 2u);
    EXPECT_EQ(source.draws, 3u * 9);  // the third password, and no other
}

TEST(PasswordStream, EndsOnceTheHostTakesNoMore) {
    GenerationRequest request = test::wideRequest();
    check(request, {"HalEngSma", "HalNum"});
    request.everyClass = true;
    RecordingStream stream;
    stream.room = 3;
    MT19937 streamed(11);
    EXPECT_EQ(generateForHost(request, 10, streamed, stream), std::nullopt);
    EXPECT_EQ(stream.passwords.size(), 3u);
    EXPECT_TRUE(stream.notices.empty());
    MT19937 singles(11);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(test::generateOne(request, singles), stream.passwords[i]);
    }
    // Equal next values show that nothing was drawn for a fourth password after the host had taken
    // three.
    EXPECT_EQ(streamed.draw(), singles.draw());
}

}  // namespace
}  // namespace zelmar
