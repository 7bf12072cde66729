#include "driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <utility>

namespace zelmar::driver {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::wstring wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}
std::u16string u16(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

std::string convertToBytes(UINT codePage, std::u16string_view text, DWORD flags) {
    if (text.empty()) {
        return {};
    }
    const std::wstring source = wide(text);
    const int size =
        WideCharToMultiByte(codePage, flags, source.data(), static_cast<int>(source.size()),
                            nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(codePage, flags, source.data(), static_cast<int>(source.size()),
                        bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::u16string convertFromBytes(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                        size);
    return u16(text);
}

std::string describe(HWND window) {
    if (window == nullptr) {
        return "(no window)";
    }
    std::array<wchar_t, 64> className{};
    GetClassNameW(window, className.data(), static_cast<int>(className.size()));
    std::ostringstream out;
    out << "window " << window << " (" << toUtf8(u16(className.data())) << " \""
        << toUtf8(text(window)) << "\", id " << GetDlgCtrlID(window) << ")";
    return out.str();
}

std::wstring classNameOf(HWND window) {
    std::array<wchar_t, 64> name{};
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return std::wstring(name.data(), static_cast<std::size_t>(std::max(length, 0)));
}

bool isDialogClass(HWND window) {
    return classNameOf(window) == L"#32770";
}

template <class Visit>
void forEachTopLevel(Visit visit) {
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            (*reinterpret_cast<Visit*>(context))(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&visit));
}

template <class Visit>
void forEachChild(HWND parent, Visit visit) {
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM context) -> BOOL {
            (*reinterpret_cast<Visit*>(context))(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&visit));
}

HWND findMainWindow(DWORD processId) {
    HWND found = nullptr;
    forEachTopLevel([&](HWND window) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (found == nullptr && owner == processId && isDialogClass(window) &&
            GetWindow(window, GW_OWNER) == nullptr) {
            found = window;
        }
    });
    return found;
}

std::optional<DWORD> exitCodeIfEnded(HANDLE process) {
    if (process == nullptr || WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return code;
}

std::string testName() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name()
                                       : std::string("outside-test");
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == ':'; }, '_');
    return name;
}

fs::path workRoot() {
#ifdef ZELMAR_WINE_WORK_ROOT
    return fromHostPath(ZELMAR_WINE_WORK_ROOT);
#else
    std::array<wchar_t, MAX_PATH + 1> temp{};
    GetTempPathW(static_cast<DWORD>(temp.size()), temp.data());
    return fs::path(temp.data()) / L"zelmar-wine-work";
#endif
}

std::u16string readWindowText(HWND window) {
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring buffer(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length)));
    return u16(buffer);
}

}  // namespace

// --- Text ---------------------------------------------------------------------------------------

std::string toCp932(std::u16string_view text) {
    return convertToBytes(932, text, WC_NO_BEST_FIT_CHARS);
}
std::u16string fromCp932(std::string_view bytes) {
    return convertFromBytes(932, bytes);
}
std::string toUtf8(std::u16string_view text) {
    return convertToBytes(CP_UTF8, text, 0);
}
std::u16string fromUtf8(std::string_view text) {
    return convertFromBytes(CP_UTF8, text);
}

// --- Files --------------------------------------------------------------------------------------

fs::path freshWorkDir() {
    // A stage on another system code page runs the same tests at the same time: it gets
    // directories of its own.
    std::string name = testName();
    if (GetACP() != 932) {
        name += ".cp" + std::to_string(GetACP());
    }
    const fs::path dir = workRoot() / name;
    std::error_code error;
    fs::remove_all(dir, error);
    fs::create_directories(dir, error);
    if (error || !fs::is_directory(dir)) {
        ADD_FAILURE() << "cannot create the working directory " << dir.string() << ": "
                      << error.message();
    }
    return dir;
}

bool writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        ADD_FAILURE() << "cannot write " << file.string();
        return false;
    }
    return true;
}

std::optional<std::string> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeSettings(const fs::path& dir, std::string_view utf8Text) {
    return writeSettingsBytes(dir, toCp932(fromUtf8(utf8Text)));
}

