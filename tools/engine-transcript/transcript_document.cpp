/*
 * Turns the input text into a checked TranscriptDocument, and its commands into engine requests.
 * readTranscriptDocument goes over the text twice: RepeatedMemberFinder follows the parser's
 * events to catch syntax errors and repeated members, and only then is the tree built and handed
 * to Checker, which fills the document. Checker's methods return false at a fault, having put its
 * place and kind into the shared error string, and their callers pass the false on at once.
 * requestFor comes later and lays a command over the engine's default request, with texts in the
 * units of the chosen path.
 */
#include "transcript_document.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "cp932.h"
#include "utf8_text.h"

namespace zelmar::transcript {

namespace {

using Json = nlohmann::json;

// A name from the document, quoted and escaped as JSON so that the error stays one line.
std::string quoted(const std::string& name) {
    // dump throws on text that is not UTF-8; the names come from the parser, which has checked
    // that already.
    return Json(name).dump();
}

// The parser's message may quote raw input bytes: keep it printable ASCII.
std::string printable(std::string_view message) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (char c : message) {
        // The byte has to be unsigned because it indexes kHex: 0xE9 becomes "\xe9", where a
        // negative char would point before the array.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(c);
        } else {
            out += "\\x";
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xF]);
        }
    }
    return out;
}

// Every check reports the first fault with the place in the document where it sits.
struct Checker {
    // The caller's string, written by fail alone, so it stays as it was when all checks pass.
    std::string& error;

    // The result is always false, so that a check can report and leave in one return statement.
    bool fail(const std::string& where, std::string_view what) {
        error = where + ": " + std::string(what);
        return false;
    }

    // Runs before the members are read, so that a misspelt name such as "batchcount" is refused
    // instead of quietly leaving the real member at its default.
    bool onlyMembers(const Json& object, const std::string& where,
                     std::initializer_list<std::string_view> known) {
        for (const auto& member : object.items()) {
            bool found = false;
            for (std::string_view k : known) {
                found = found || k == member.key();
            }
            if (!found) {
                return fail(where, "unknown member " + quoted(member.key()));
            }
        }
        return true;
    }

    bool readBool(const Json& value, const std::string& where, bool& out) {
        if (!value.is_boolean()) {
            return fail(where, "expected true or false");
        }
        out = value.get<bool>();
        return true;
    }

