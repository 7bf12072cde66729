// Feeds random requests on both text paths to generate and checks what must hold for any
// request: one outcome per command, lengths within their bounds, and only characters of the
// checked classes (or the pattern's fixed ones) in a password, with the every-class switch one of
// each, or a refusal that draws nothing; the rearrange method permutes its pool exactly, with one
// draw per character.
#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "every_class.h"
#include "generate.h"
#include "generation.h"
#include "invariant.h"
#include "mt19937.h"
#include "password_buffer.h"

namespace {

using zelmar::kClassCount;
using zelmar::kFixedClassCount;
using zelmar::kFreeClass;

// Stands in for both the window and the batch output, and is passed to generate twice for that
// reason. It never answers or refuses anything; it records the calls in order, so that
// fuzzOneCommand can judge the whole command after it has returned.
template <class Unit>
struct Recorder final : zelmar::BasicGenerationHost<Unit>, zelmar::BatchOutput {
    using View = typename zelmar::BasicGenerationHost<Unit>::View;
    std::vector<zelmar::OutcomeKind> notices;
    std::vector<std::basic_string<Unit>> lengthTexts;
    std::vector<std::basic_string<Unit>> passwords;
    // One for a batch and zero for any other command, as fuzzOneCommand checks.
    int handOvers = 0;

