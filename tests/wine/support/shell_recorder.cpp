// Registered in the test prefix as the program that opens .txt files. Instead of showing the
// file it appends "<argument>\t<current directory>\n" (UTF-8) to shell-open.log in the opened
// file's directory, where the test that caused it reads it.
#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <string>

namespace {

std::string utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::wstring argument = arguments != nullptr && count > 1 ? arguments[1] : L"";
    LocalFree(arguments);

    std::error_code error;
    const std::filesystem::path workingDirectory = std::filesystem::current_path(error);
    const std::filesystem::path opened = std::filesystem::absolute(argument, error);
    const std::filesystem::path log = opened.parent_path() / L"shell-open.log";
    const std::string line = utf8(argument) + "\t" + utf8(workingDirectory.wstring()) + "\n";

    // Appends are atomic per write; retry while another writer holds the file.
    for (int attempt = 0; attempt < 200; ++attempt) {
        HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
            CloseHandle(file);
            return 0;
        }
        Sleep(10);
    }
    return 1;
}