    // Integers only (no fractions or exponents), within [low, high].
    bool readInteger(const Json& value, const std::string& where, std::int64_t low,
                     std::int64_t high, std::int64_t& out) {
        // A wrong type and a value out of range are reported with this same text.
        const std::string range =
            "an integer from " + std::to_string(low) + " to " + std::to_string(high);
        // is_number_integer is true for unsigned values too, so this test comes first: read as
        // signed, 18446744073709551615 would turn into -1. Only high is compared, which is enough
        // because no caller passes a low above zero. An integer too large for 64 bits is stored as
        // a float and ends at the last return.
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(high)) {
                return fail(where, "expected " + range);
            }
            out = static_cast<std::int64_t>(v);
            return true;
        }
        if (value.is_number_integer()) {
            out = value.get<std::int64_t>();
            if (out < low || out > high) {
                return fail(where, "expected " + range);
            }
            return true;
        }
        return fail(where, "expected " + range);
    }

    // The value is read in 64 bits and narrowed only after the range check, so 4294967295 is taken
    // and -1 is refused instead of wrapping round.
    bool readUint32(const Json& value, const std::string& where, std::uint32_t& out) {
        std::int64_t v = 0;
        if (!readInteger(value, where, 0, std::numeric_limits<std::uint32_t>::max(), v)) {
            return false;
        }
        out = static_cast<std::uint32_t>(v);
        return true;
    }

    // No field of the program can hold a zero character, and the password ends at one.
    bool readText(const Json& value, const std::string& where, std::u16string& out) {
        if (!value.is_string()) {
            return fail(where, "expected a string");
        }
        const auto& text = value.get_ref<const std::string&>();
        // JSON can carry a zero as an escape, and a std::string holds it like any other character,
        // so it has to be looked for.
        if (text.find('\0') != std::string::npos) {
            return fail(where, "a text cannot hold U+0000");
        }
        std::optional<std::u16string> units = utf16FromUtf8(text);
        if (!units) {
            return fail(where, "a text must be UTF-8");
        }
        out = std::move(*units);
        return true;
    }

    bool readClassKey(const Json& value, const std::string& where, std::size_t& order) {
        if (!value.is_string()) {
            return fail(where, "expected a class key");
        }
        return classOfKey(value.get_ref<const std::string&>(), where, order);
    }

    bool classOfKey(const std::string& key, const std::string& where, std::size_t& order) {
        order = classIndexOfKey(key);
        // kClassCount is the answer for an unknown key. It is one past the end of the arrays
        // indexed by order, so it must be stopped here.
        if (order == kClassCount) {
            return fail(where, "unknown class key " + quoted(key));
        }
        return true;
    }

    bool readChecked(const Json& value, const std::string& where, TranscriptCommand& command) {
        if (!value.is_array()) {
            return fail(where, "expected an array of class keys");
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            std::size_t order = 0;
            if (!readClassKey(value[i], where + "[" + std::to_string(i) + "]", order)) {
                return false;
            }
            // The order of the keys has no effect, and a key listed twice just sets its flag
            // again.
            command.checked[order] = true;
        }
        return true;
    }

    bool readClassCharacters(const Json& value, const std::string& where,
                             TranscriptCommand& command) {
        if (!value.is_object()) {
            return fail(where, "expected an object of class key to text");
        }
        for (const auto& [key, text] : value.items()) {
            // The key enters the place before it has been checked and may hold any character,
            // hence printable.
            const std::string place = where + "." + printable(key);
            std::size_t order = 0;
            if (!classOfKey(key, place, order)) {
                return false;
            }
            // command.classCharacters has kFixedClassCount entries, so a class outside the fixed
            // ones must not reach the indexing below.
            if (!isFixedClass(order)) {
                return fail(place, "Free takes its characters from \"freeText\"");
            }
            std::u16string characters;
            if (!readText(text, place, characters)) {
                return false;
            }
            // Even an empty text sets the optional: "" means a class without characters, not the
            // default ones.
            command.classCharacters[order] = std::move(characters);
        }
        return true;
    }

    bool readFrequencies(const Json& value, const std::string& where, TranscriptCommand& command) {
        if (!value.is_object()) {
            return fail(where, "expected an object of class key to frequency");
        }
        for (const auto& [key, frequency] : value.items()) {
            const std::string place = where + "." + printable(key);
            std::size_t order = 0;
            // The key is resolved first because its index picks the slot to fill. Classes that are
            // not named keep their default frequencies.
            if (!classOfKey(key, place, order) ||
                !readUint32(frequency, place, command.frequencies[order])) {
                return false;
            }
        }
        return true;
    }

    bool readLengthTexts(const Json& value, const std::string& where, TranscriptCommand& command) {
        // Both texts are required; one length cannot be given while the other keeps its default.
        if (!value.is_array() || value.size() != 2) {
            return fail(where, "expected an array of two strings");
        }
        return readText(value[0], where + "[0]", command.lengthTexts[0]) &&
               readText(value[1], where + "[1]", command.lengthTexts[1]);
    }

    bool readMethod(const Json& value, const std::string& where, Method& method) {
        // Comparing a Json value with a string is false for other types, so a number or null ends
        // in the error as well.
        if (value == "random") {
            method = Method::Random;
        } else if (value == "rearrange") {
            method = Method::Rearrange;
        } else {
            return fail(where, "expected \"random\" or \"rearrange\"");
        }
        return true;
    }

    // Members are read in the order of the calls below, not in the document's, so with several
    // faults it is this order that decides which one is reported.
    bool readCommand(const Json& value, const std::string& where, TranscriptCommand& command) {
        if (!value.is_object()) {
            return fail(where, "expected an object");
        }
        if (!onlyMembers(
                value, where,
                {"checked", "classCharacters", "freeText", "lengthTexts", "method", "formEnabled",
                 "formPattern", "batchEnabled", "batchCount", "frequencies", "everyClass"})) {
            return false;
        }
        bool ok = true;
        // Skips an absent member, which leaves the command's default in place, and does nothing
        // once a read has failed, so that a later fault cannot overwrite the first one's text. The
        // contains test is also needed because operator[] on a const Json requires the member to
        // exist.
        const auto member = [&](const char* name, auto read) {
            if (ok && value.contains(name)) {
                ok = read(value[name], where + "." + name);
            }
        };
        member("checked",
               [&](const Json& v, const std::string& w) { return readChecked(v, w, command); });
        member("classCharacters", [&](const Json& v, const std::string& w) {
            return readClassCharacters(v, w, command);
        });
        member("freeText", [&](const Json& v, const std::string& w) {
            return readText(v, w, command.freeText);
        });
        member("lengthTexts",
               [&](const Json& v, const std::string& w) { return readLengthTexts(v, w, command); });
        member("method", [&](const Json& v, const std::string& w) {
            return readMethod(v, w, command.method);
        });
        member("formEnabled", [&](const Json& v, const std::string& w) {
            return readBool(v, w, command.formEnabled);
        });
        member("formPattern", [&](const Json& v, const std::string& w) {
            return readText(v, w, command.formPattern);
        });
        member("batchEnabled", [&](const Json& v, const std::string& w) {
            return readBool(v, w, command.batchEnabled);
        });
        member("batchCount", [&](const Json& v, const std::string& w) {
            std::int64_t count = 0;
            // All 32-bit values are let through, zero and negative counts included, and go into
            // the request as stated.
            if (!readInteger(v, w, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max(), count)) {
                return false;
            }
            command.batchCount = static_cast<std::int32_t>(count);
            return true;
        });
        member("frequencies",
               [&](const Json& v, const std::string& w) { return readFrequencies(v, w, command); });
        member("everyClass", [&](const Json& v, const std::string& w) {
            return readBool(v, w, command.everyClass);
        });
        return ok;
    }

    // seed and commands must be present, while a document without path stays on the wide path. An
    // empty commands array is accepted and gives a document with nothing to run.
    bool readDocument(const Json& value, TranscriptDocument& document) {
        if (!value.is_object()) {
            return fail("document", "expected an object");
        }
        if (!onlyMembers(value, "document", {"seed", "path", "commands"})) {
            return false;
        }
        if (!value.contains("seed")) {
            return fail("document", "missing member \"seed\"");
        }
        if (!readUint32(value["seed"], "seed", document.seed)) {
            return false;
        }
        if (value.contains("path")) {
            const Json& name = value["path"];
            if (name == "wide") {
                document.path = TextPath::Wide;
            } else if (name == "byte") {
                document.path = TextPath::Byte;
            } else {
                return fail("path", "expected \"wide\" or \"byte\"");
            }
        }
        if (!value.contains("commands")) {
            return fail("document", "missing member \"commands\"");
        }
        const Json& commands = value["commands"];
        if (!commands.is_array()) {
            return fail("commands", "expected an array of requests");
        }
        // Sizing the vector first gives each command its defaults, and readCommand then fills it
        // in place.
        document.commands.resize(commands.size());
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (!readCommand(commands[i], "commands[" + std::to_string(i) + "]",
                             document.commands[i])) {
                return false;
            }
        }
        return true;
    }
};