bool writeSettingsBytes(const fs::path& dir, std::string_view bytes) {
    return writeFile(dir / kSettingsFile, bytes);
}

std::optional<std::string> readSettingsBytes(const fs::path& dir) {
    return readFile(dir / kSettingsFile);
}

std::optional<std::string> readSettings(const fs::path& dir) {
    const std::optional<std::string> bytes = readSettingsBytes(dir);
    if (!bytes) {
        return std::nullopt;
    }
    return toUtf8(fromCp932(*bytes));
}

// --- The shell ----------------------------------------------------------------------------------

std::vector<ShellOpen> readShellOpens(const fs::path& dir) {
    std::vector<ShellOpen> entries;
    const std::optional<std::string> log = readFile(dir / L"shell-open.log");
    if (!log) {
        return entries;
    }
    std::istringstream lines(*log);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;  // a line still being written
        }
        entries.push_back({fromUtf8(std::string_view(line).substr(0, tab)),
                           fromUtf8(std::string_view(line).substr(tab + 1))});
    }
    return entries;
}

std::vector<ShellOpen> waitForShellOpens(const fs::path& dir, std::size_t count) {
    std::vector<ShellOpen> entries;
    waitUntil(
        [&] {
            entries = readShellOpens(dir);
            return entries.size() >= count;
        },
        "the shell recorder to log " + std::to_string(count) + " request(s) in " + dir.string());
    return entries;
}

// --- Programs -----------------------------------------------------------------------------------

fs::path fromHostPath(std::string_view hostPath) {
    std::u16string path = fromUtf8(hostPath);
    if (path.starts_with(u'/')) {
        path.insert(0, u"Z:");  // a Unix path, seen through Wine's drive of the root
    }
    std::replace(path.begin(), path.end(), u'/', u'\\');
    return fs::path(wide(path));
}

fs::path programPath() {
    std::array<wchar_t, 1024> fromEnvironment{};
    const DWORD length = GetEnvironmentVariableW(L"ZELMAR_PROGRAM", fromEnvironment.data(),
                                                 static_cast<DWORD>(fromEnvironment.size()));
    if (length > 0 && length < fromEnvironment.size()) {
        return fs::path(fromEnvironment.data());
    }
#ifdef ZELMAR_PROGRAM_HOST_PATH
    return fromHostPath(ZELMAR_PROGRAM_HOST_PATH);
#else
    return {};
#endif
}

Program::Program(Program&& other) noexcept
    : process(std::exchange(other.process, nullptr)),
      processId(std::exchange(other.processId, 0)),
      window(std::exchange(other.window, nullptr)) {}

Program& Program::operator=(Program&& other) noexcept {
    if (this != &other) {
        Program old(std::move(*this));
        process = std::exchange(other.process, nullptr);
        processId = std::exchange(other.processId, 0);
        window = std::exchange(other.window, nullptr);
    }
    return *this;
}

Program::~Program() {
    if (process == nullptr) {
        return;
    }
    if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process, 99);
        WaitForSingleObject(process, 5000);
    }
    CloseHandle(process);
}

Program launch(const fs::path& workDir, const LaunchOptions& options) {
    Program program;
    fs::path exe = options.exe.empty() ? programPath() : options.exe;
    if (exe.empty()) {
        ADD_FAILURE() << "no program to launch: this test was built without the program";
        return program;
    }
    if (options.family == Family::Win98) {
        // The prefix's AppDefaults key for <name>98.exe reports Windows 98 to that exe only.
        const fs::path copy = workDir / (exe.stem().wstring() + L"98.exe");
        std::error_code error;
        // mingw's copy_file refuses to overwrite ("File exists"): a relaunch in the same
        // directory removes the earlier copy first.
        fs::remove(copy, error);
        fs::copy_file(exe, copy, fs::copy_options::overwrite_existing, error);
        if (error) {
            ADD_FAILURE() << "cannot copy " << exe.string() << " to " << copy.string() << ": "
                          << error.message();
            return program;
        }
        exe = copy;
    }
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workDir.c_str(), &startup, &info)) {
        ADD_FAILURE() << "cannot start " << exe.string() << " in " << workDir.string() << ": error "
                      << GetLastError();
        return program;
    }
    CloseHandle(info.hThread);
    program.process = info.hProcess;
    program.processId = info.dwProcessId;
    if (options.waitForWindow) {
        waitForMainWindow(program);
    } else {
        waitUntil(
            [&] {
                program.window = findMainWindow(program.processId);
                return program.window != nullptr || exitCodeIfEnded(program.process);
            },
            "the main window of " + exe.string());
    }
    return program;
}