    void notify(const zelmar::Outcome& notice) override { notices.push_back(notice.kind); }
    void setLengthFieldText(zelmar::LengthField, View text) override {
        // The view is copied into a string of the recorder's own, since it is read only after
        // generate has returned.
        lengthTexts.emplace_back(text);
    }
    void showPassword(View password) override { passwords.emplace_back(password); }
    void openOutputFile() override { ++handOvers; }
};

// Mostly a small alphabet (so that repeats, asterisks and ASCII occur), sometimes any unit but
// zero and the line breaks, which no field of the program can hold.
template <class Unit>
std::basic_string<Unit> consumeText(FuzzedDataProvider& data, std::size_t longest) {
    // On the byte path the cast keeps only the low byte of these units: あ (U+3042) becomes 0x42,
    // 'B', while ＊ (U+FF0A) becomes a line feed and \xDE00 a zero, both of which the test below
    // turns into an asterisk.
    static constexpr char16_t kAlphabet[] = u"a1*Zｱあ＊\xD83D\xDE00";
    const std::size_t length = data.ConsumeIntegralInRange<std::size_t>(0, longest);
    std::basic_string<Unit> text;
    // Stops when the input runs out, so a text may be shorter than length; otherwise the exhausted
    // provider would pad it with zeros, that is with asterisks.
    for (std::size_t i = 0; i < length && data.remaining_bytes() > 0; ++i) {
        Unit unit{};
        if (data.ConsumeBool()) {
            // The array has nine units and a terminating zero, so its size is 10 and the last
            // index to pick is 8; the terminator is never chosen.
            const auto pick = data.ConsumeIntegralInRange<std::size_t>(0, std::size(kAlphabet) - 2);
            unit = static_cast<Unit>(kAlphabet[pick]);
        } else {
            unit = data.ConsumeIntegral<Unit>();
        }
        // A unit that no field can hold is replaced and not dropped, so the text keeps the length
        // drawn for it.
        const bool held = unit != Unit{} && unit != Unit{'\r'} && unit != Unit{'\n'};
        text.push_back(held ? unit : Unit{'*'});
    }
    return text;
}

// Starts from the default request and overwrites it member by member. The order of the Consume
// calls is the input format: moving or adding one makes saved inputs decode to other requests.
template <class Unit>
zelmar::BasicGenerationRequest<Unit> consumeRequest(FuzzedDataProvider& data) {
    // Mostly as long as loading leaves them (99 UTF-16 units, or 49 bytes), but the engine must
    // take any length: now and then beyond the password buffer.
    constexpr std::size_t kLoaded = sizeof(Unit) == 1 ? 49 : 99;
    // One value in eight selects the oversized limit. It is drawn once, so it holds for the class
    // characters and the pattern alike.
    const std::size_t longest =
        data.ConsumeIntegralInRange<int>(0, 7) == 0 ? zelmar::kPasswordBufferSize + 100 : kLoaded;
    auto request = zelmar::defaultRequest<Unit>();
    for (bool& checked : request.checkedClasses) {
        checked = data.ConsumeBool();
    }
    // A class that is skipped here keeps its default characters.
    for (auto& characters : request.classCharacters) {
        if (data.ConsumeBool()) {
            characters = consumeText<Unit>(data, longest);
        }
    }
    // The limit of 55 lies just above the 50 units that a checked free class may have, so both the
    // accepted and the refused side are reached.
    request.freeText = consumeText<Unit>(data, 55);
    // Half the values lie around the bounds of 1 and 99, where the clamp matters; the others may
    // be any 32-bit number, negative ones included.
    for (auto& value : request.lengthValues) {
        value = data.ConsumeBool() ? data.ConsumeIntegralInRange<std::int32_t>(-2, 102)
                                   : data.ConsumeIntegral<std::int32_t>();
    }
    request.method = data.ConsumeBool() ? zelmar::Method::Rearrange : zelmar::Method::Random;
    request.formEnabled = data.ConsumeBool();
    request.formPattern = consumeText<Unit>(data, longest);
    request.batchEnabled = data.ConsumeIntegralInRange<int>(0, 7) == 0;
    // Counts of zero and below are wanted too: they must give an output file without lines.
    request.batchCount = data.ConsumeIntegralInRange<std::int32_t>(-3, 6);
    for (auto& frequency : request.classFrequencies) {
        frequency = data.ConsumeBool() ? data.ConsumeIntegralInRange<std::uint32_t>(0, 6)
                                       : data.ConsumeIntegral<std::uint32_t>();
    }
    request.everyClass = data.ConsumeBool();
    return request;
}

// A class can be checked and still contribute nothing, when the path of Unit does not offer it.
// The checks below must ask here and not read checkedClasses alone.
template <class Unit>
bool takesPart(const zelmar::BasicGenerationRequest<Unit>& request, std::size_t order) {
    return zelmar::isOfferedOnPath<Unit>(zelmar::kCharacterClasses[order]) &&
           request.checkedClasses[order];
}

// The view points into the request's own strings, so it must not outlive the request.
template <class Unit>
std::basic_string_view<Unit> charactersOf(const zelmar::BasicGenerationRequest<Unit>& request,
                                          std::size_t order) {
    return order == kFreeClass ? request.freeText : request.classCharacters[order];
}

// Joins the characters of the classes taking part, in class order and with repeats kept: "aa" and
// "ab" give "aaab". Dropping repeats would break the permutation check, which compares counts.
template <class Unit>
std::basic_string<Unit> expectedPool(const zelmar::BasicGenerationRequest<Unit>& request) {
    std::basic_string<Unit> pool;
    for (std::size_t order = 0; order < kClassCount; ++order) {
        if (takesPart(request, order)) {
            pool.append(charactersOf(request, order));
        }
    }
    return pool;
}

// The upper length bound after the form correction and the clamp, or the pattern's fixed places
// beyond it, which the overlay writes up to the password buffer's last unit.
template <class Unit>
std::size_t longestLength(const zelmar::BasicGenerationRequest<Unit>& request) {
    std::int64_t a = request.lengthValues[0];
    std::int64_t b = request.lengthValues[1];
    if (request.formEnabled) {
        a = b = static_cast<std::int64_t>(request.formPattern.size());
    }
    // The two values may come in either order, so the larger one is the bound. An empty pattern
    // gives 0, which the clamp raises to 1; a pattern of 120 gives 99, and the return below then
    // allows for its places past 99.
    const auto bound = static_cast<std::size_t>(std::clamp<std::int64_t>(std::max(a, b), 1, 99));
    if (!request.formEnabled) {
        return bound;
    }
    return std::max(bound, std::min(request.formPattern.size(), zelmar::kPasswordBufferSize - 1));
}

// Checks each unit by its place: a fixed pattern character must be kept as it is, while a place
// with an asterisk, or one past the pattern's end, must hold a character of a class taking part.
template <class Unit>
void checkRandomPassword(const zelmar::BasicGenerationRequest<Unit>& request,
                         std::basic_string_view<Unit> password) {
    require(password.size() <= longestLength(request), "random password too long");
    for (std::size_t i = 0; i < password.size(); ++i) {
        const Unit unit = password[i];
        require(unit != Unit{}, "zero unit in a password");
        // Tested before the classes, because a fixed character need not belong to any checked
        // class.
        if (request.formEnabled && i < request.formPattern.size() &&
            request.formPattern[i] != Unit{'*'}) {
            require(unit == request.formPattern[i], "fixed pattern character not kept");
            continue;
        }
        bool fromClass = false;
        for (std::size_t order = 0; order < kClassCount && !fromClass; ++order) {
            fromClass = takesPart(request, order) && charactersOf(request, order).find(unit) !=
                                                         std::basic_string_view<Unit>::npos;
        }
        require(fromClass, "character of no checked class");
    }
    if (request.everyClass) {
        for (std::size_t order = 0; order < kClassCount; ++order) {
            const auto characters = charactersOf(request, order);
            // A class without characters cannot appear, so it is excused. The search covers the
            // whole password, so a fixed pattern character counts for its class as well.
            require(!takesPart(request, order) || characters.empty() ||
                        password.find_first_of(characters) != std::basic_string_view<Unit>::npos,
                    "an every-class password lacks a class");
        }
    }
}

// Takes the password by value because it sorts it. Two sorted texts are equal exactly when each
// character occurs equally often in both.
template <class Unit>
void checkRearranged(const zelmar::BasicGenerationRequest<Unit>& request,
                     std::basic_string<Unit> password, const zelmar::MT19937& before,
                     const zelmar::MT19937& after) {
    std::basic_string<Unit> pool = expectedPool(request);
    // The count of draws is checked by replaying: a copy of the earlier state is advanced once per
    // pool character, and its next output must then equal that of the generator that generate
    // used.
    zelmar::MT19937 advanced = before;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        advanced.draw();
    }
    zelmar::MT19937 next = after;
    require(advanced.draw() == next.draw(), "rearrange took other than one draw per character");
    std::sort(pool.begin(), pool.end());
    std::sort(password.begin(), password.end());
    require(pool == password, "rearranged password is not a permutation of the pool");
}

