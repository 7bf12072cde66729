#include "run.h"

#include <cstdio>
#include <optional>

#include "configuration.h"
#include "engine_messages.h"
#include "entropy.h"
#include "generate.h"
#include "interruption.h"
#include "options.h"
#include "platform.h"
#include "system_error.h"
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
    void outputFileNotWritten(const WriteFailure& why) override { failure = why; }

    WriteFailure failure;
};

std::string reasonText(Language language, const WriteFailure& failure) {
    switch (failure.fault) {
        case WriteFault::Directory:
            return std::string(messageText(language, Message::TargetIsDirectory));
        case WriteFault::SymbolicLink:
            return std::string(messageText(language, Message::TargetIsSymbolicLink));
        case WriteFault::Device:
            return std::string(messageText(language, Message::TargetIsDevice));
        case WriteFault::Fifo:
            return std::string(messageText(language, Message::TargetIsFifo));
        case WriteFault::NotRegular:
            return std::string(messageText(language, Message::TargetNotRegular));
        case WriteFault::ReadOnly:
            return std::string(messageText(language, Message::TargetReadOnly));
        case WriteFault::None:
        case WriteFault::System:
            break;
    }
    return systemErrorText(failure.systemError);
}

// The engine's warnings become zelmar's failures; its length fields do not exist here.
class CommandLineHost : public PasswordStream {
public:
    CommandLineHost(TextStream& out, const FileOutput& output, std::string outputName,
                    Language language)
        : out_(out), output_(output), outputName_(std::move(outputName)), language_(language) {}

    void showWarning(View text, View) override {
        using Texts = EngineMessages<char16_t>;
        if (text == Texts::kOutputNotWritten) {
            failure = failed(Message::OutputNotWritten,
                             {outputName_, reasonText(language_, output_.failure)});
        } else if (text == Texts::kRandomUnavailable) {
            failure = failed(Message::RandomFailed);
        } else {
            // The configuration refuses what the engine would warn about; this is a fault.
            failure = failed(Message::EngineWarning, {utf8FromUtf16(text)});
        }
    }
    void setLengthFieldText(LengthField, View) override {}
    void showPassword(View password) override { writeLine(out_, password); }
    bool takesMore() const override { return !failure && !out_.failed; }

    std::optional<Failure> failure;

private:
    TextStream& out_;
    const FileOutput& output_;
    std::string outputName_;
    Language language_;
};

int report(Language language, const Failure& failure) {
    TextStream err = openTextStream(StandardStream::Error, OutputEncoding::Utf8);
    writeText(err, "zelmar: " + formatMessage(language, failure.message, failure.arguments) + "\n");
    if (failure.exitStatus == kExitRefused && failure.message != Message::NoClassChosen) {
        writeText(err, formatMessage(language, Message::HelpHint) + "\n");
    }
    flushTextStream(err);
    return failure.exitStatus;
}

void warn(Language language, const Failure& warning) {
    TextStream err = openTextStream(StandardStream::Error, OutputEncoding::Utf8);
    writeText(err, "zelmar: " + formatMessage(language, warning.message, warning.arguments) + "\n");
    flushTextStream(err);
}

int print(const std::string& text, OutputEncoding encoding, Language language) {
    TextStream out = openTextStream(StandardStream::Output, encoding);
    writeText(out, text);
    return flushTextStream(out) ? 0 : report(language, failed(Message::StandardOutputFailed));
}

// "26.58 bits": two decimals, with the C locale's point.
int printEntropy(const Configuration& configuration, Language language) {
    const std::optional<double> bits = entropyBits(configuration.request);
    if (!bits) {
        return report(language, failed(Message::EntropyUnavailable));
    }
    char line[64];
    std::snprintf(line, sizeof line, "%.2f bits\n", *bits);
    return print(line, configuration.encoding, language);
}

int generatePasswords(const Configuration& configuration, const std::string& outputName,
                      Language language) {
    TextStream out = openTextStream(StandardStream::Output, configuration.encoding);
    FileOutput output(configuration.outputFile.value_or(std::filesystem::path()));
    CommandLineHost host(out, output, outputName, language);
    SystemRandom random;
    if (configuration.outputFile) {
        removeTemporaryFilesOnInterruption();
        generate(configuration.request, random, host, output);
    } else {
        // The same draws as one batch, each password passing through the host instead of the
        // file.
        generateForHost(configuration.request, configuration.count, random, host);
    }
    if (host.failure) {
        dropTextStream(out);  // no line that waits is shown after a failure
        return report(language, *host.failure);
    }
    if (!flushTextStream(out)) {
        return report(language, failed(Message::StandardOutputFailed));
    }
    return 0;
}

}  // namespace

int runZelmar(const std::vector<std::string>& arguments) {
    const Language language = userLanguage();
    Options options;
    if (auto failure = parseCommandLine(arguments, options)) {
        return report(language, *failure);
    }
    if (options.help) {
        return print(helpText(language), options.encoding, language);
    }
    if (options.version) {
        return print(formatMessage(language, Message::VersionLine, {ZELMAR_VERSION}) + "\n",
                     options.encoding, language);
    }
    std::optional<ProfileFile> settings;
    if (options.settingsFile) {
        ProfileFileProblem problem = ProfileFileProblem::None;
        settings = readProfileFile(pathOfArgument(*options.settingsFile), &problem);
        if (problem == ProfileFileProblem::TooLarge) {
            return report(language,
                          refusal(Message::SettingsTooLarge,
                                  {*options.settingsFile, std::to_string(kLargestProfileFile)}));
        }
        if (!settings) {
            return report(language, refusal(Message::SettingsUnreadable, {*options.settingsFile}));
        }
    }
    Configuration configuration;
    if (auto failure = configure(options, settings ? &*settings : nullptr,
                                 options.settingsFile.value_or(""), configuration)) {
        return report(language, *failure);
    }
    for (const Failure& warning : configuration.warnings) {
        warn(language, warning);
    }
    if (configuration.entropy) {
        return printEntropy(configuration, language);
    }
    return generatePasswords(configuration, options.outputFile.value_or(""), language);
}

}  // namespace zelmar::cli