HWND waitForMainWindow(Program& program) {
    std::optional<DWORD> exitCode;
    const bool found = waitUntil(
        [&] {
            exitCode = exitCodeIfEnded(program.process);
            program.window = findMainWindow(program.processId);
            return exitCode || (program.window != nullptr && IsWindowVisible(program.window));
        },
        "a visible main window (top-level #32770 without owner) of process " +
            std::to_string(program.processId));
    if (exitCode) {
        ADD_FAILURE() << "the program ended with exit code " << *exitCode
                      << " before showing its main window";
        program.window = nullptr;
    } else if (!found || !settle(program.window)) {
        program.window = nullptr;
    }
    return program.window;
}

bool isRunning(const Program& program) {
    return !exitCodeIfEnded(program.process).has_value();
}

std::optional<DWORD> waitForExit(Program& program) {
    std::optional<DWORD> code;
    waitUntil(
        [&] {
            code = exitCodeIfEnded(program.process);
            return code.has_value();
        },
        "process " + std::to_string(program.processId) + " to end");
    return code;
}

std::optional<DWORD> closeAndWait(Program& program) {
    if (program.window == nullptr) {
        ADD_FAILURE() << "closeAndWait: the program has no main window";
        return std::nullopt;
    }
    closeWindow(program.window);
    return waitForExit(program);
}

// --- Windows and controls -----------------------------------------------------------------------

HWND control(HWND dialog, int id) {
    HWND found = GetDlgItem(dialog, id);
    if (found == nullptr) {
        ADD_FAILURE() << "no control " << id << " in " << describe(dialog);
    }
    return found;
}

HWND waitForControl(HWND dialog, int id) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            found = GetDlgItem(dialog, id);
            return found != nullptr;
        },
        "control " + std::to_string(id) + " in " + describe(dialog));
    return found;
}

bool settle(HWND window) {
    DWORD_PTR result = 0;
    const auto timeout = static_cast<UINT>(kTimeout.count());
    if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeout, &result) == 0) {
        ADD_FAILURE() << describe(window) << " did not answer within " << timeout << " ms";
        return false;
    }
    return true;
}

std::vector<HWND> ownedDialogs(HWND owner) {
    std::vector<HWND> dialogs;
    forEachTopLevel([&](HWND window) {
        if (GetWindow(window, GW_OWNER) == owner && isDialogClass(window) &&
            IsWindowVisible(window)) {
            dialogs.push_back(window);
        }
    });
    return dialogs;
}

HWND waitForOwnedDialog(HWND owner) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            const std::vector<HWND> dialogs = ownedDialogs(owner);
            found = dialogs.empty() ? nullptr : dialogs.front();
            return found != nullptr;
        },
        "a dialog or message box owned by " + describe(owner));
    if (found != nullptr && !settle(found)) {
        return nullptr;
    }
    return found;
}

bool staysWithoutOwnedDialog(HWND owner, std::chrono::milliseconds time) {
    const auto end = Clock::now() + time;
    do {
        if (!ownedDialogs(owner).empty()) {
            break;
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (Clock::now() < end);
    settle(owner);
    const std::vector<HWND> dialogs = ownedDialogs(owner);
    if (!dialogs.empty()) {
        ADD_FAILURE() << describe(owner) << " unexpectedly owns " << describe(dialogs.front());
        return false;
    }
    return true;
}

bool waitUntilGone(HWND window) {
    return waitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); },
                     describe(window) + " to close");
}

