/*
 * Starts a program from a test process and works it from outside through window messages. launch
 * comes first and fills a Program with the process handle, its id and the main window; the calls
 * that find, read and change controls start from that window. send and the text functions go
 * through sendAs, which gives up after kTimeout and then ends the process, while a posted message
 * needs fence or waitUntil before a test can rely on its effect. Failures are recorded with
 * ADD_FAILURE and a null, false or empty result, so the test runs on after them. iconOf also
 * shares the screen with tests in other processes and takes turns by a named mutex.
 */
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

#include "drawn_pixels.h"

namespace zelmar::driver {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// On Windows wchar_t and char16_t both hold one UTF-16 unit but are distinct types, so the units
// are copied one by one; surrogate pairs come through unchanged.
std::wstring wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}
std::u16string u16(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

// The first call has no buffer and returns the size, the second fills it. The length is passed
// explicitly, so the result has no terminator and a null inside the text is converted like any
// other character.
std::string convertToBytes(UINT codePage, std::u16string_view text, DWORD flags) {
    // The API treats a length of zero as an error, so empty text takes this way out.
    if (text.empty()) {
        return {};
    }
    const std::wstring source = wide(text);
    const int size =
        WideCharToMultiByte(codePage, flags, source.data(), static_cast<int>(source.size()),
                            nullptr, 0, nullptr, nullptr);
    // A failed first call gives size 0 and with it an empty string.
    std::string bytes(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(codePage, flags, source.data(), static_cast<int>(source.size()),
                        bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// The same two passes as convertToBytes. Without MB_ERR_INVALID_CHARS in the flags, malformed
// bytes do not make the conversion fail.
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

// Names longer than 63 units are cut. A failed call has length 0 and gives an empty name, which
// equals none of the class names compared here.
std::wstring classNameOf(HWND window) {
    std::array<wchar_t, 64> name{};
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return std::wstring(name.data(), static_cast<std::size_t>(std::max(length, 0)));
}

// This is the system's class for dialogs, and message boxes have it too, so both kinds pass.
bool isDialogClass(HWND window) {
    return classNameOf(window) == L"#32770";
}

// The callback must be a plain function pointer, so the lambda captures nothing and the visitor
// travels as an address in the LPARAM. The enumeration ends before this function returns, so the
// address of the local visitor stays valid.
template <class Visit>
void forEachTopLevel(Visit visit) {
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            (*reinterpret_cast<Visit*>(context))(window);
            // The enumeration runs to its end; a visitor that wants the first match has to ignore
            // the later ones itself.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&visit));
}

// EnumChildWindows also goes down into the children of children, so controls nested in a child
// dialog are visited as well.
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

// The window's text for a failure message, without waiting on a thread that may be stuck: a
// short WM_GETTEXT, or else the text that the system keeps for the window (its caption; an edit
// control keeps its text to itself).
std::u16string quickText(HWND window) {
    std::array<char16_t, 512> buffer{};
    DWORD_PTR copied = 0;
    if (SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(),
                            reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG, 500,
                            &copied) == 0) {
        copied = static_cast<DWORD_PTR>(
            std::max(InternalGetWindowText(window, reinterpret_cast<LPWSTR>(buffer.data()),
                                           static_cast<int>(buffer.size())),
                     0));
    }
    // The count is capped at 511 units, so a count larger than the buffer cannot make the string
    // read beyond it.
    return std::u16string(buffer.data(), std::min<std::size_t>(copied, buffer.size() - 1));
}

// Built for failure messages, so it takes quickText and not text: text goes through sendAs, and a
// window that does not answer would bring reportUnanswered back here.
std::string describe(HWND window) {
    if (window == nullptr) {
        return "(no window)";
    }
    std::ostringstream out;
    out << "window " << window << " (" << toUtf8(u16(classNameOf(window))) << " \""
        << toUtf8(quickText(window)) << "\", id " << GetDlgCtrlID(window) << ")";
    return out.str();
}

// A dialog as the user sees it: its caption and, for a message box, its text.
std::string describeDialog(HWND dialog) {
    std::ostringstream out;
    out << "\"" << toUtf8(quickText(dialog)) << "\"";
    // Dialogs without a control of this id are described by their caption alone.
    if (HWND message = GetDlgItem(dialog, kMessageBoxTextId); message != nullptr) {
        out << ": \"" << toUtf8(quickText(message)) << "\"";
    }
    out << " (window " << dialog << ")";
    return out.str();
}

// Puts each visible dialog on a line of its own. The " none" starts with a space because the
// caller's sentence ends in a colon.
std::string describeDialogsOf(DWORD processId) {
    std::string list;
    forEachTopLevel([&](HWND window) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && isDialogClass(window) && IsWindowVisible(window)) {
            list += "\n  " + describeDialog(window);
        }
    });
    return list.empty() ? std::string(" none") : list;
}

// Messages outside the table are printed in hex, so WM_COMMAND reads "message 0x111". The UDM_ and
// TBM_ numbers lie in the range from WM_USER up, where a number's meaning depends on the control
// class; their names fit the spin and trackbar controls that this driver sends them to.
std::string messageName(UINT message) {
    constexpr std::array<std::pair<UINT, std::string_view>, 15> kNames{{
        {WM_NULL, "WM_NULL"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"},
        {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
        {EM_GETIMESTATUS, "EM_GETIMESTATUS"},
        {EM_SETIMESTATUS, "EM_SETIMESTATUS"},
        {BM_CLICK, "BM_CLICK"},
        {BM_GETCHECK, "BM_GETCHECK"},
        {STM_GETICON, "STM_GETICON"},
        {UDM_GETPOS32, "UDM_GETPOS32"},
        {UDM_SETPOS32, "UDM_SETPOS32"},
        {TBM_GETPOS, "TBM_GETPOS"},
        {TBM_SETPOS, "TBM_SETPOS"},
        {TBM_GETRANGEMIN, "TBM_GETRANGEMIN"},
        {TBM_GETRANGEMAX, "TBM_GETRANGEMAX"},
    }};
    for (const auto& [value, name] : kNames) {
        if (value == message) {
            return std::string(name);
        }
    }
    std::ostringstream out;
    out << "message 0x" << std::hex << message;
    return out.str();
}

// A thread that does not answer is stuck in the handler of this or an earlier message; the
// dialogs it shows tell why. Ending its process turns every later send of the test into an
// immediate failure, where each would otherwise wait out the timeout again.
void reportUnanswered(HWND window, UINT message) {
    // A send to a destroyed window fails as well, but here there is no process left to look up or
    // end.
    if (!IsWindow(window)) {
        ADD_FAILURE() << messageName(message) << " sent to window " << window
                      << ", which no longer exists";
        return;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // The report is composed before the process is ended, because its dialogs vanish with it and
    // could no longer be listed.
    ADD_FAILURE() << "no answer within " << kTimeout.count() << " ms to " << messageName(message)
                  << " sent to " << describe(window) << "; the dialogs that process " << processId
                  << " shows:" << describeDialogsOf(processId) << "\nThe driver ends the process.";
    // TerminateProcess needs the first access right, the wait after it the second.
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
        process != nullptr) {
        TerminateProcess(process, kEndedByDriver);
        // TerminateProcess only starts the ending. The wait lets the windows disappear, so that
        // later sends find them gone.
        WaitForSingleObject(process, static_cast<DWORD>(kTimeout.count()));
        CloseHandle(process);
    }
}

// Sends through the A or the W form: the A form converts texts to and from code page 932 bytes.
template <class Unit>
std::optional<LRESULT> sendAs(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is refused without a failure of its own: control has already reported the
    // missing id, and its callers can hand the null straight on.
    if (window == nullptr) {
        return std::nullopt;
    }
    DWORD_PTR result = 0;
    const auto timeout = static_cast<UINT>(kTimeout.count());
    LRESULT answered = 0;
    if constexpr (sizeof(Unit) == 1) {
        answered =
            SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, timeout, &result);
    } else {
        answered =
            SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, timeout, &result);
    }
    // Zero here means that the call failed or timed out. The handler's own answer lies in result,
    // so a handler that answers 0 still counts as having answered.
    if (answered == 0) {
        reportUnanswered(window, message);
        return std::nullopt;
    }
    return static_cast<LRESULT>(result);
}

// The system carries the texts of WM_GETTEXT and WM_SETTEXT across processes, so a buffer of this
// process can be passed to a window of the program.
template <class Unit>
std::basic_string<Unit> readText(HWND window) {
    // The length is asked for in the W form for both unit types, which gives UTF-16 units to
    // reckon from.
    const std::optional<LRESULT> length = sendAs<char16_t>(window, WM_GETTEXTLENGTH, 0, 0);
    if (!length) {
        return {};
    }
    // The A length may count bytes or characters; twice the characters is room enough.
    const std::size_t room =
        static_cast<std::size_t>(std::max<LRESULT>(*length, 0)) * (sizeof(Unit) == 1 ? 2 : 1) + 1;
    // For a text of three kana, the A form has room for 3 * 2 + 1 = 7 bytes, six for the kana in
    // code page 932 and one for the terminator; the W form has room for 3 + 1 = 4 units.
    std::basic_string<Unit> buffer(room, Unit{});
    const std::optional<LRESULT> copied =
        sendAs<Unit>(window, WM_GETTEXT, room, reinterpret_cast<LPARAM>(buffer.data()));
    // The count in the answer leaves out the terminator. An unanswered send counts as 0 and gives
    // an empty string, and the cap at room - 1 keeps a larger count within what was offered.
    buffer.resize(
        std::min(static_cast<std::size_t>(std::max<LRESULT>(copied.value_or(0), 0)), room - 1));
    return buffer;
}

// A view need not end in a null, which WM_SETTEXT requires, so a terminated copy is sent. The
// result is true when the window answers with a nonzero value; no answer counts as false.
template <class Unit>
bool writeText(HWND window, std::basic_string_view<Unit> value) {
    const std::basic_string<Unit> terminated(value);
    return sendAs<Unit>(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(terminated.c_str()))
               .value_or(0) != 0;
}

// Takes the first dialog of the process that has no owner, whether it is visible or not;
// waitForMainWindow adds the test for visibility. The owner test leaves out message boxes and
// dialogs that belong to the main window.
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

// A wait of zero milliseconds asks for the state without blocking. The exit code alone could not
// tell, since a running process reports STILL_ACTIVE (259), which an ended one may also return. A
// null handle gives nullopt.
std::optional<DWORD> exitCodeIfEnded(HANDLE process) {
    if (process == nullptr || WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return code;
}

// The name serves as a directory name, so the separators in it are replaced: the parameterised
// test "Suite/Case.Name/0" becomes "Suite_Case.Name_0".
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

}  // namespace

// --- Text ---------------------------------------------------------------------------------------

std::string toCp932(std::u16string_view text) {
    // With this flag a character that code page 932 lacks becomes the default character and not a
    // similar-looking one, so a lossy conversion shows in the bytes.
    return convertToBytes(932, text, WC_NO_BEST_FIT_CHARS);
}
std::u16string fromCp932(std::string_view bytes) {
    return convertFromBytes(932, bytes);
}
std::string toUtf8(std::u16string_view text) {
    // WC_NO_BEST_FIT_CHARS is not accepted for UTF-8 and would make the call fail, which is why
    // the flags are a parameter.
    return convertToBytes(CP_UTF8, text, 0);
}
std::u16string fromUtf8(std::string_view text) {
    return convertFromBytes(CP_UTF8, text);
}

// --- Files --------------------------------------------------------------------------------------

fs::path freshWorkDir(const fs::path& root) {
    // A stage on another system code page runs the same tests at the same time: it gets
    // directories of its own.
    std::string name = testName();
    // On code page 1252, for example, the test Suite.Name works in "Suite.Name.cp1252".
    if (GetACP() != 932) {
        name += ".cp" + std::to_string(GetACP());
    }
    const fs::path dir = (root.empty() ? workRoot() : root) / name;
    std::error_code error;
    // Leftovers of an earlier run go first. A directory that does not exist yet is no error for
    // remove_all.
    fs::remove_all(dir, error);
    fs::create_directories(dir, error);
    // The path is returned even when this check fails; the recorded failure tells the test that
    // the directory cannot be used.
    if (error || !fs::is_directory(dir)) {
        ADD_FAILURE() << "cannot create the working directory " << dir.string() << ": "
                      << error.message();
    }
    return dir;
}

// Binary mode keeps line ends as given, without turning \n into \r\n.
bool writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check after it also sees an error that comes up
    // only then.
    out.close();
    if (!out) {
        ADD_FAILURE() << "cannot write " << file.string();
        return false;
    }
    return true;
}

