// Code page 932 through glibc's iconv ("CP932"), independent of the process locale.
#include <iconv.h>

#include "cp932.h"
#include "utf16_text.h"

namespace zelmar {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// One iconv descriptor for one direction, closed with its owner.
struct Converter {
    // Equals kNoConverter when iconv_open failed; the code that creates a Converter must test for
    // that before passing it to convert.
    iconv_t handle;
    Converter(const char* to, const char* from) : handle(iconv_open(to, from)) {}
    ~Converter() {
        if (handle != kNoConverter) {
            iconv_close(handle);
        }
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
};

// Converts all of input; false on any invalid or incomplete sequence.
bool convert(const Converter& converter, std::string_view input, std::string& output) {
    // Room for the worst case in both directions: a single byte can become one UTF-16 unit of two
    // bytes, so 3 bytes of input get 10 bytes of output. The extra 4 keep the buffer non-empty for
    // empty input.
    output.assign(input.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    // With null buffers iconv only returns the descriptor to its initial state. The table fill
    // reuses its two descriptors for every unit, so a sequence that failed before must leave
    // nothing behind for the next one.
    iconv(converter.handle, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter.handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0) {
        return false;
    }
    // outLeft counts the bytes iconv did not write; cutting them off leaves just the converted
    // text.
    output.resize(output.size() - outLeft);
    return true;
}

// Writes the low byte first whatever the byte order of the machine, to match the "UTF-16LE" name
// given to iconv: U+30FB becomes FB 30.
std::string utf16le(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// The casts to unsigned char keep bytes from 0x80 up from being sign-extended into the other half
// of the unit. A last odd byte would be dropped.
std::u16string fromUtf16le(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return text;
}

}  // namespace

namespace detail {

void fillCp932Table(Cp932Table& table) {
    const Converter encoder("CP932", "UTF-16LE");
    const Converter decoder("UTF-16LE", "CP932");
    // Without both directions no round trip can be checked, so the table stays all size 0 and each
    // unit then converts to '?'.
    if (encoder.handle == kNoConverter || decoder.handle == kNoConverter) {
        return;
    }
    std::string bytes;
    std::string back;
    // The counter is wider than a unit on purpose: a 16-bit one would wrap from 0xFFFF to 0 and
    // the loop would never end.
    for (std::uint32_t u = 0; u <= 0xFFFF; ++u) {
        const auto unit = static_cast<char16_t>(u);
        // A surrogate alone has no form: the converter is not asked about one.
        if (isSurrogate(unit)) {
            continue;
        }
        const char16_t single[1] = {unit};
        // A Cp932Code has room for two bytes, so an empty or longer result counts as no form.
        if (!convert(encoder, utf16le(std::u16string_view(single, 1)), bytes) || bytes.empty() ||
            bytes.size() > 2) {
            continue;
        }
        // iconv maps some units one way only (U+00A5 to 0x5C): those have no form of their own.
        if (!convert(decoder, bytes, back) || back.size() != 2 || fromUtf16le(back)[0] != unit) {
            continue;
        }
        Cp932Code& code = table[u];
        code.size = static_cast<std::uint8_t>(bytes.size());
        code.bytes[0] = bytes[0];
        code.bytes[1] = bytes.size() == 2 ? bytes[1] : '\0';
    }
}

}  // namespace detail

std::optional<std::u16string> fromCp932(std::string_view bytes) {
    const Converter decoder("UTF-16LE", "CP932");
    std::string units;
    if (decoder.handle == kNoConverter || !convert(decoder, bytes, units)) {
        return std::nullopt;
    }
    return fromUtf16le(units);
}

std::u16string decodeCp932(std::string_view bytes) {
    // One converter for the whole text, invalid bytes and all: it goes on past each character
    // that does not decode, so the time stays linear in the text.
    const Converter decoder("UTF-16LE", "CP932");
    std::string units(bytes.size() * 2, '\0');  // each byte gives at most one unit
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::size_t written = 0;
    if (decoder.handle != kNoConverter) {
        iconv(decoder.handle, nullptr, nullptr, nullptr, nullptr);
    }
    while (inLeft > 0) {
        char* out = units.data() + written;
        std::size_t outLeft = units.size() - written;
        const bool done =
            decoder.handle != kNoConverter &&
            iconv(decoder.handle, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
        written = units.size() - outLeft;
        if (done) {
            break;
        }
        // The character at in, one byte or a lead byte and the next, does not decode.
        const std::size_t size = isCp932LeadByte(*in) && inLeft > 1 ? 2 : 1;
        units[written++] = '\xFB';
        units[written++] = '\x30';
        in += size;
        inLeft -= size;
    }
    units.resize(written);
    return fromUtf16le(units);
}

}  // namespace zelmar
