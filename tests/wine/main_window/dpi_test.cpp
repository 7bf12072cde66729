// The main window at 96, 144 and 192 DPI: the system DPI of the prefix (LogPixels) set before the
// program starts. Every control stays inside the client area and its group box, the length
// fields stand either side of the dash, and their text is drawn in the dialog's own font, told by
// the glyphs on screen (Wine does not answer WM_GETFONT across processes); the output field's
// font is fixed-width, told by the widths of its text on screen; the window holds the
// program's icon at the big and small icon sizes of the DPI. These tests change the prefix's
// registry and capture the screen, so they run alone.
#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "main_window_checks.h"
#include "painted_window.h"

namespace zelmar::test {
namespace {

// HKCU\Control Panel\Desktop LogPixels for the programs started while it lives; the value that
// was there before (or its absence) comes back afterwards.
class SystemDpi {
public:
    explicit SystemDpi(DWORD dpi) {
        DWORD size = sizeof previous_;
        hadValue_ = RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_DWORD, nullptr,
                                 &previous_, &size) == ERROR_SUCCESS;
        set_ = RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_DWORD, &dpi, sizeof dpi) ==
               ERROR_SUCCESS;
    }
    ~SystemDpi() {
        if (hadValue_) {
            RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_DWORD, &previous_,
                            sizeof previous_);
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue);
        }
    }
    SystemDpi(const SystemDpi&) = delete;
    SystemDpi& operator=(const SystemDpi&) = delete;

    explicit operator bool() const { return set_; }

private:
    static constexpr const wchar_t* kKey = L"Control Panel\\Desktop";
    static constexpr const wchar_t* kValue = L"LogPixels";
    DWORD previous_ = 0;
    bool hadValue_ = false;
    bool set_ = false;
};

RECT screenRect(HWND window) {
    RECT area{};
    GetWindowRect(window, &area);
    return area;
}

RECT clientOnScreen(HWND window) {
    RECT area{};
    GetClientRect(window, &area);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

std::string describe(const RECT& r) {
    std::ostringstream out;
    out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return out.str();
}

::testing::AssertionResult isInside(const RECT& inner, const RECT& outer) {
    if (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
        inner.bottom <= outer.bottom && inner.right > inner.left && inner.bottom > inner.top) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << describe(inner) << " is not inside " << describe(outer);
}

// The template's group box with this text, and its static dash.
HWND childWithText(HWND dialog, std::u16string_view text) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (driver::text(child) == text) {
            return child;
        }
    }
    ADD_FAILURE() << "no control \"" << driver::toUtf8(text) << "\"";
    return nullptr;
}

// The bounding box of the text's pixels inside a control's client area: those far from the
// area's commonest colour, its background.
RECT inkBox(const paint::Capture& shot, const RECT& area) {
    std::map<std::uint32_t, int> counts;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            ++counts[shot.at(x, y)];
        }
    }
    const std::uint32_t background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    const auto isInk = [&](std::uint32_t pixel) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = static_cast<int>((pixel >> shift) & 0xFF);
            const int b = static_cast<int>((background >> shift) & 0xFF);
            if (std::abs(a - b) >= 128) {
                return true;
            }
        }
        return false;
    };
    RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (isInk(shot.at(x, y))) {
                box.left = std::min(box.left, static_cast<LONG>(x));
                box.top = std::min(box.top, static_cast<LONG>(y));
                box.right = std::max(box.right, static_cast<LONG>(x + 1));
                box.bottom = std::max(box.bottom, static_cast<LONG>(y + 1));
            }
        }
    }
    return box;
}

// The pixels of a box, to compare two glyph images.
std::vector<std::uint32_t> pixelsOf(const paint::Capture& shot, const RECT& box) {
    std::vector<std::uint32_t> pixels;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            pixels.push_back(shot.at(x, y));
        }
    }
    return pixels;
}

// A 24-bit BMP of the capture, for a person to look at.
void saveBitmap(const std::filesystem::path& file, const paint::Capture& shot) {
    const int width = shot.width();
    const int height = shot.height();
    const int rowBytes = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER fileHeader{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(rowBytes * height);
    fileHeader.bfType = 0x4D42;  // "BM"
    fileHeader.bfOffBits = sizeof fileHeader + sizeof info;
    fileHeader.bfSize = fileHeader.bfOffBits + info.biSizeImage;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&fileHeader), sizeof fileHeader);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    std::vector<char> row(static_cast<std::size_t>(rowBytes), '\0');
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = shot.at(shot.area.left + x, shot.area.top + y);
            row[static_cast<std::size_t>(x) * 3] = static_cast<char>(pixel & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<char>((pixel >> 8) & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<char>((pixel >> 16) & 0xFF);
        }
        out.write(row.data(), rowBytes);
    }
    EXPECT_TRUE(out.good()) << "cannot write " << file.string();
}

