// Feeds random site rules (characters, clauses, bounds and length values) to the generation under
// a rule on both text paths and checks what must hold for any of them: a refusal draws nothing
// and has no entropy; otherwise every password meets the rule, read afresh from its record, its
// length is within the clamped range, and the entropy is a finite number of bits. Run from
// the fuzz preset's build: build/fuzz/tools/fuzz/rule-fuzzer -max_total_time=60
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "entropy.h"
#include "generate.h"
#include "invariant.h"
#include "mt19937.h"
#include "rule_counting.h"

namespace {

// Always asks for more, so only the count passed to generateForHost can end the run; that is what
// gives the check for exactly eight passwords its meaning. Calls that a rule should never cause
// are merely counted.
template <class Unit>
struct Stream final : zelmar::BasicPasswordStream<Unit> {
    std::vector<std::basic_string<Unit>> passwords;
    int otherCalls = 0;
    bool takesMore() const override { return true; }
    void notify(const zelmar::Outcome&) override { ++otherCalls; }
    void setLengthFieldText(zelmar::LengthField, std::basic_string_view<Unit>) override {
        ++otherCalls;
    }
    void showPassword(std::basic_string_view<Unit> password) override {
        passwords.emplace_back(password);
    }
};

// Sequences run only within lower case, upper case or digits. '9' and ':' have neighbouring codes
// but classes 3 and 0, so they form no sequence, and neither do two neighbouring symbols.
int sequenceClassOf(unsigned c) {
    if (c >= 'a' && c <= 'z') {
        return 1;
    }
    if (c >= 'A' && c <= 'Z') {
        return 2;
    }
    return c >= '0' && c <= '9' ? 3 : 0;
}

// Judges the password from the rule's record alone, without the counting code, so that a mistake
// there cannot hide itself here.
template <class Unit>
bool meets(const zelmar::SiteRule& rule, const std::basic_string<Unit>& password) {
    for (const Unit unit : password) {
        const auto c = static_cast<unsigned>(static_cast<std::make_unsigned_t<Unit>>(unit));
        // The range test comes first, so the set is only asked about codes below 128.
        if (c >= 128 || c == ' ' || !rule.characters.test(c)) {
            return false;
        }
    }
    // Each clause needs at least one character of its set in the password; one character may serve
    // several clauses.
    for (const zelmar::AsciiSet& clause : rule.clauses) {
        if (std::none_of(password.begin(), password.end(), [&](Unit u) {
                return clause.test(static_cast<std::make_unsigned_t<Unit>>(u));
            })) {
            return false;
        }
    }
    // Lengths of the runs ending at the current character. For "abcd" up goes 1, 2, 3, 4, so a
    // maxSequential of 3 fails at 'd'; for "aab" identical goes 1, 2, 1 while up goes 1, 1, 2.
    int identical = 0;
    int up = 0;
    int down = 0;
    for (std::size_t i = 0; i < password.size(); ++i) {
        const auto c = static_cast<unsigned>(password[i]);
        const auto before = i > 0 ? static_cast<unsigned>(password[i - 1]) : 0u;
        const bool same =
            i > 0 && sequenceClassOf(c) != 0 && sequenceClassOf(c) == sequenceClassOf(before);
        identical = i > 0 && c == before ? identical + 1 : 1;
        up = same && c == before + 1 ? up + 1 : 1;
        down = same && c + 1 == before ? down + 1 : 1;
        // A limit that is not set forbids nothing; a limit of 1 forbids even two such neighbours.
        if ((rule.maxConsecutive && identical > *rule.maxConsecutive) ||
            (rule.maxSequential && std::max(up, down) > *rule.maxSequential)) {
            return false;
        }
    }
    return true;
}

// Mostly characters near one another (so that sequences and clauses meet), any printable one
// otherwise.
zelmar::AsciiSet consumeSet(FuzzedDataProvider& data) {
    // Repeats merge, so the set ends with 1 to 12 characters and is never empty.
    zelmar::AsciiSet set;
    const auto size = data.ConsumeIntegralInRange<int>(1, 12);
    const auto centre = data.ConsumeIntegralInRange<unsigned>(0x21, 0x7E);
    for (int i = 0; i < size; ++i) {
        const unsigned c =
            data.ConsumeBool()
                ? std::clamp(centre + data.ConsumeIntegralInRange<unsigned>(0, 6), 0x21u, 0x7Eu)
                : data.ConsumeIntegralInRange<unsigned>(0x21, 0x7E);
        set.set(c);
    }
    return set;
}

// Asks refusalOf, entropyBits and generateForHost about the same request and requires that they
// agree, then checks each password on its own.
template <class Unit>
void fuzzRule(const zelmar::SiteRule& rule, std::array<std::int32_t, 2> lengths,
              std::uint32_t seed) {
    zelmar::BasicGenerationRequest<Unit> request = zelmar::defaultRequest<Unit>();
    request.rule = rule;
    request.lengthValues = lengths;
    const auto refusal = zelmar::refusalOf(request);
    const auto bits = zelmar::entropyBits(request);
    Stream<Unit> stream;
    zelmar::MT19937 random(seed);
    const auto ending = zelmar::generateForHost(request, 8, random, stream);
    // Both are empty when the rule can be met, so this one comparison covers success and refusal.
    require(ending == refusal, "the command ends as refusalOf says");
    require(stream.otherCalls == 0, "no notice and no length field under a rule");
    if (refusal) {
        require(zelmar::isRefusal(refusal->kind), "a refusal kind");
        require(!bits, "no entropy for a refused rule");
        require(stream.passwords.empty(), "a refused rule shows nothing");
        return;
    }
    // bits is tested first, since reading an empty optional is undefined.
    require(bits && std::isfinite(*bits) && *bits >= 0, "a finite entropy");
    require(stream.passwords.size() == 8, "every password shown");
    const auto [shortest, longest] = zelmar::ruleLengthRange(rule, lengths);
    for (const auto& password : stream.passwords) {
        const auto length = static_cast<std::int32_t>(password.size());
        require(length >= shortest && length <= longest, "the length within the clamped range");
        require(meets(rule, password), "every password meets the rule");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    zelmar::SiteRule rule;
    rule.minLength = data.ConsumeIntegralInRange<std::int32_t>(1, 99);
    // Drawn from minLength upwards, so the bounds are never reversed.
    rule.maxLength = data.ConsumeIntegralInRange<std::int32_t>(rule.minLength, 99);
    const auto sets = data.ConsumeIntegralInRange<int>(0, 3);
    for (int i = 0; i < sets; ++i) {
        rule.characters |= consumeSet(data);
    }
    const auto clauses = data.ConsumeIntegralInRange<int>(0, 8);
    for (int i = 0; i < clauses; ++i) {
        const zelmar::AsciiSet clause = consumeSet(data);
        rule.clauses.push_back(clause);
        // The clause's characters are also allowed ones, so a clause never asks for something the
        // rule forbids.
        rule.characters |= clause;
    }
    // Happens when neither sets nor clauses were drawn.
    if (rule.characters.none()) {
        rule.characters.set('a');
    }
    // Small limits can make a rule impossible: with only 'a' allowed, a minLength of 5 and a limit
    // of 1, no password exists.
    if (data.ConsumeBool()) {
        rule.maxConsecutive = data.ConsumeIntegralInRange<std::int32_t>(1, 99);
    }
    if (data.ConsumeBool()) {
        rule.maxSequential = data.ConsumeIntegralInRange<std::int32_t>(1, 99);
    }
    // Reaches past 1 and 99 on both sides and in either order, to exercise the clamping to the
    // rule's range.
    const std::array<std::int32_t, 2> lengths{data.ConsumeIntegralInRange<std::int32_t>(-5, 120),
                                              data.ConsumeIntegralInRange<std::int32_t>(-5, 120)};
    const auto seed = data.ConsumeIntegral<std::uint32_t>();
    if (data.ConsumeBool()) {
        fuzzRule<char16_t>(rule, lengths, seed);
    } else {
        fuzzRule<char>(rule, lengths, seed);
    }
    return 0;
}
