// What the option dialogs' end-to-end tests share: reaching the dialogs from the main window,
// confirming them, and checking their refusals.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "character_classes.h"
#include "class_controls.h"
#include "dialog_checks.h"
#include "driver.h"
#include "resource_ids.h"

namespace zelmar::test {

// Suppresses the start-up warning of the byte-text platform.
inline constexpr char kNoStartupWarning[] = "[Setting]\r\nWarning=1\r\n";

// Posts a click that opens a modal dialog owned by owner and waits for it.
inline HWND openOwned(HWND owner, int buttonId) {
    driver::clickPosted(owner, buttonId);
    return driver::waitForOwnedDialog(owner);
}

inline HWND openDetails(const driver::Program& program) {
    return openOwned(program.window, IDC_DETAILS_BUTTON);
}
inline HWND openCharsetEditor(HWND details) {
    return openOwned(details, IDC_EDIT_CHARACTERS);
}
inline HWND openFrequencyEditor(HWND details) {
    return openOwned(details, IDC_EDIT_FREQUENCIES);
}

// Opens an editor from the details dialog.
using EditorOpener = HWND (*)(HWND details);

// The details dialog of a started program and, when an opener is given, the editor it opens from
// there. A step that fails leaves the later windows nullptr.
struct OptionWindows {
    HWND details = nullptr;
    HWND editor = nullptr;
};

inline OptionWindows openOptionWindows(const driver::Program& program,
                                       EditorOpener openEditor = nullptr) {
    OptionWindows opened;
    if (program) {
        opened.details = openDetails(program);
    }
    if (opened.details != nullptr && openEditor != nullptr) {
        opened.editor = openEditor(opened.details);
    }
    return opened;
}

// The fixture of the option dialogs' tests: the program started in a fresh directory as the
// options say, with its details dialog open and, for startWithEditor, the editor that the opener
// opens from there. Each start opens them anew.
class OptionsTest : public driver::ProgramTest {
protected:
    [[nodiscard]] bool startWithDetails(const driver::LaunchOptions& options = {}) {
        return startWithOptions(nullptr, options) && details != nullptr;
    }
    [[nodiscard]] bool startWithEditor(EditorOpener openEditor,
                                       const driver::LaunchOptions& options = {}) {
        return startWithOptions(openEditor, options) && editor != nullptr;
    }

    HWND details = nullptr;
    HWND editor = nullptr;

private:
    bool startWithOptions(EditorOpener openEditor, const driver::LaunchOptions& options) {
        const bool started = start(options);
        const OptionWindows opened = openOptionWindows(program, openEditor);
        details = opened.details;
        editor = opened.editor;
        return started;
    }
};

// A started program with its details dialog open and, when an opener is given, the editor it
// opens from there, for a test that starts its programs itself.
struct OpenedOptions {
    driver::Program program;
    HWND details = nullptr;
    HWND editor = nullptr;
};

inline OpenedOptions openOptions(driver::Program program, EditorOpener openEditor = nullptr) {
    const OptionWindows windows = openOptionWindows(program, openEditor);
    return {std::move(program), windows.details, windows.editor};
}

// Presses OK and expects the dialog to close without a message.
inline bool confirm(HWND dialog) {
    driver::clickPosted(dialog, IDOK);
    return driver::waitUntilGone(dialog);
}

// Presses OK and expects the refusal: an error box owned by the dialog with the given text, the
// warning icon and one OK button; after it the dialog is still open and answers.
inline void expectRefusal(HWND dialog, std::u16string_view message) {
    driver::clickPosted(dialog, IDOK);
    HWND box = driver::waitForOwnedDialog(dialog);
    ASSERT_TRUE(box);
    expectWarningBox(box, kErrorCaption, message);
    ASSERT_TRUE(driver::answer(box, IDOK));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(driver::settle(dialog));
}

// "「label」" + tail, as the dialogs name a field.
inline std::u16string fieldMessage(std::u16string_view label, std::u16string_view tail) {
    std::u16string message = u"「";
    message.append(label).append(u"」").append(tail);
    return message;
}

inline std::u16string repeated(std::u16string_view unit, std::size_t count) {
    std::u16string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += unit;
    }
    return text;
}

// A parameter's text for test names and failure output: UTF-8 in quotes, its first few
// characters only when it is long, and its length in UTF-16 units.
inline std::string shortText(std::u16string_view text) {
    constexpr std::size_t kShown = 6;
    std::string shown(1, '"');
    shown.append(driver::toUtf8(text.substr(0, kShown)));
    shown.append(text.size() > kShown ? "...\" (" : "\" (");
    shown.append(std::to_string(text.size())).append(")");
    return shown;
}

// The settings file as UTF-8, or "(absent)".
inline std::string settingsText(const std::filesystem::path& dir) {
    return driver::readSettings(dir).value_or("(absent)");
}

}  // namespace zelmar::test