// The parser keeps the last of repeated members without a word; this reads the document once as
// it is parsed and keeps the first repetition, with its place named as the checks name places,
// or the syntax error, which comes first wherever it stands. One pass with a set of names per
// open object: linear in the document (a parser callback scans every closed object's parent).
class RepeatedMemberFinder : public Json::json_sax_t {
public:
    // Scalars of all types are treated alike: they matter only as elements to count in an
    // enclosing array.
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    // The parser reports a name before its value, so lastName is already set when a container
    // opens as that value.
    bool key(string_t& name) override { return member(name); }

    bool parse_error(std::size_t, const std::string&, const Json::exception& e) override {
        // Assigned without a look at error_, so a syntax error replaces a repetition noted
        // earlier; returning false then stops the parse.
        error_ = "not a JSON document: " + printable(e.what());
        return false;
    }

    // The syntax error, else "where: repeated member ..." for the first repetition, or empty.
    const std::string& error() const { return error_; }

private:
    // Only the step from its parent: deep nesting must not copy the whole place at every level.
    struct Container {
        bool isArray = false;
        std::string step;             // "[i]", ".name", or the root's member name alone
        std::set<std::string> names;  // members read so far
        // Becomes the step of a container that opens as this member's value.
        std::string lastName;
        std::size_t elements = 0;  // elements read so far
    };

    bool value() {
        // A scalar that is the whole document has no container around it, and inside an object
        // there is nothing to count.
        if (!containers_.empty() && containers_.back().isArray) {
            ++containers_.back().elements;
        }
        return true;
    }