// A file that cannot be opened gives nullopt, an empty one an empty string, so a test can tell the
// two apart.
std::optional<std::string> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Tests write settings in UTF-8, while the file gets code page 932 bytes, by way of UTF-16. Bytes
// that this conversion could not produce, such as malformed ones, need writeSettingsBytes.
bool writeSettings(const fs::path& dir, std::string_view utf8Text) {
    return writeSettingsBytes(dir, toCp932(fromUtf8(utf8Text)));
}

bool writeSettingsBytes(const fs::path& dir, std::string_view bytes) {
    return writeFile(dir / kSettingsFile, bytes);
}

std::optional<std::string> readSettingsBytes(const fs::path& dir) {
    return readFile(dir / kSettingsFile);
}

// The way back from writeSettings: code page 932 to UTF-16 to UTF-8. A missing file stays nullopt
// and does not turn into an empty text.
std::optional<std::string> readSettings(const fs::path& dir) {
    const std::optional<std::string> bytes = readSettingsBytes(dir);
    if (!bytes) {
        return std::nullopt;
    }
    return toUtf8(fromCp932(*bytes));
}

// --- The shell ----------------------------------------------------------------------------------

std::vector<ShellOpen> readShellOpens(const fs::path& dir) {
    // A log that does not exist yet gives an empty list and no failure, so waitForShellOpens can
    // poll from before the first request.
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
        // The first tab divides the line and later ones stay in the second field: "a\tb\tc" gives
        // "a" and "b\tc".
        entries.push_back({fromUtf8(std::string_view(line).substr(0, tab)),
                           fromUtf8(std::string_view(line).substr(tab + 1))});
    }
    return entries;
}

