// The 32-bit pixels of a width x height area that draw() paints into a memory bitmap: a copy of
// the screen, an icon on a background. Header only, so that the helper exes share it with the
// tests without the driver library.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelmar::driver {

// Top row first; the high byte (unused by GDI) is cleared, so that pixels compare by colour.
template <class Draw>
std::vector<std::uint32_t> drawnPixels(int width, int height, Draw&& draw) {
    std::vector<std::uint32_t> result;
    if (width <= 0 || height <= 0) {
        return result;
    }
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
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        draw(memory, screen);
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits);
        result.assign(first, first + static_cast<std::ptrdiff_t>(width) * height);
        for (std::uint32_t& pixel : result) {
            pixel &= 0x00FFFFFFu;
        }
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return result;
}

}  // namespace zelmar::driver