// The program started at the parameter's system DPI, in a working directory of its own.
class MainWindowDpi : public driver::ProgramTest, public ::testing::WithParamInterface<DWORD> {
protected:
    void SetUp() override {
        // Physical pixels whatever the program's DPI, as the screen capture has them.
        ASSERT_NE(SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE), nullptr);
        systemDpi.emplace(GetParam());
        ASSERT_TRUE(*systemDpi);
        ASSERT_TRUE(start({.settings = "[Setting]\r\nFree=1\r\n"}));  // the free field enabled
    }
    // The program ends before the system DPI is put back: the base's program outlives systemDpi.
    void TearDown() override { program = driver::Program(); }

    std::optional<SystemDpi> systemDpi;  // restored after the program has ended
};

TEST_P(MainWindowDpi, ControlsInPlaceAndLengthFieldsInTheDialogFont) {
    const DWORD dpi = GetParam();
    const HWND window = program.window;

    // The system DPI took effect: the window is about 325 pixels wide at 96 DPI.
    const RECT outer = screenRect(window);
    const LONG expectedWidth = MulDiv(325, static_cast<int>(dpi), 96);
    EXPECT_LE(std::abs(outer.right - outer.left - expectedWidth), expectedWidth / 10)
        << describe(outer);

    const RECT client = clientOnScreen(window);
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        EXPECT_TRUE(isInside(screenRect(child), client))
            << "control " << GetDlgCtrlID(child) << " \"" << driver::toUtf8(driver::text(child))
            << "\"";
    }
    const RECT lengthGroup = screenRect(childWithText(window, u"文字数"));
    const RECT methodGroup = screenRect(childWithText(window, u"生成方法"));
    const RECT dash = screenRect(childWithText(window, u"―"));
    const RECT first = screenRect(driver::control(window, IDC_LENGTH_FIRST));
    const RECT firstSpin = screenRect(driver::control(window, IDC_LENGTH_FIRST_SPIN));
    const RECT second = screenRect(driver::control(window, IDC_LENGTH_SECOND));
    const RECT secondSpin = screenRect(driver::control(window, IDC_LENGTH_SECOND_SPIN));
    for (const RECT& r : {first, firstSpin, second, secondSpin, dash}) {
        EXPECT_TRUE(isInside(r, lengthGroup));
    }
    for (int id : {IDC_METHOD_RANDOM, IDC_METHOD_REARRANGE}) {
        EXPECT_TRUE(isInside(screenRect(driver::control(window, id)), methodGroup)) << id;
    }
    EXPECT_LE(std::max(first.right, firstSpin.right), dash.left);
    EXPECT_GE(std::min(second.left, secondSpin.left), dash.right);
    const LONG dashMiddle = (dash.top + dash.bottom) / 2;
    EXPECT_TRUE(first.top < dashMiddle && dashMiddle < first.bottom) << describe(first);
    EXPECT_TRUE(second.top < dashMiddle && dashMiddle < second.bottom) << describe(second);

    // The same digits in a length field and in the free field, a template edit field; the
    // focus on the generate button, so that neither shows a caret or a selection.
    ASSERT_TRUE(driver::setText(window, IDC_LENGTH_FIRST, u"88"));
    ASSERT_TRUE(driver::setText(window, IDC_FREE_TEXT, u"88"));
    SendMessageW(window, WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(driver::control(window, IDC_GENERATE)), TRUE);
    const std::optional<paint::Capture> shot = paint::waitUntilPainted(window);
    ASSERT_TRUE(shot) << "the window did not finish painting";
    saveBitmap(dir / ("main-window-" + std::to_string(dpi) + "dpi.bmp"), *shot);
    const RECT inLength = inkBox(*shot, clientOnScreen(driver::control(window, IDC_LENGTH_FIRST)));
    const RECT inFree = inkBox(*shot, clientOnScreen(driver::control(window, IDC_FREE_TEXT)));
    EXPECT_GT(inLength.bottom - inLength.top, 0) << "no text in the length field";
    EXPECT_EQ(inLength.bottom - inLength.top, inFree.bottom - inFree.top);
    EXPECT_EQ(inLength.right - inLength.left, inFree.right - inFree.left);
    EXPECT_TRUE(pixelsOf(*shot, inLength) == pixelsOf(*shot, inFree))
        << "the digits are drawn differently";

    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// The width of a text's ink in a field, once the window has painted it: for "I", eight of a