// Returns what the last reading found: possibly more than count entries, or fewer after a timeout,
// which waitUntil has then reported.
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
    // "/work/out" becomes "Z:\work\out". A path that does not start with a slash gets no drive
    // added, but its slashes are turned as well.
    std::u16string path = fromUtf8(hostPath);
    if (path.starts_with(u'/')) {
        path.insert(0, u"Z:");  // a Unix path, seen through Wine's drive of the root
    }
    std::replace(path.begin(), path.end(), u'/', u'\\');
    return fs::path(wide(path));
}

// The environment variable goes before the path set at build time, so a test exe can be pointed at
// another program without a rebuild. An empty result means that neither is there, which launch
// reports.
fs::path programPath() {
    std::array<wchar_t, 1024> fromEnvironment{};
    const DWORD length = GetEnvironmentVariableW(L"ZELMAR_PROGRAM", fromEnvironment.data(),
                                                 static_cast<DWORD>(fromEnvironment.size()));
    // The call returns 0 for a variable that is not set, and the size it would need when the
    // buffer is too small. Both fall through to the built-in path, so a cut path is not used.
    if (length > 0 && length < fromEnvironment.size()) {
        return fs::path(fromEnvironment.data());
    }
#ifdef ZELMAR_PROGRAM_HOST_PATH
    return fromHostPath(ZELMAR_PROGRAM_HOST_PATH);
#else
    return {};
#endif
}