// Counts CR LF pairs, so an empty line counts too: "ab\r\n\r\n" holds two. A file that cannot be
// opened reads as empty and gives 0.
std::size_t outputFileLines() {
    std::ifstream in(zelmar::kOutputFileName, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    require(bytes.empty() || bytes.ends_with("\r\n"), "output file does not end with CR LF");
    std::size_t lines = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
         at = bytes.find("\r\n", at + 2)) {
        ++lines;
    }
    return lines;
}

// Runs one command and checks it in order of precedence: a refused free text first, then a refused
// every-class command, then a batch, then a single password. Each of the first three returns, so
// the later checks may assume that the earlier cases did not apply.
template <class Unit>
void fuzzOneCommand(FuzzedDataProvider& data) {
    const auto request = consumeRequest<Unit>(data);
    zelmar::MT19937 random(data.ConsumeIntegral<std::uint32_t>());
    const zelmar::MT19937 before = random;
    Recorder<Unit> host;
    // A file left by an earlier input could otherwise pass the line count. The error is ignored,
    // as there may be nothing to remove.
    if (request.batchEnabled) {
        std::error_code error;
        std::filesystem::remove(zelmar::kOutputFileName, error);
    }
    const std::optional<zelmar::Outcome> ending = zelmar::generate(request, random, host, host);
    const auto endedBy = [&](zelmar::OutcomeKind kind) { return ending && ending->kind == kind; };

    require(host.lengthTexts.size() <= 4, "more than four length field writes");
    for (const auto& text : host.lengthTexts) {
        require(!text.empty() && std::all_of(text.begin(), text.end(),
                                             [](Unit u) { return u >= '0' && u <= '9'; }),
                "length field text is not a decimal number");
    }
    // A long text in a class that takes no part is no ground for refusal, hence takesPart. That
    // nothing was drawn shows in the next output being the same as from the state before the
    // command.
    if (takesPart(request, kFreeClass) && request.freeText.size() > 50) {
        zelmar::MT19937 untouched = before;
        require(endedBy(zelmar::OutcomeKind::FreeTextTooLong) && host.notices.empty() &&
                    host.passwords.empty() && host.handOvers == 0 && host.lengthTexts.empty() &&
                    untouched.draw() == random.draw(),
                "a refused free text must stop the command before anything else");
        return;
    }
    // Only the random method is held to this; a rearrange command with the switch set goes on to
    // the checks below.
    if (request.everyClass && request.method == zelmar::Method::Random &&
        zelmar::everyClassShortfall(request) != zelmar::EveryClassShortfall::None) {
        zelmar::MT19937 untouched = before;
        require(ending && host.passwords.empty() && host.handOvers == 0 &&
                    untouched.draw() == random.draw(),
                "a refused every-class command draws nothing and makes nothing");
        require(
            endedBy(zelmar::everyClassShortfall(request) == zelmar::EveryClassShortfall::TooShort
                        ? zelmar::OutcomeKind::EveryClassTooShort
                        : zelmar::OutcomeKind::EveryClassUnreachable),
            "a refused every-class command says why");
        return;
    }
    if (request.batchEnabled) {
        require(
            !ending && host.passwords.empty() && host.handOvers == 1 && host.notices.size() <= 1,
            "a batch hands the file over once and shows no password");
        // A count of -3 expects 0 lines, a count of 4 expects 4.
        const std::size_t expected = request.batchCount > 0 ? request.batchCount : 0;
        require(outputFileLines() == expected, "batch file does not hold one line per pass");
        return;
    }
    require(!ending && host.passwords.size() == 1 && host.handOvers == 0,
            "one password per command");
    if (request.method == zelmar::Method::Rearrange) {
        require(host.notices.empty() && host.lengthTexts.empty(),
                "rearrange method looks at neither form nor lengths");
        checkRearranged(request, host.passwords.front(), before, random);
    } else {
        require(host.notices.size() <= 1, "at most the form correction is noticed");
        checkRandomPassword<Unit>(request, host.passwords.front());
    }
}

// Batches write Zelmarquintos.txt in the current directory: each fuzzing process works in a
// directory of its own, entered at its first input so that a -jobs parent (which runs none) keeps
// its logs where it was started.
bool enterScratchDirectory() {
    // Static because std::atexit takes a plain function, so the lambda below can capture nothing.
    static std::filesystem::path scratch;
    std::error_code error;
    scratch =
        std::filesystem::temp_directory_path(error) / ("zelmar-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch, error);
    if (!error) {
        std::filesystem::current_path(scratch, error);
    }
    require(!error, "cannot work in a scratch directory");
    // std::abort runs no such handlers, so a broken invariant leaves the directory in place.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    });
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // A function-local static is initialised once, so the directory is entered at the first input
    // and not again.
    [[maybe_unused]] static const bool entered = enterScratchDirectory();
    FuzzedDataProvider data(bytes, size);
    if (data.ConsumeBool()) {
        fuzzOneCommand<char16_t>(data);
    } else {
        fuzzOneCommand<char>(data);
    }
    return 0;
}
