// The コピー button: the whole password on the clipboard with the formats that keep it out of
// the clipboard history, the cloud clipboard and clipboard monitors, and the clipboard emptied
// after [Setting] ClipClear seconds or at the close, unless something else was copied since.
// The strength row says so for a few seconds, without a box.
// The output field selects the whole password on a double click.
#include <thread>

#include "clipboard_checks.h"
#include "main_window_checks.h"

namespace zelmar::test {
namespace {

// Symbols and kana: a double click or a word-wise selection would take only a part of it.
constexpr char kSettings[] = "[Setting]\r\nHalSig=1\r\nHalKana=1\r\nNumber1=24\r\nNumber2=24\r\n";

std::string settingsWith(std::string_view keys) {
    return kSettings + std::string(keys);
}

using MainWindowCopy = driver::ProgramTest;
using Win98MainWindowCopy = driver::ProgramTest;
using MainWindowOutputField = driver::ProgramTest;

TEST_F(MainWindowCopy, PutsTheWholePasswordWithTheFormatsThatKeepItPrivate) {
    const ClipboardTurn turn;
    ASSERT_TRUE(turn);
    ASSERT_TRUE(start({.settings = kSettings}));
    ASSERT_TRUE(putClipboardText(u"before"));
    generate(program.window);
    const std::u16string shown = password(program.window);
    ASSERT_EQ(shown.size(), 24u);

    ASSERT_TRUE(driver::click(program.window, IDC_COPY));
    EXPECT_EQ(clipboardText(), shown);
    EXPECT_TRUE(clipboardData(L"ExcludeClipboardContentFromMonitorProcessing"));
    for (const wchar_t* name : {L"CanIncludeInClipboardHistory", L"CanUploadToCloudClipboard"}) {
        const std::optional<std::string> data = clipboardData(name);
        ASSERT_TRUE(data && data->size() >= sizeof(DWORD));
        EXPECT_EQ(data->substr(0, sizeof(DWORD)), std::string(sizeof(DWORD), '\0'));
    }
    // The default delay is 30 seconds: the close empties it first.
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    EXPECT_EQ(clipboardFormatCount(), 0u);
}

TEST_F(MainWindowCopy, EmptiesTheClipboardAfterClipClearSeconds) {
    const ClipboardTurn turn;
    ASSERT_TRUE(turn);
    ASSERT_TRUE(start({.settings = settingsWith("ClipClear=1\r\n")}));
    generate(program.window);
    ASSERT_TRUE(driver::click(program.window, IDC_COPY));
    EXPECT_EQ(clipboardText(), password(program.window));
    EXPECT_TRUE(driver::waitUntil([] { return clipboardFormatCount() == 0; },
                                  "the clipboard to be emptied"));
    EXPECT_TRUE(driver::isRunning(program));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

TEST_F(MainWindowCopy, LeavesWhatWasCopiedSince) {
    const ClipboardTurn turn;
    ASSERT_TRUE(turn);
    ASSERT_TRUE(start({.settings = kSettings}));
    generate(program.window);
    ASSERT_TRUE(driver::click(program.window, IDC_COPY));
    ASSERT_TRUE(putClipboardText(u"the user's"));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    EXPECT_EQ(clipboardText(), u"the user's");
}

// 0: never emptied, not even at the close. An empty output field copies nothing.
TEST_F(MainWindowCopy, ClipClearZeroKeepsTheCopyAndAnEmptyFieldCopiesNothing) {
    const ClipboardTurn turn;
    ASSERT_TRUE(turn);
    ASSERT_TRUE(start({.settings = settingsWith("ClipClear=0\r\n")}));
    ASSERT_TRUE(putClipboardText(u"kept"));
    ASSERT_TRUE(driver::click(program.window, IDC_COPY));
    EXPECT_EQ(clipboardText(), u"kept");

    generate(program.window);
    const std::u16string shown = password(program.window);
    ASSERT_TRUE(driver::click(program.window, IDC_COPY));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    EXPECT_EQ(clipboardText(), shown);
}

// The notice names ClipClear's seconds, and none when the copy is never emptied; the strength
// comes back by itself.
TEST_F(MainWindowCopy, TheStrengthRowSaysThatItCopiedAndWhenTheClipboardIsEmptied) {
    const ClipboardTurn turn;
    ASSERT_TRUE(turn);
    const struct {
        const char* keys;
        const char16_t* notice;
    } cases[] = {
        {"", u"コピーしました（30秒後に消去）"},
        {"ClipClear=90\r\n", u"コピーしました（90秒後に消去）"},
        {"ClipClear=0\r\n", u"コピーしました"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(start({.settings = settingsWith(c.keys)}));
        const HWND window = program.window;
        generate(window);
        const std::u16string strength = driver::text(window, IDC_STRENGTH);
        ASSERT_EQ(strength.rfind(u"強度 ", 0), 0u) << driver::toUtf8(strength);
        ASSERT_TRUE(driver::click(window, IDC_COPY));
        EXPECT_EQ(driver::text(window, IDC_STRENGTH), c.notice);
        EXPECT_TRUE(driver::handledWithoutOwnedDialog(window));
        EXPECT_TRUE(
            driver::waitUntil([&] { return driver::text(window, IDC_STRENGTH) == strength; },
                              "the strength to come back", std::chrono::seconds(10)));
        EXPECT_EQ(driver::closeAndWait(program), 0u);
    }
}

// Another program that has the clipboard open: a thread of the test process, which the program
// cannot tell from another process, since the clipboard is opened by a thread.
class ClipboardHolder {
public:
    ClipboardHolder() {
        thread_ = std::thread([this] {
            opened_ = driver::waitUntil([] { return OpenClipboard(nullptr) != FALSE; },
                                        "the clipboard to open for the holder");
            SetEvent(held_);
            WaitForSingleObject(release_, INFINITE);
            if (opened_) {
                CloseClipboard();
            }
        });
        WaitForSingleObject(held_, INFINITE);
    }
    ~ClipboardHolder() {
        release();
        thread_.join();
        CloseHandle(held_);
        CloseHandle(release_);
    }
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    explicit operator bool() const { return opened_; }
    void release() { SetEvent(release_); }

private:
    HANDLE held_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool opened_ = false;
    std::thread thread_;
};

// A clipboard held for a moment at the close: the program waits for it and empties it.
TEST_F(MainWindowCopy, TheCloseEmptiesAClipboardThatAnotherProgramHeldForAMoment) {
    const ClipboardTurn turn;
    ASSERT_TRUE(turn);
    ASSERT_TRUE(start({.settings = kSettings}));
    generate(program.window);
    ASSERT_TRUE(driver::click(program.window, IDC_COPY));
    ASSERT_EQ(clipboardText(), password(program.window));
    ClipboardHolder holder;
    ASSERT_TRUE(holder);
    // Well beyond a few quick tries, well within the close's patience.
    std::thread releaser([&] {
        Sleep(400);
        holder.release();
    });
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    releaser.join();
    EXPECT_EQ(clipboardFormatCount(), 0u);
}

// A clipboard that stays held does not keep the program from closing: the copy is left there.
TEST_F(MainWindowCopy, TheCloseGoesOnWhileAnotherProgramHoldsTheClipboard) {
    const ClipboardTurn turn;
    ASSERT_TRUE(turn);
    ASSERT_TRUE(start({.settings = kSettings}));
    generate(program.window);
    const std::u16string shown = password(program.window);
    ASSERT_TRUE(driver::click(program.window, IDC_COPY));
    {
        ClipboardHolder holder;
        ASSERT_TRUE(holder);
        EXPECT_EQ(driver::closeAndWait(program), 0u);
    }
    EXPECT_EQ(clipboardText(), shown);
}

// Copies as soon as it sees the program's copy on the clipboard, as a clipboard manager would.
class CopierAfterTheProgram {
public:
    explicit CopierAfterTheProgram(HWND program) : program_(program) {
        thread_ = std::thread([this] { run(); });
        WaitForSingleObject(listening_, INFINITE);
    }
    ~CopierAfterTheProgram() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
        CloseHandle(listening_);
        CloseHandle(copied_);
    }
    CopierAfterTheProgram(const CopierAfterTheProgram&) = delete;
    CopierAfterTheProgram& operator=(const CopierAfterTheProgram&) = delete;

    // False when it did not see the program's copy or could not copy after it.
    bool waitForItsCopy() const {
        return WaitForSingleObject(copied_, static_cast<DWORD>(driver::kTimeout.count())) ==
                   WAIT_OBJECT_0 &&
               clipboardText() == u"the user's";
    }

private:
    void run() {
        threadId_ = GetCurrentThreadId();
        const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                            nullptr, nullptr);
        const bool listening = window != nullptr && AddClipboardFormatListener(window);
        SetEvent(listening_);
        bool copied = false;
        MSG message;
        while (listening && GetMessageW(&message, nullptr, 0, 0) > 0) {
            // Once: the program's emptying at its close would look the same.
            if (message.hwnd == window && message.message == WM_CLIPBOARDUPDATE && !copied &&
                GetClipboardOwner() == program_) {
                copied = putClipboardText(u"the user's");
                SetEvent(copied_);
            }
            DispatchMessageW(&message);
        }
        if (window != nullptr) {
            RemoveClipboardFormatListener(window);
            DestroyWindow(window);
        }
    }

    HWND program_;
    DWORD threadId_ = 0;
    HANDLE listening_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE copied_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread thread_;
};

// The copy is known by the clipboard's sequence number while the program still has it open, so
// another program's copy right after it is never taken for the program's.
TEST_F(MainWindowCopy, LeavesAnotherProgramsCopyMadeTheMomentAfterIt) {
    const ClipboardTurn turn;
    ASSERT_TRUE(turn);
    ASSERT_TRUE(start({.settings = kSettings}));
    generate(program.window);
    CopierAfterTheProgram copier(program.window);
    ASSERT_TRUE(driver::click(program.window, IDC_COPY));
    ASSERT_TRUE(copier.waitForItsCopy());
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    EXPECT_EQ(clipboardText(), u"the user's");
}

// The byte-text platform copies the field's code page 932 bytes as CF_TEXT.
TEST_F(Win98MainWindowCopy, CopiesTheBytesOfThePassword) {
    const ClipboardTurn turn;
    ASSERT_TRUE(turn);
    ASSERT_TRUE(
        start({.family = driver::Family::Win98, .settings = settingsWith("Warning=1\r\n")}));
    generate(program.window);
    const std::string shown = driver::textBytes(program.window, IDC_OUTPUT);
    ASSERT_EQ(shown.size(), 24u);
    ASSERT_TRUE(driver::click(program.window, IDC_COPY));
    EXPECT_EQ(clipboardBytes(), shown);
    EXPECT_EQ(driver::textBytes(program.window, IDC_STRENGTH),
              driver::toCp932(u"コピーしました（30秒後に消去）"));
    EXPECT_EQ(driver::closeAndWait(program), 0u);
    EXPECT_EQ(clipboardFormatCount(), 0u);
}

TEST_F(MainWindowOutputField, DoubleClickSelectsTheWholePassword) {
    ASSERT_TRUE(start());
    const HWND field = driver::control(program.window, IDC_OUTPUT);
    const std::u16string shown = u"ab-c!d ｱｲｳ.e";
    driver::setText(field, shown);
    SendMessageW(field, EM_SETSEL, 1, 1);
    PostMessageW(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageW(field, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    PostMessageW(field, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageW(field, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    ASSERT_TRUE(driver::fence(program.window));
    const auto selection = static_cast<DWORD>(SendMessageW(field, EM_GETSEL, 0, 0));
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), shown.size());
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

}  // namespace
}  // namespace zelmar::test