fs::path testSourceProgramPath() {
#ifdef ZELMAR_TEST_SOURCE_PROGRAM_HOST_PATH
    return fromHostPath(ZELMAR_TEST_SOURCE_PROGRAM_HOST_PATH);
#else
    return {};
#endif
}

// A Program owns its process, and its destructor ends it. The source is emptied here so that a
// single owner remains.
Program::Program(Program&& other) noexcept
    : process(std::exchange(other.process, nullptr)),
      processId(std::exchange(other.processId, 0)),
      window(std::exchange(other.window, nullptr)) {}

Program& Program::operator=(Program&& other) noexcept {
    // Without this test a self-assignment would move the process into old, read back nulls, and
    // end the process when old goes out of scope.
    if (this != &other) {
        // The temporary takes the process held so far and ends it at the end of the block, after
        // the new one has been taken over.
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
    // A program that has already ended keeps its own exit code; one still running is ended with
    // kEndedByDriver.
    if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process, kEndedByDriver);
        // The process holds its exe and possibly files in the working directory until it is really
        // gone, and the next freshWorkDir for that directory has to remove them.
        WaitForSingleObject(process, 5000);
    }
    CloseHandle(process);
}

// The steps build on each other: choose the exe, write its settings, copy it if need be, start it,
// find its window. A failure before the start returns a Program without a process, whose
// destructor does nothing.
Program launch(const fs::path& workDir, const LaunchOptions& options) {
    Program program;
    // An exe named in the options goes first. Otherwise a test source asks for the program built
    // to read one, and without either the ordinary program is taken.
    fs::path exe = !options.exe.empty()         ? options.exe
                   : options.testSource.empty() ? programPath()
                                                : testSourceProgramPath();
    if (exe.empty()) {
        ADD_FAILURE() << "no program to launch: this test was built without the program";
        return program;
    }
    // The settings must be in place before the program starts. Empty settings write nothing, so a
    // file already in the directory stays as it is.
    if (!options.settings.empty() && !writeSettings(workDir, options.settings)) {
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
    // The quotes keep a path with spaces together as the first argument. The string is not const
    // because CreateProcessW may write into the command line it is given.
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // The child inherits the variable; it is set only for this start.
    const std::wstring testSource = wide(fromUtf8(options.testSource));
    // A null value removes the variable, so a program started without a test source does not
    // inherit one from the test's own surroundings.
    SetEnvironmentVariableW(L"ZELMAR_TEST_SOURCE",
                            testSource.empty() ? nullptr : testSource.c_str());
    // Under Wine a start can fail with ERROR_INTERNAL_ERROR while a fresh prefix is still busy
    // with its first processes; that, and only that, is tried again.
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           workDir.c_str(), &startup, &info)) {
            error = ERROR_SUCCESS;
            break;
        }
        // Read straight after the failed call, before another API call can replace it.
        error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR) {
            break;
        }
    }
    // The loop has no return inside, so the variable is removed after a failed start as well as
    // after a good one.
    SetEnvironmentVariableW(L"ZELMAR_TEST_SOURCE", nullptr);
    if (error != ERROR_SUCCESS) {
        ADD_FAILURE() << "cannot start " << exe.string() << " in " << workDir.string() << ": error "
                      << error;
        return program;
    }
    CloseHandle(info.hThread);
    // From here on the Program owns the process, so leaving the test early ends it too.
    program.process = info.hProcess;
    program.processId = info.dwProcessId;
    if (options.waitForWindow) {
        waitForMainWindow(program);
    } else {
        // Without waitForWindow a main window that is still hidden is enough, and so is the end of
        // the program. The latter leaves the window null and records no failure.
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
            // Looked at in each round, so a program that ends during its start stops the wait at
            // once and does not use up the timeout.
            exitCode = exitCodeIfEnded(program.process);
            program.window = findMainWindow(program.processId);
            return exitCode || (program.window != nullptr && IsWindowVisible(program.window));
        },
        "a visible main window (top-level #32770 without owner) of process " +
            std::to_string(program.processId));
    // waitUntil counts an early exit as success, so it is told apart here. Otherwise the window
    // must be visible and its thread must answer settle before it is handed out; in the other
    // cases the Program's window goes back to null.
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

