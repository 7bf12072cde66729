/*
 * Names a directory after the running test, empties it, and moves settings and other files in and
 * out of it as raw bytes. The settings functions all end in writeFile or readFile; the UTF-8
 * variants add a conversion to or from code page 932 on the way. Nothing is cached, so a read
 * shows what is on disk at that moment.
 */
#include "files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

#include "programs.h"
#include "text.h"

namespace zelmar::driver {

namespace fs = std::filesystem;

namespace {

std::string testName() {
    // Null while no test is running; such callers share the name outside-test.
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name()
                                       : std::string("outside-test");
    // Parameterized tests have slashes in their names: Suite.Case/0 becomes Suite.Case_0, one
    // directory instead of two nested ones.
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

fs::path freshWorkDir(const fs::path& root) {
    // A stage on another system code page runs the same tests at the same time: it gets
    // directories of its own.
    std::string name = testName();
    if (GetACP() != 932) {
        name += ".cp" + std::to_string(GetACP());
    }
    const fs::path dir = (root.empty() ? workRoot() : root) / name;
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
    // Closing flushes the buffer, so an error that shows up only then, such as a full disk, is
    // still seen by the test below.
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
    // An empty file gives an empty string, which callers can tell from the nullopt of a file that
    // cannot be opened.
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

}  // namespace zelmar::driver
