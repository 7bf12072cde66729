/*
 * Checks how a form pattern shapes generated passwords: asterisks are filled from the checked
 * classes, and other characters are copied as they stand. The tests build a request with
 * formRequest, run it through runForm, then look at the recorded host events, the passwords or
 * both. One seeded generator serves all commands of a run, so two runs can be compared password by
 * password. A pattern whose length differs from the two length values leads to a notice and new
 * field texts, which expectCorrection verifies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generation.h"
#include "test_support.h"

namespace zelmar {
namespace {

using test::check;
using test::RecordingHost;
using test::RecordingOutput;
using test::wideRequest;

struct FormRun {
    RecordingHost<char16_t> host;
    std::vector<std::u16string> passwords;
};

// Several single commands in a row; the host of the first one is kept for its events.
FormRun runForm(const GenerationRequest& request, int commands = 20, std::uint32_t seed = 8) {
    FormRun run;
    MT19937 random(seed);
    RecordingOutput output;
    EXPECT_EQ(generate(request, random, run.host, output), std::nullopt);
    run.passwords = run.host.passwords;
    // Counts from 1 because generate has already made the first password. The commands share one
    // generator, so each continues from the draws of the one before.
    for (int i = 1; i < commands; ++i) {
        run.passwords.push_back(test::generateOne(request, random));
    }
    return run;
}

GenerationRequest formRequest(std::u16string pattern, std::int32_t first, std::int32_t second) {
    GenerationRequest request = wideRequest();
    request.formEnabled = true;
    request.formPattern = std::move(pattern);
    request.lengthValues = {first, second};
    return request;
}

// The expected texts come in pairs, first field then second. The first entry must be a decimal
// number, since the length in the notice is parsed from it: 0, 0, 1, 1 expects a notice of length
// 0, with the clamp's pair after the correction's.
void expectCorrection(const RecordingHost<char16_t>& host,
                      const std::vector<std::u16string>& fieldTexts) {
    // The notice comes first, before the field texts, and names the pattern's length.
    const std::size_t length = std::stoul(test::traceText(fieldTexts[0]));
    EXPECT_EQ(host.notices,
              std::vector<Outcome>{outcomeOf(OutcomeKind::FormLengthCorrected, 0, length)});
    EXPECT_EQ(host.noticeCalls, std::vector<int>{0});
    // Asserted, not just expected, because the loop below indexes both lists with one count.
    ASSERT_EQ(host.fieldTexts.size(), fieldTexts.size());
    for (std::size_t i = 0; i < fieldTexts.size(); ++i) {
        EXPECT_EQ(host.fieldTexts[i].field, i % 2 == 0 ? LengthField::First : LengthField::Second);
        EXPECT_EQ(host.fieldTexts[i].text, fieldTexts[i]);
    }
}

TEST(FormPattern, CorrectsBothFieldsOnceAndFixesCharacters) {
    GenerationRequest request = formRequest(u"ab**", 8, 12);
    check(request, {"HalNum"});
    const FormRun run = runForm(request);
    expectCorrection(run.host, {u"4", u"4"});
    // One notice, two field texts and one password.
    EXPECT_EQ(run.host.calls, 4);
    for (const std::u16string& password : run.passwords) {
        ASSERT_EQ(password.size(), 4u);
        EXPECT_EQ(password.substr(0, 2), u"ab");
        EXPECT_EQ(password.substr(2).find_first_not_of(u"1234567890"), std::u16string::npos);
    }
}

TEST(FormPattern, MatchingLengthsNeedNoCorrection) {
    GenerationRequest request = formRequest(u"****", 4, 4);
    check(request, {"HalEngSma", "HalNum"});
    GenerationRequest plain = request;
    plain.formEnabled = false;
    const FormRun form = runForm(request);
    const FormRun without = runForm(plain);
    EXPECT_TRUE(form.host.notices.empty());
    EXPECT_TRUE(form.host.fieldTexts.empty());
    // Both runs start from the same seed, so a form of asterisks alone has to take the same draws
    // as no form. An extra draw would shift the passwords that follow.
    EXPECT_EQ(form.passwords, without.passwords);
}

TEST(FormPattern, FixedCharactersNeedNotBelongToAClass) {
    const struct {
        std::u16string pattern;
        std::u16string fixed;  // the password with each generated character replaced by '*'
    } cases[] = {
        {u"x*y", u"x*y"},
        {u"＊*", u"＊*"},  // the full-width asterisk is a fixed character
        {u"ＡＢ**", u"ＡＢ**"},
    };
    for (const auto& c : cases) {
        GenerationRequest request = formRequest(c.pattern, 8, 8);
        check(request, {"HalNum"});
        // Taken by value because generated digits are overwritten below: a result such as x7y
        // becomes x*y and is then compared whole.
        for (std::u16string password : runForm(request).passwords) {
            ASSERT_EQ(password.size(), c.pattern.size());
            for (std::size_t i = 0; i < password.size(); ++i) {
                if (c.fixed[i] == u'*') {
                    EXPECT_NE(std::u16string_view(u"1234567890").find(password[i]),
                              std::u16string_view::npos);
                    password[i] = u'*';
                }
            }
            EXPECT_EQ(password, c.fixed);
        }
    }
}

TEST(FormPattern, AnAsteriskOnAnUnwrittenPlaceEndsThePassword) {
    GenerationRequest request = formRequest(u"ab*d", 4, 4);  // no class checked
    // The a and b are copied, but the asterisk at index 2 finds no character to take, so the d
    // after it is not reached. The lengths already equal the pattern's 4, hence no notice.
    const FormRun run = runForm(request, 3);
    EXPECT_TRUE(run.host.notices.empty());
    for (const std::u16string& password : run.passwords) {
        EXPECT_EQ(password, u"ab");
    }
}

TEST(FormPattern, EmptyPatternCorrectsToZeroThenTheClampToOne) {
    GenerationRequest request = formRequest(u"", 8, 8);
    check(request, {"HalNum"});
    const FormRun run = runForm(request, 5);
    // One command sets the fields twice: 8 and 8 become the pattern's length 0, then the clamp
    // raises 0 to 1. Only one notice is expected for both rounds.
    expectCorrection(run.host, {u"0", u"0", u"1", u"1"});
    for (const std::u16string& password : run.passwords) {
        EXPECT_EQ(password.size(), 1u);
    }

    // Both lengths already 0: no message, only the clamp.
    GenerationRequest zero = formRequest(u"", 0, 0);
    const FormRun clamped = runForm(zero, 1);
    EXPECT_TRUE(clamped.host.notices.empty());
    EXPECT_EQ(clamped.host.fieldTexts.size(), 2u);
}

TEST(FormPattern, PatternsBeyondTheLengthLimitStayInsideTheBuffer) {
    // 10 generated places, then fixed characters beyond the 99 the length allows.
    GenerationRequest request =
        formRequest(std::u16string(10, u'*') + std::u16string(140, u'y'), 8, 8);
    check(request, {"HalNum"});
    const FormRun run = runForm(request, 3);
    expectCorrection(run.host, {u"150", u"150", u"99", u"99"});
    for (const std::u16string& password : run.passwords) {
        // The length is clamped to 99, yet the fixed characters run on to the pattern's end: 10
        // generated plus 140 fixed make 150.
        ASSERT_EQ(password.size(), 150u);
        EXPECT_EQ(password.substr(10), std::u16string(140, u'y'));
    }

    // Far longer than the password buffer: cut inside it.
    GenerationRequest huge = formRequest(std::u16string(5000, u'z'), 8, 8);
    const FormRun cut = runForm(huge, 2);
    expectCorrection(cut.host, {u"5000", u"5000", u"99", u"99"});
    for (const std::u16string& password : cut.passwords) {
        // Of the 5000 fixed characters, 999 remain.
        EXPECT_EQ(password, std::u16string(999, u'z'));
    }
}

TEST(FormPattern, OffOrWithRearrangeTheFormPlaysNoPart) {
    GenerationRequest request = formRequest(u"ab**", 8, 12);
    check(request, {"HalNum"});
    request.formEnabled = false;
    const FormRun off = runForm(request, 3);
    EXPECT_EQ(off.host.calls, 1);
    for (const std::u16string& password : off.passwords) {
        EXPECT_GE(password.size(), 8u);
    }

    request.formEnabled = true;
    request.method = Method::Rearrange;
    // Both values lie outside 1 to 99, so the single host call below also shows that rearranging
    // does not clamp them.
    request.lengthValues = {0, 150};
    const FormRun rearranged = runForm(request, 3);
    EXPECT_EQ(rearranged.host.calls, 1);  // the password only: no message, no field text
    for (std::u16string password : rearranged.passwords) {
        // Rearranging uses each of the ten digits once in some order, so sorting gives one text to
        // compare with.
        std::sort(password.begin(), password.end());
        EXPECT_EQ(password, u"0123456789");
    }
}

}  // namespace
}  // namespace zelmar