// After a timeout the result is nullopt and the process runs on; the Program's destructor ends it
// later.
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
    // The close is only posted. If the program answers it with a question box, waitForExit runs
    // into its timeout unless something else answers the box.
    closeWindow(program.window);
    return waitForExit(program);
}

// --- Windows and controls -----------------------------------------------------------------------

HWND control(HWND dialog, int id) {
    // Reports a missing control with its id and dialog, so that the overloads taking an id can
    // pass the null on without a check of their own.
    HWND found = GetDlgItem(dialog, id);
    if (found == nullptr) {
        ADD_FAILURE() << "no control " << id << " in " << describe(dialog);
    }
    return found;
}

// For a control that the program creates later: unlike control, it reports a failure only once the
// timeout is over.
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

std::optional<LRESULT> send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return sendAs<char16_t>(window, message, wParam, lParam);
}

bool settle(HWND window) {
    if (window == nullptr) {
        ADD_FAILURE() << "settle: no window";
        return false;
    }
    // An answer shows that the thread takes sent messages again. It says nothing about posted
    // ones, which need fence.
    return send(window, WM_NULL).has_value();
}

namespace {

// The fence is a posted EM_SETIMESTATUS that changes an edit control's IME flags, which the test
// reads back with a sent EM_GETIMESTATUS. A sent message alone cannot be a fence: a thread takes
// every message sent to it before any posted one, so a WM_NULL sent after a post may be answered
// while the post still waits. Posted messages, though, are taken in the order they were posted,
// from one queue for all of a thread's windows (the dialog and message box loops take them
// unfiltered). The flags only matter while an IME composes, which never happens here, and they
// are put back at once. (A control's icon would be a purer marker, but Wine never answers a
// WM_GETICON sent from another process.)
HWND fenceControl(HWND window) {
    HWND found = nullptr;
    // Keeps the first edit control it meets. The calls go from the window itself to its children
    // and then to the thread's other windows, so the nearest one is used.
    const auto take = [&](HWND candidate) {
        if (found == nullptr && classNameOf(candidate) == L"Edit") {
            found = candidate;
        }
    };
    take(window);
    forEachChild(window, take);
    if (found == nullptr) {
        // Any window of the thread will do: they share its queue.
        EnumThreadWindows(
            GetWindowThreadProcessId(window, nullptr),
            [](HWND topLevel, LPARAM context) -> BOOL {
                auto& visit = *reinterpret_cast<decltype(take)*>(context);
                visit(topLevel);
                // forEachChild takes its visitor by value, but the copy still refers to the same
                // found, so a match in it counts here too.
                forEachChild(topLevel, visit);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&take));
    }
    return found;
}

}  // namespace

bool fence(HWND window) {
    HWND marked = window != nullptr ? fenceControl(window) : nullptr;
    if (marked == nullptr) {
        ADD_FAILURE() << "fence: the thread of " << describe(window) << " has no edit control";
        return false;
    }
    const std::optional<LRESULT> before = send(marked, EM_GETIMESTATUS, EMSIS_COMPOSITIONSTRING);
    if (!before) {
        return false;
    }
    // Flipping the three flags gives a value that differs from the present one whatever that is: 0
    // becomes 7, and 1 becomes 6. Without a difference the first reading would already pass for
    // the mark.
    const LRESULT mark = *before ^ (EIMES_GETCOMPSTRATONCE | EIMES_CANCELCOMPSTRINFOCUS |
                                    EIMES_COMPLETECOMPSTRKILLFOCUS);
    if (!PostMessageW(marked, EM_SETIMESTATUS, EMSIS_COMPOSITIONSTRING, mark)) {
        ADD_FAILURE() << "fence: cannot post to " << describe(marked) << ": error "
                      << GetLastError();
        return false;
    }
    bool answered = true;
    const bool passed = waitUntil(
        [&] {
            const std::optional<LRESULT> status =
                send(marked, EM_GETIMESTATUS, EMSIS_COMPOSITIONSTRING);
            answered = status.has_value();
            // A send without an answer also ends the wait, since sendAs has by then reported it
            // and further rounds could bring nothing.
            return !answered || *status == mark;
        },
        "the messages posted to the thread of " + describe(window) + " to be handled");
    if (!passed || !answered) {
        return false;
    }
    // Sent and not posted, so the old flags are back before fence returns and the next fence
    // starts from them.
    return send(marked, EM_SETIMESTATUS, EMSIS_COMPOSITIONSTRING, *before).has_value();
}