    bool open(bool isArray) {
        std::string step;
        if (!containers_.empty()) {
            Container& parent = containers_.back();
            if (parent.isArray) {
                // The count before the increment is the new container's index: after two elements
                // the third gets "[2]".
                step.append(1, '[').append(std::to_string(parent.elements++)).append(1, ']');
            } else {
                // A member of the root gets no dot, so the joined steps read
                // "commands[0].frequencies", just as Checker writes its places.
                if (containers_.size() > 1) {
                    step.append(1, '.');
                }
                step.append(printable(parent.lastName));
            }
        }
        // push_back may move the containers, so the parent reference above must not be used after
        // this.
        containers_.push_back({isArray, std::move(step), {}, {}, 0});
        return true;
    }

    bool close() {
        containers_.pop_back();
        return true;
    }

    std::string place() const {
        // With only the root open there is no step to name. Otherwise the root's own step, which
        // is empty, is skipped and the others are joined from the outside in.
        if (containers_.size() == 1) {
            return "document";
        }
        std::string joined;
        for (std::size_t i = 1; i < containers_.size(); ++i) {
            joined += containers_[i].step;
        }
        return joined;
    }

    bool member(const std::string& name) {
        Container& object = containers_.back();
        // The insert stands first in the condition, so the name is recorded even when an error is
        // already noted, while only the first repetition is kept. The parse goes on afterwards,
        // because a syntax error further on has to take precedence.
        if (!object.names.insert(name).second && error_.empty()) {
            error_ = place() + ": repeated member " + quoted(name);
        }
        object.lastName = name;
        return true;
    }

    // The open containers as a stack, from the root to the innermost; the parser's start and end
    // events keep it balanced.
    std::vector<Container> containers_;
    std::string error_;
};

template <class Unit>
std::basic_string<Unit> unitsFor(std::u16string_view text) {
    // The branches return different string types, so the choice must be made at compile time: with
    // a plain if, neither instantiation would compile.
    if constexpr (std::is_same_v<Unit, char16_t>) {
        return std::u16string(text);
    } else {
        return toCp932(text);
    }
}

}  // namespace

std::optional<TranscriptDocument> readTranscriptDocument(std::string_view json,
                                                         std::string& error) {
    RepeatedMemberFinder finder;
    // The returned flag is not needed, since a syntax error leaves its text in the finder.
    Json::sax_parse(json, &finder);
    if (!finder.error().empty()) {
        error = finder.error();
        return std::nullopt;
    }
    // Well formed, as the pass above found: the parse cannot fail, and no callback slows it.
    const Json value = Json::parse(json);
    TranscriptDocument document;
    // Faults go straight into the caller's string, and a document filled only in part is dropped
    // with the nullopt.
    Checker checker{error};
    if (!checker.readDocument(value, document)) {
        return std::nullopt;
    }
    return document;
}

template <class Unit>
BasicGenerationRequest<Unit> requestFor(const TranscriptCommand& command) {
    // The defaults remain for the fixed classes whose characters the command leaves unset.
    BasicGenerationRequest<Unit> request = defaultRequest<Unit>();
    request.checkedClasses = command.checked;
    for (std::size_t i = 0; i < kFixedClassCount; ++i) {
        if (command.classCharacters[i]) {
            request.classCharacters[i] = unitsFor<Unit>(*command.classCharacters[i]);
        }
    }
    request.freeText = unitsFor<Unit>(command.freeText);
    // The length fields are read as the main window reads them.
    request.lengthValues = {lengthFieldValue(command.lengthTexts[0]),
                            lengthFieldValue(command.lengthTexts[1])};
    request.method = command.method;
    request.formEnabled = command.formEnabled;
    request.formPattern = unitsFor<Unit>(command.formPattern);
    request.batchEnabled = command.batchEnabled;
    request.batchCount = command.batchCount;
    request.classFrequencies = command.frequencies;
    request.everyClass = command.everyClass;
    return request;
}

// The definition is in this file alone, so both paths are instantiated here for main to link.
template BasicGenerationRequest<char16_t> requestFor<char16_t>(const TranscriptCommand&);
template BasicGenerationRequest<char> requestFor<char>(const TranscriptCommand&);

}  // namespace zelmar::transcript