std::u16string text(HWND window) {
    return window != nullptr ? readWindowText(window) : u"";
}
std::u16string text(HWND dialog, int id) {
    return text(control(dialog, id));
}

std::string textBytes(HWND window) {
    if (window == nullptr) {
        return {};
    }
    // The A length may count bytes or characters; twice the characters is room enough.
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::string buffer(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) * 2 + 1, '\0');
    const LRESULT copied =
        SendMessageA(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(
        std::min(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)), buffer.size() - 1));
    return buffer;
}
std::string textBytes(HWND dialog, int id) {
    return textBytes(control(dialog, id));
}

bool setText(HWND window, std::u16string_view value) {
    const std::wstring terminated = wide(value);
    return window != nullptr &&
           SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(terminated.c_str())) != 0;
}
bool setText(HWND dialog, int id, std::u16string_view value) {
    return setText(control(dialog, id), value);
}

bool setTextBytes(HWND window, std::string_view value) {
    const std::string terminated(value);
    return window != nullptr &&
           SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(terminated.c_str())) != 0;
}
bool setTextBytes(HWND dialog, int id, std::string_view value) {
    return setTextBytes(control(dialog, id), value);
}

void typeText(HWND window, std::u16string_view value) {
    for (const char16_t unit : value) {
        PostMessageW(window, WM_CHAR, unit, 1);
    }
    settle(window);
}

std::optional<std::u16string> waitForText(HWND window,
                                          const std::function<bool(std::u16string_view)>& test,
                                          std::string_view what) {
    std::u16string last;
    const bool found = waitUntil(
        [&] {
            last = text(window);
            return test(last);
        },
        std::string(what) + " in " + describe(window));
    if (!found) {
        ADD_FAILURE() << "last text: \"" << toUtf8(last) << "\"";
        return std::nullopt;
    }
    return last;
}

std::optional<std::u16string> waitForText(HWND window, std::u16string_view expected) {
    return waitForText(
        window, [&](std::u16string_view current) { return current == expected; },
        "the text \"" + toUtf8(expected) + "\"");
}

void click(HWND button) {
    if (button != nullptr) {
        SendMessageW(button, BM_CLICK, 0, 0);
    }
}
void click(HWND dialog, int id) {
    click(control(dialog, id));
}

void clickPosted(HWND button) {
    if (button != nullptr) {
        PostMessageW(button, BM_CLICK, 0, 0);
    }
}
void clickPosted(HWND dialog, int id) {
    clickPosted(control(dialog, id));
}

bool isChecked(HWND button) {
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}
bool isChecked(HWND dialog, int id) {
    return isChecked(control(dialog, id));
}
bool isEnabled(HWND window) {
    return window != nullptr && IsWindowEnabled(window) != 0;
}
bool isEnabled(HWND dialog, int id) {
    return isEnabled(control(dialog, id));
}

void pressKey(HWND dialog, HWND focus, UINT virtualKey) {
    if (focus == nullptr) {
        return;
    }
    const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    const auto down = static_cast<LPARAM>(1u | (scanCode << 16));
    const auto up = static_cast<LPARAM>(down | 0xC0000000u);
    PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
    PostMessageW(focus, WM_KEYDOWN, virtualKey, down);
    PostMessageW(focus, WM_KEYUP, virtualKey, up);
}
void pressEnter(HWND dialog, int focusId) {
    pressKey(dialog, control(dialog, focusId), VK_RETURN);
}
void pressEscape(HWND dialog, int focusId) {
    pressKey(dialog, control(dialog, focusId), VK_ESCAPE);
}

HWND focusedControl(HWND window) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    const auto end = Clock::now() + std::chrono::seconds{1};
    do {
        if (GetForegroundWindow() != window) {
            SetForegroundWindow(window);
            settle(window);
        }
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr) {
            return info.hwndFocus;
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (Clock::now() < end);
    return nullptr;
}