namespace {

// GW_OWNER names the direct owner, so a box opened from a dialog is found under that dialog and
// not under the main window.
std::vector<HWND> dialogsOwnedBy(HWND owner, bool hiddenToo) {
    std::vector<HWND> dialogs;
    forEachTopLevel([&](HWND window) {
        if (GetWindow(window, GW_OWNER) == owner && isDialogClass(window) &&
            (hiddenToo || IsWindowVisible(window))) {
            dialogs.push_back(window);
        }
    });
    return dialogs;
}

}  // namespace

std::vector<HWND> ownedDialogs(HWND owner) {
    return dialogsOwnedBy(owner, false);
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
    // The dialog may turn up while its thread is still setting it up; an answer means that it can
    // now be read and clicked.
    if (found != nullptr && !settle(found)) {
        return nullptr;
    }
    return found;
}

// For tests that expect an action to open nothing. A modal dialog runs a message loop of its own
// that takes the fence as well, so the fences pass in both cases and the search for owned dialogs
// decides. What opens later, from a timer for instance, is not covered.
bool handledWithoutOwnedDialog(HWND owner) {
    // Twice: handling a posted key posts more behind the first fence (the message loop's
    // TranslateMessage posts the key's WM_CHAR).
    if (!fence(owner) || !fence(owner)) {
        return false;
    }
    // A dialog's loop shows it only once the queue is empty, so it may take the fence first.
    const std::vector<HWND> dialogs = dialogsOwnedBy(owner, true);
    if (!dialogs.empty()) {
        ADD_FAILURE() << describe(owner) << " unexpectedly owns "
                      << describeDialog(dialogs.front());
        return false;
    }
    return true;
}

// A hidden window counts as gone, just like a destroyed one. The description is made before the
// wait begins, while the window can still be asked for its text.
bool waitUntilGone(HWND window) {
    return waitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); },
                     describe(window) + " to close");
}

std::u16string text(HWND window) {
    return readText<char16_t>(window);
}
std::u16string text(HWND dialog, int id) {
    // With a missing control this is an empty string, besides the failure that control records; a
    // comparison with an expected empty text would still hold.
    return text(control(dialog, id));
}
std::string textBytes(HWND window) {
    return readText<char>(window);
}
std::string textBytes(HWND dialog, int id) {
    return textBytes(control(dialog, id));
}

bool setText(HWND window, std::u16string_view value) {
    // The unit type of the view chooses the W form here and the A form in setTextBytes.
    return writeText(window, value);
}
bool setText(HWND dialog, int id, std::u16string_view value) {
    return setText(control(dialog, id), value);
}
bool setTextBytes(HWND window, std::string_view value) {
    return writeText(window, value);
}
bool setTextBytes(HWND dialog, int id, std::string_view value) {
    return setTextBytes(control(dialog, id), value);
}