// character and "I", the advance of eight of that character plus the same for every one.
std::optional<LONG> inkWidth(HWND window, int fieldId, std::u16string_view text) {
    if (!driver::setText(window, fieldId, text)) {
        return std::nullopt;
    }
    const std::optional<paint::Capture> shot = paint::waitUntilPainted(window);
    if (!shot) {
        ADD_FAILURE() << "the window did not finish painting";
        return std::nullopt;
    }
    const RECT ink = inkBox(*shot, clientOnScreen(driver::control(window, fieldId)));
    return ink.right - ink.left;
}

// I, l and 1, O and 0 take one width in the output field, as in a fixed-width face, while the
// dialog's proportional font of the free field makes W far wider than I; the output field keeps
// the template's place and size (those of the free field, but for the top) and its text the
// dialog font's height.
TEST_P(MainWindowDpi, OutputFieldShowsThePasswordInAFixedWidthFace) {
    const HWND window = program.window;
    const RECT output = screenRect(driver::control(window, IDC_OUTPUT));
    const RECT free = screenRect(driver::control(window, IDC_FREE_TEXT));
    EXPECT_EQ(output.left, free.left);
    EXPECT_EQ(output.right - output.left, free.right - free.left);
    EXPECT_EQ(output.bottom - output.top, free.bottom - free.top);
    SendMessageW(window, WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(driver::control(window, IDC_GENERATE)), TRUE);

    const auto framed = [](char16_t c) { return u"I" + std::u16string(8, c) + u"I"; };
    const std::optional<LONG> narrow = inkWidth(window, IDC_OUTPUT, framed(u'I'));
    ASSERT_TRUE(narrow);
    EXPECT_GT(*narrow, 0);
    for (const char16_t c : std::u16string_view(u"l1iOo0WmM")) {
        SCOPED_TRACE(driver::toUtf8(std::u16string(1, c)));
        EXPECT_EQ(inkWidth(window, IDC_OUTPUT, framed(c)), narrow);
    }
    const std::optional<LONG> freeNarrow = inkWidth(window, IDC_FREE_TEXT, framed(u'I'));
    const std::optional<LONG> freeWide = inkWidth(window, IDC_FREE_TEXT, framed(u'W'));
    ASSERT_TRUE(freeNarrow && freeWide);
    EXPECT_GT(*freeWide - *freeNarrow, 16) << "the dialog font looks fixed-width";

    // Digits of the two fonts stand about as tall.
    ASSERT_TRUE(driver::setText(window, IDC_OUTPUT, u"88"));
    ASSERT_TRUE(driver::setText(window, IDC_FREE_TEXT, u"88"));
    const std::optional<paint::Capture> shot = paint::waitUntilPainted(window);
    ASSERT_TRUE(shot) << "the window did not finish painting";
    saveBitmap(dir / ("output-field-" + std::to_string(GetParam()) + "dpi.bmp"), *shot);
    const RECT inOutput = inkBox(*shot, clientOnScreen(driver::control(window, IDC_OUTPUT)));
    const RECT inFree = inkBox(*shot, clientOnScreen(driver::control(window, IDC_FREE_TEXT)));
    const LONG freeHeight = inFree.bottom - inFree.top;
    EXPECT_GT(freeHeight, 0);
    EXPECT_LE(std::abs((inOutput.bottom - inOutput.top) - freeHeight), std::max(2L, freeHeight / 5))
        << describe(inOutput) << " " << describe(inFree);
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

// The program's icon as the window should hold it at this size: loaded from the exe the way the
// program loads it, drawn on black and on white. The pixels that come out the same on both are
// the icon's opaque ones.
struct IconImage {
    int size = 0;
    std::vector<std::uint32_t> onBlack;
    std::vector<std::uint32_t> onWhite;
};

std::vector<std::uint32_t> drawn(HICON icon, int size, COLORREF background) {
    return driver::drawnPixels(size, size, [&](HDC memory, HDC) {
        HBRUSH brush = CreateSolidBrush(background);
        const RECT all{0, 0, size, size};
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        DrawIconEx(memory, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    });
}

IconImage programIcon(int size) {
    IconImage image{size, {}, {}};
    HMODULE exe = LoadLibraryExW(driver::programPath().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    using LoadIconWithScaleDownFunction = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
    const auto loadIconWithScaleDown = std::bit_cast<LoadIconWithScaleDownFunction>(
        GetProcAddress(LoadLibraryW(L"comctl32.dll"), "LoadIconWithScaleDown"));
    HICON icon = nullptr;
    if (exe == nullptr || loadIconWithScaleDown == nullptr ||
        FAILED(loadIconWithScaleDown(exe, MAKEINTRESOURCEW(IDI_PROGRAM), size, size, &icon))) {
        ADD_FAILURE() << "cannot load icon " << IDI_PROGRAM << " of "
                      << driver::programPath().string();
    } else {
        image.onBlack = drawn(icon, size, RGB(0, 0, 0));
        image.onWhite = drawn(icon, size, RGB(255, 255, 255));
        DestroyIcon(icon);
    }
    if (exe != nullptr) {
        FreeLibrary(exe);
    }
    return image;
}

// The images of the window's X window property _NET_WM_ICON by their width, each 0xAARRGGBB
// pixels from the top. Wine puts the window's big and small icons there for the desktop's task
// bar and window switcher; it cannot send WM_GETICON to another process. Read with xprop, which a
// Unix shell started from here writes into a file of the working directory.
std::map<int, std::vector<std::uint32_t>> x11Icons(HWND window, const std::filesystem::path& dir) {
    std::map<int, std::vector<std::uint32_t>> images;
    const auto xWindow =
        reinterpret_cast<std::uintptr_t>(GetPropW(window, L"__wine_x11_whole_window"));
    if (xWindow == 0) {
        ADD_FAILURE() << "the window has no X window";
        return images;
    }
    const std::filesystem::path output = dir / L"net-wm-icon.txt";
    std::wstring unixOutput = output.wstring();
    if (unixOutput.starts_with(L"Z:")) {
        unixOutput.erase(0, 2);  // Wine's drive of the root
    }
    std::replace(unixOutput.begin(), unixOutput.end(), L'\\', L'/');
    std::wstring command = L"Z:\\bin\\sh -c \"xprop -id " + std::to_wstring(xWindow) +
                           L" -notype -f _NET_WM_ICON 32c _NET_WM_ICON > '" + unixOutput +
                           L".part' && mv '" + unixOutput + L".part' '" + unixOutput + L"'\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION shell{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &shell)) {
        ADD_FAILURE() << "cannot start xprop: error " << GetLastError();
        return images;
    }
    CloseHandle(shell.hThread);
    CloseHandle(shell.hProcess);
    std::optional<std::string> text;
    driver::waitUntil([&] { return (text = driver::readFile(output)).has_value(); },
                      "xprop to write " + output.string());
    if (!text) {
        return images;
    }
    // "_NET_WM_ICON = 32, 32, pixel, ..., 16, 16, pixel, ..."
    std::istringstream values(text->substr(std::min(text->find('='), text->size() - 1) + 1));
    std::vector<std::uint32_t> numbers;
    for (std::string value; std::getline(values, value, ',');) {
        numbers.push_back(static_cast<std::uint32_t>(std::stoul(value)));
    }
    for (std::size_t at = 0; at + 2 <= numbers.size();) {
        const std::size_t width = numbers[at];
        const std::size_t count = width * numbers[at + 1];
        if (at + 2 + count > numbers.size()) {
            ADD_FAILURE() << "_NET_WM_ICON is cut short";
            break;
        }
        images[static_cast<int>(width)].assign(
            numbers.begin() + static_cast<std::ptrdiff_t>(at + 2),
            numbers.begin() + static_cast<std::ptrdiff_t>(at + 2 + count));
        at += 2 + count;
    }
    return images;
}

// The X image shows the icon: opaque exactly where the icon is, in its colours there.
::testing::AssertionResult showsIcon(const std::vector<std::uint32_t>& image,
                                     const IconImage& icon) {
    if (image.size() != icon.onBlack.size()) {
        return ::testing::AssertionFailure()
               << image.size() << " pixels, not " << icon.onBlack.size();
    }
    int differing = 0;
    for (std::size_t i = 0; i < image.size(); ++i) {
        const bool opaque = icon.onBlack[i] == icon.onWhite[i];
        const bool shownOpaque = (image[i] >> 24) == 0xFF;
        if (opaque != shownOpaque || (opaque && (image[i] & 0x00FFFFFFu) != icon.onBlack[i])) {
            ++differing;
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << differing << " of " << image.size() << " pixels differ from the program's icon";
}

TEST_P(MainWindowDpi, BigAndSmallIconsOfTheProgramAtTheSystemIconSizes) {
    const DWORD dpi = GetParam();
    const std::map<int, std::vector<std::uint32_t>> images = x11Icons(program.window, dir);
    for (const int metric : {SM_CXICON, SM_CXSMICON}) {
        const int size = GetSystemMetricsForDpi(metric, dpi);
        SCOPED_TRACE(std::to_string(size) + " x " + std::to_string(size));
        const auto image = images.find(size);
        ASSERT_NE(image, images.end()) << "no icon of this size";
        EXPECT_TRUE(showsIcon(image->second, programIcon(size)));
    }
    EXPECT_EQ(driver::closeAndWait(program), 0u);
}

INSTANTIATE_TEST_SUITE_P(SystemDpi, MainWindowDpi, ::testing::Values(96u, 144u, 192u),
                         [](const ::testing::TestParamInfo<DWORD>& tested) {
                             return std::to_string(tested.param) + "dpi";
                         });

}  // namespace
}  // namespace zelmar::test