void closeWindow(HWND window) {
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

int spinPosition(HWND spin) {
    return static_cast<int>(SendMessageW(spin, UDM_GETPOS32, 0, 0));
}
void setSpinPosition(HWND spin, int position) {
    SendMessageW(spin, UDM_SETPOS32, 0, position);
}
int trackbarPosition(HWND trackbar) {
    return static_cast<int>(SendMessageW(trackbar, TBM_GETPOS, 0, 0));
}
void setTrackbarPosition(HWND trackbar, int position) {
    SendMessageW(trackbar, TBM_SETPOS, TRUE, position);
}
std::pair<int, int> trackbarRange(HWND trackbar) {
    return {static_cast<int>(SendMessageW(trackbar, TBM_GETRANGEMIN, 0, 0)),
            static_cast<int>(SendMessageW(trackbar, TBM_GETRANGEMAX, 0, 0))};
}

// --- Message boxes ------------------------------------------------------------------------------

namespace {

HWND iconStatic(HWND box) {
    HWND found = nullptr;
    forEachChild(box, [&](HWND child) {
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        if (found == nullptr && classNameOf(child) == L"Static" &&
            (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
            SendMessageW(child, STM_GETICON, 0, 0) != 0) {
            found = child;
        }
    });
    return found;
}

// 32-bit pixels of a width x height area, either copied from the screen or drawn by draw().
std::vector<std::uint32_t> pixels(int width, int height, const std::function<void(HDC)>& draw) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint32_t> result;
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        draw(memory);
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits);
        result.assign(first, first + static_cast<std::ptrdiff_t>(width) * height);
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return result;
}

double meanDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size() || a.empty()) {
        return 1e9;
    }
    double total = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            total += std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                              static_cast<int>((b[i] >> shift) & 0xFF));
        }
    }
    return total / static_cast<double>(a.size() * 3);
}

}  // namespace

MessageBoxInfo readMessageBox(HWND box) {
    MessageBoxInfo info;
    if (box == nullptr) {
        ADD_FAILURE() << "readMessageBox: no box";
        return info;
    }
    info.caption = text(box);
    if (HWND textControl = GetDlgItem(box, kMessageBoxTextId); textControl != nullptr) {
        info.text = text(textControl);
    } else {
        ADD_FAILURE() << describe(box) << " has no text control " << kMessageBoxTextId;
    }
    forEachChild(box, [&](HWND child) {
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        const DWORD kind = style & BS_TYPEMASK;
        if (classNameOf(child) == L"Button" && IsWindowVisible(child) &&
            (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON)) {
            info.buttons.push_back(GetDlgCtrlID(child));
        }
    });
    std::sort(info.buttons.begin(), info.buttons.end());
    info.hasIcon = iconStatic(box) != nullptr;
    return info;
}