// Unlike setText, this sends the characters one at a time through the control's own key handling,
// so its filters and limits apply. A character outside the basic plane goes as two messages, one
// for each surrogate.
bool typeText(HWND window, std::u16string_view value) {
    if (window == nullptr) {
        return false;
    }
    for (const char16_t unit : value) {
        PostMessageW(window, WM_CHAR, unit, 1);
    }
    // The characters are only posted, so the fence holds the return back until the control has
    // handled them. The thread must therefore have an edit control.
    return fence(window);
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
        // waitUntil has reported what was awaited; this adds what was there instead.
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

// The send returns when the click's handler is done. A button that opens a modal dialog does not
// answer until that dialog closes, so sendAs would time out and end the program; such buttons need
// clickPosted.
bool click(HWND button) {
    return send(button, BM_CLICK).has_value();
}
bool click(HWND dialog, int id) {
    return click(control(dialog, id));
}

// Returns before the click is handled; follow it with a wait for its effect, such as
// waitForOwnedDialog or waitUntilGone.
void clickPosted(HWND button) {
    if (button != nullptr) {
        PostMessageW(button, BM_CLICK, 0, 0);
    }
}
void clickPosted(HWND dialog, int id) {
    clickPosted(control(dialog, id));
}

bool isChecked(HWND button) {
    // A missing answer and the indeterminate state of a three-state button both come out as false.
    return send(button, BM_GETCHECK) == BST_CHECKED;
}
bool isChecked(HWND dialog, int id) {
    return isChecked(control(dialog, id));
}
bool isEnabled(HWND window) {
    // Looks at the window's own state. A control in a dialog that a modal box has disabled still
    // counts as enabled.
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
    // The low word is the repeat count and the next byte the scan code. For Enter, scan code 0x1C,
    // down is 0x001C0001, and up is 0xC01C0001 with the bits for "was down" and "is released"
    // added.
    const auto down = static_cast<LPARAM>(1u | (scanCode << 16));
    const auto up = static_cast<LPARAM>(down | 0xC0000000u);
    // Posted to the same queue ahead of the keys, so the focus has moved before the dialog's loop
    // sees the key and works out what Enter or Escape means there. The TRUE says that wParam is a
    // window handle and not a direction.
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
        // A thread's focus window can be null while another program is in front, so the window is
        // brought forward and given the chance to take the focus first.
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
    // No failure is recorded here; the caller has to deal with the null.
    return nullptr;
}

void closeWindow(HWND window) {
    // The same command as the close button in the caption, so the program goes through its usual
    // closing. Posted, so that a question it asks on closing does not block the test.
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

int spinPosition(HWND spin) {
    // An unanswered message also gives 0; the failure recorded by sendAs tells it from a real
    // position of 0.
    return static_cast<int>(send(spin, UDM_GETPOS32).value_or(0));
}
void setSpinPosition(HWND spin, int position) {
    send(spin, UDM_SETPOS32, 0, position);
}
int trackbarPosition(HWND trackbar) {
    return static_cast<int>(send(trackbar, TBM_GETPOS).value_or(0));
}
void setTrackbarPosition(HWND trackbar, int position) {
    // TRUE has the slider redrawn. A trackbar does not notify its parent of a position set by this
    // message, so the program sees it when it next reads the control.
    send(trackbar, TBM_SETPOS, TRUE, position);
}
std::pair<int, int> trackbarRange(HWND trackbar) {
    return {static_cast<int>(send(trackbar, TBM_GETRANGEMIN).value_or(0)),
            static_cast<int>(send(trackbar, TBM_GETRANGEMAX).value_or(0))};
}

// --- Message boxes ------------------------------------------------------------------------------

namespace {

HWND iconStatic(HWND box) {
    HWND found = nullptr;
    forEachChild(box, [&](HWND child) {
        // The type fills the low bits of the style beside independent flags such as SS_NOTIFY, so
        // it is masked out before the comparison. The message comes last in the condition, so it
        // goes only to visible statics of the icon type.
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        if (found == nullptr && classNameOf(child) == L"Static" &&
            (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
            send(child, STM_GETICON).value_or(0) != 0) {
            found = child;
        }
    });
    return found;
}

// 32-bit pixels of a width x height area, either copied from the screen or drawn by draw().
std::vector<std::uint32_t> pixels(int width, int height, const std::function<void(HDC)>& draw) {
    return drawnPixels(width, height, [&](HDC memory, HDC) { draw(memory); });
}

// The mean absolute difference per colour channel, from 0 for equal pictures to 255. Two pixels
// that differ by 30 in a single channel give 30 / (2 * 3) = 5.
double meanDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size() || a.empty()) {
        // Far above any real difference, so pictures that cannot be compared do not become the
        // best match.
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
    // A box without this control is reported, but its caption, buttons and icon are still read.
    if (HWND textControl = GetDlgItem(box, kMessageBoxTextId); textControl != nullptr) {
        info.text = text(textControl);
    } else {
        ADD_FAILURE() << describe(box) << " has no text control " << kMessageBoxTextId;
    }
    forEachChild(box, [&](HWND child) {
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        // The kind is a number in the low bits, not a flag, so it is compared after masking. Check
        // boxes, radio buttons and group boxes share the Button class and are left out here.
        const DWORD kind = style & BS_TYPEMASK;
        if (classNameOf(child) == L"Button" && IsWindowVisible(child) &&
            (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON)) {
            info.buttons.push_back(GetDlgCtrlID(child));
        }
    });
    // Ascending ids, whatever the order on screen. Expected lists must be written the same way:
    // IDYES (6) before IDNO (7).
    std::sort(info.buttons.begin(), info.buttons.end());
    info.hasIcon = iconStatic(box) != nullptr;
    return info;
}

namespace {

// Whether the area shows the icon static itself: no other window (another test's, say) lies over
// any of its corners or its centre. A static without SS_NOTIFY is transparent to hit testing, so
// the point may also name its box.
bool isUncovered(HWND box, HWND icon, const RECT& area) {
    // The right and bottom edges of a RECT lie just outside it, so 2 is taken off there and 1
    // added on the other sides, which puts the points one pixel inside. An area from 0 to 32 is
    // probed at 1, 30 and the centre, 16.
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
    // The top left pixel stands for the box's background, on the condition that the icon is
    // transparent in that corner.
    const std::uint32_t background = shown.front();
    BoxIcon best = BoxIcon::Unknown;
    double bestDifference = 1e9;
    double secondDifference = 1e9;
    for (const auto& [kind, name] : kCandidates) {
        const std::vector<std::uint32_t> drawn = pixels(width, height, [&](HDC dc) {
            // Each candidate is drawn on the same background, so the transparent parts agree and
            // the difference comes from the icon. The channels are taken apart because the bitmap
            // has red in the high byte of the three and a COLORREF has it in the low one.
            HBRUSH brush = CreateSolidBrush(
                RGB((background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF));
            const RECT all{0, 0, width, height};
            FillRect(dc, &all, brush);
            DeleteObject(brush);
            // The zero sizes without DI_DEFAULTSIZE draw the icon at its own size. Icons from
            // LoadIconW are shared and must not be destroyed.
            DrawIconEx(dc, 0, 0, LoadIconW(nullptr, MAKEINTRESOURCEW(name)), 0, 0, 0, nullptr,
                       DI_NORMAL);
        });
        const double difference = meanDifference(shown, drawn);
        if (difference < bestDifference) {
            // The former best moves down to second place, so the two smallest differences remain
            // whatever the order of the candidates.
            secondDifference = bestDifference;
            bestDifference = difference;
            best = kind;
        } else if (difference < secondDifference) {
            secondDifference = difference;
        }
    }
    // The match must be close and also stand out from the next one. A best of 3 needs a second
    // above 10; a best of 7 with a second of 15 is Unknown, because 18 would have to be exceeded.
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
            // If the wait runs out, held_ stays false and the destructor does not release a mutex
            // that this thread does not own.
            held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        }
    }
    ~ScreenCaptureTurn() {
        // A mutex belongs to the thread that took it, so the object must be destroyed on the
        // thread that made it. The release comes first, while the handle is still open.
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
        // None means that the box has no icon control. Unknown, the other result without a name,
        // means that an icon is there but was not recognised in time.
        return BoxIcon::None;
    }
    const ScreenCaptureTurn turn;
    RECT original{};
    GetWindowRect(box, &original);
    // On top and near the corner of the screen, as the icon is judged by what the screen really
    // shows. The box is not activated, so the focus stays where it was.
    SetWindowPos(box, HWND_TOP, 8, 8, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    settle(box);
    BoxIcon verdict = BoxIcon::Unknown;
    const auto end = Clock::now() + kTimeout;
    while (verdict == BoxIcon::Unknown && Clock::now() < end) {
        // The screen may still hold what lay there before the move, so the box and its controls
        // are painted anew before each capture.
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        settle(box);
        RECT area{};
        // Read again in each round, in screen coordinates, which both the hit tests and the copy
        // need.
        GetWindowRect(icon, &area);
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        // Too small for the inset points of isUncovered. The break leaves Unknown but still passes
        // the lines that put the box back.
        if (width <= 2 || height <= 2) {
            break;
        }
        if (isUncovered(box, icon, area)) {
            const std::vector<std::uint32_t> shown = pixels(width, height, [&](HDC dc) {
                HDC screen = GetDC(nullptr);
                BitBlt(dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
                ReleaseDC(nullptr, screen);
            });
            // Tested again after the copy: a window that came over the icon in between would be in
            // the pixels. Such a capture is dropped and the next round tries again.
            if (!shown.empty() && isUncovered(box, icon, area)) {
                verdict = closestStandardIcon(shown, width, height);
            }
        }
        if (verdict == BoxIcon::Unknown) {
            // Another window may have come to the front, so the box is raised once more, and the
            // short pause gives the other programs time to paint or move on.
            SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
        }
    }
    // The box goes back to its old position, so a later check of where it opened still holds. Its
    // place in the stacking order is left as it is now.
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
    // Posted, because the click closes the box and may lead the program straight into its next
    // dialog, which would hold up a sent click.
    clickPosted(button);
    return waitUntilGone(box);
}

// --- Waiting ------------------------------------------------------------------------------------

bool waitUntil(const std::function<bool()>& test, std::string_view what,
               std::chrono::milliseconds timeout) {
    // The steady clock does not jump when the system time is changed.
    const auto end = Clock::now() + timeout;
    for (;;) {
        // The test comes before the look at the clock, so it runs at least once even with a
        // timeout of 0, and once more after the last pause. A test that sends messages can take
        // longer than the timeout, which is looked at only between rounds.
        if (test()) {
            return true;
        }
        if (Clock::now() >= end) {
            // The failure is recorded here, so callers can simply pass the false on.
            ADD_FAILURE() << "timed out after " << timeout.count() << " ms waiting for " << what;
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

}  // namespace zelmar::driver
