#include "run.h"

#include <optional>

#include "configuration.h"
#include "entropy.h"
#include "generate.h"
#include "interruption.h"
#include "options.h"
#include "outcome_failure.h"
#include "platform.h"
#include "profiles.h"
#include "strength_band.h"
#include "system_random.h"
#include "text_stream.h"
#include "user_language.h"
#include "utf8_text.h"

namespace zelmar::cli {
namespace {

// The file of -o: the engine writes it beside its target and moves it into place when complete.
class FileOutput : public BatchOutput {
public:
    explicit FileOutput(std::filesystem::path file) : BatchOutput(std::move(file)) {}
    void openOutputFile() override {}  // nothing to hand to a shell
};

// Standard output for the engine's passwords; its length fields do not exist here, and its one
// notice, the form's correction, is how zelmar's length follows the form.
class CommandLineHost : public PasswordStream {
public:
    explicit CommandLineHost(TextStream& out) : out_(out) {}

    void notify(const Outcome&) override {}
    void setLengthFieldText(LengthField, View) override {}
    void showPassword(View password) override { writeLine(out_, password); }
    bool takesMore() const override { return !out_.failed; }

private:
    TextStream& out_;
};

// Whom zelmar's texts are for: their language, and the character set they are converted to
// (empty: UTF-8).
struct Audience {
    Language language = Language::English;
    std::string charset;
};

// "zelmar: " and the message on standard error; a refusal adds where the options are listed.
void writeToError(const Audience& audience, const Failure& failure, bool withHelpHint) {
    TextStream err = openTextStream(StandardStream::Error, OutputEncoding::Utf8, audience.charset);
    writeText(err, "zelmar: " + failureText(audience.language, failure) + "\n");
    if (withHelpHint) {
        writeText(err, formatMessage(audience.language, Message::HelpHint) + "\n");
    }
    flushTextStream(err);
}

int report(const Audience& audience, const Failure& failure) {
    writeToError(audience, failure,
                 failure.exitStatus == kExitRefused && failure.message != Message::NoClassChosen);
    return failure.exitStatus;
}

void warn(const Audience& audience, const Failure& warning) {
    writeToError(audience, warning, false);
}

// A text for people on standard output: in the encoding that --encoding names, else in the
// user's character set.
int print(const std::string& text, const Options& options, const Audience& audience) {
    TextStream out = openTextStream(StandardStream::Output, options.encoding,
                                    options.encodingGiven ? std::string() : audience.charset);
    writeText(out, text);
    return flushTextStream(out) ? 0 : report(audience, failed(Message::StandardOutputFailed));
}

Message bandMessage(StrengthBand band) {
    switch (band) {
        case StrengthBand::Dangerous:
            return Message::BandDangerous;
        case StrengthBand::VeryWeak:
            return Message::BandVeryWeak;
        case StrengthBand::Weak:
            return Message::BandWeak;
        case StrengthBand::Strong:
            return Message::BandStrong;
        case StrengthBand::VeryStrong:
            break;
    }
    return Message::BandVeryStrong;
}

// "26.58 bits (very weak)": two decimals, with the C locale's point, and the window's band.
int printEntropy(const Configuration& configuration, const Options& options,
                 const Audience& audience) {
    const Language language = audience.language;
    const std::optional<double> bits = entropyBits(configuration.request);
    if (!bits) {
        return report(audience, failed(Message::EntropyUnavailable));
    }
    const std::string band(messageText(language, bandMessage(strengthBandOf(*bits))));
    return print(formatMessage(language, Message::EntropyLine, {bitsText(*bits), band}) + "\n",
                 options, audience);
}

int generatePasswords(const Configuration& configuration, const std::string& outputName,
                      const Audience& audience) {
    TextStream out = openTextStream(StandardStream::Output, configuration.encoding);
    FileOutput output(configuration.outputFile.value_or(std::filesystem::path()));
    CommandLineHost host(out);
    SystemRandom random;
    std::optional<Outcome> ending;
    if (configuration.outputFile) {
        removeTemporaryFilesOnInterruption();
        ending = generate(configuration.request, random, host, output);
    } else {
        // The same draws as one batch, each password passing through the host instead of the
        // file.
        ending = generateForHost(configuration.request, configuration.count, random, host);
    }
    OutcomeSources sources;
    sources.outputName = outputName;
    sources.language = audience.language;
    if (const auto failure = ending ? failureOf(*ending, sources) : std::nullopt) {
        dropTextStream(out);  // no line that waits is shown after a failure
        return report(audience, *failure);
    }
    if (!flushTextStream(out)) {
        return report(audience, failed(Message::StandardOutputFailed));
    }
    return 0;
}

}  // namespace

int runZelmar(const std::vector<std::string>& arguments) {
    const TextCharset charset = userCharset();
    const Audience audience{shownLanguage(userLanguage(), charset), charset.convertTo};
    const Language language = audience.language;
    Options options;
    if (auto failure = parseCommandLine(arguments, options)) {
        return report(audience, *failure);
    }
    if (options.help) {
        return print(helpText(language), options, audience);
    }
    if (options.version) {
        return print(formatMessage(language, Message::VersionLine, {ZELMAR_VERSION}) + "\n",
                     options, audience);
    }
    std::optional<ProfileFile> settings;
    if (options.settingsFile) {
        ProfileFileProblem problem = ProfileFileProblem::None;
        settings = readProfileFile(pathOfArgument(*options.settingsFile), &problem);
        if (problem == ProfileFileProblem::TooLarge) {
            return report(audience,
                          refusal(Message::SettingsTooLarge,
                                  {*options.settingsFile, std::to_string(kLargestProfileFile)}));
        }
        if (!settings) {
            return report(audience, refusal(Message::SettingsUnreadable, {*options.settingsFile}));
        }
    }
    if (options.listProfiles) {
        std::string names;
        for (const std::u16string& name : listProfiles(*settings)) {
            names += utf8FromUtf16(name) + "\n";
        }
        return print(names, options, audience);
    }
    Configuration configuration;
    if (auto failure = configure(options, settings ? &*settings : nullptr,
                                 options.settingsFile.value_or(""), configuration)) {
        return report(audience, *failure);
    }
    for (const Failure& warning : configuration.warnings) {
        warn(audience, warning);
    }
    if (configuration.entropy) {
        return printEntropy(configuration, options, audience);
    }
    return generatePasswords(configuration, options.outputFile.value_or(""), audience);
}

}  // namespace zelmar::cli