namespace {

// Whether the area shows the icon static itself: no other window (another test's, say) lies over
// any of its corners or its centre. A static without SS_NOTIFY is transparent to hit testing, so
// the point may also name its box.
bool isUncovered(HWND box, HWND icon, const RECT& area) {
    const std::array<POINT, 5> points{{
        {area.left + 1, area.top + 1},
        {area.right - 2, area.top + 1},
        {area.left + 1, area.bottom - 2},
        {area.right - 2, area.bottom - 2},
        {(area.left + area.right) / 2, (area.top + area.bottom) / 2},
    }};
    return std::all_of(points.begin(), points.end(), [&](POINT point) {
        const HWND shown = WindowFromPoint(point);
        return shown == icon || shown == box;
    });
}

// The standard icon that the pixels show best, or Unknown when none matches clearly.
BoxIcon closestStandardIcon(const std::vector<std::uint32_t>& shown, int width, int height) {
    // The standard icons' resource numbers (IDI_WARNING, IDI_ERROR, ...).
    constexpr std::array<std::pair<BoxIcon, WORD>, 4> kCandidates{{
        {BoxIcon::Warning, 32515},
        {BoxIcon::Error, 32513},
        {BoxIcon::Question, 32514},
        {BoxIcon::Information, 32516},
    }};
    const std::uint32_t background = shown.front();
    BoxIcon best = BoxIcon::Unknown;
    double bestDifference = 1e9;
    double secondDifference = 1e9;
    for (const auto& [kind, name] : kCandidates) {
        const std::vector<std::uint32_t> drawn = pixels(width, height, [&](HDC dc) {
            HBRUSH brush = CreateSolidBrush(
                RGB((background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF));
            const RECT all{0, 0, width, height};
            FillRect(dc, &all, brush);
            DeleteObject(brush);
            DrawIconEx(dc, 0, 0, LoadIconW(nullptr, MAKEINTRESOURCEW(name)), 0, 0, 0, nullptr,
                       DI_NORMAL);
        });
        const double difference = meanDifference(shown, drawn);
        if (difference < bestDifference) {
            secondDifference = bestDifference;
            bestDifference = difference;
            best = kind;
        } else if (difference < secondDifference) {
            secondDifference = difference;
        }
    }
    return bestDifference < 8.0 && secondDifference > 2 * bestDifference + 4.0 ? best
                                                                               : BoxIcon::Unknown;
}

}  // namespace

// One capture of the screen at a time across all tests, each with its box moved out of the
// middle of the screen, where every other test's dialogs open.
class ScreenCaptureTurn {
public:
    ScreenCaptureTurn() : mutex_(CreateMutexW(nullptr, FALSE, L"ZelmarquintosTestScreenCapture")) {
        // An abandoned turn (a test that crashed holding it) passes to the next waiter.
        if (mutex_ != nullptr) {
            const DWORD waited = WaitForSingleObject(mutex_, 30000);
            held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        }
    }
    ~ScreenCaptureTurn() {
        if (held_) {
            ReleaseMutex(mutex_);
        }
        if (mutex_ != nullptr) {
            CloseHandle(mutex_);
        }
    }
    ScreenCaptureTurn(const ScreenCaptureTurn&) = delete;
    ScreenCaptureTurn& operator=(const ScreenCaptureTurn&) = delete;

private:
    HANDLE mutex_;
    bool held_ = false;
};

BoxIcon iconOf(HWND box) {
    HWND icon = iconStatic(box);
    if (icon == nullptr) {
        return BoxIcon::None;
    }
    const ScreenCaptureTurn turn;
    RECT original{};
    GetWindowRect(box, &original);
    SetWindowPos(box, HWND_TOP, 8, 8, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    settle(box);
    BoxIcon verdict = BoxIcon::Unknown;
    const auto end = Clock::now() + kTimeout;
    while (verdict == BoxIcon::Unknown && Clock::now() < end) {
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        settle(box);
        RECT area{};
        GetWindowRect(icon, &area);
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        if (width <= 2 || height <= 2) {
            break;
        }
        if (isUncovered(box, icon, area)) {
            const std::vector<std::uint32_t> shown = pixels(width, height, [&](HDC dc) {
                HDC screen = GetDC(nullptr);
                BitBlt(dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
                ReleaseDC(nullptr, screen);
            });
            if (!shown.empty() && isUncovered(box, icon, area)) {
                verdict = closestStandardIcon(shown, width, height);
            }
        }
        if (verdict == BoxIcon::Unknown) {
            SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
        }
    }
    SetWindowPos(box, nullptr, original.left, original.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    settle(box);
    return verdict;
}

bool answer(HWND box, int buttonId) {
    HWND button = GetDlgItem(box, buttonId);
    if (button == nullptr) {
        ADD_FAILURE() << describe(box) << " has no button " << buttonId;
        return false;
    }
    clickPosted(button);
    return waitUntilGone(box);
}

// --- Waiting ------------------------------------------------------------------------------------

bool waitUntil(const std::function<bool()>& test, std::string_view what,
               std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    for (;;) {
        if (test()) {
            return true;
        }
        if (Clock::now() >= end) {
            ADD_FAILURE() << "timed out after " << timeout.count() << " ms waiting for " << what;
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

}  // namespace zelmar::driver
