#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <windows.h>

namespace canvasfall::testing {

// Writes a 24-bit BMP whose pixel at x, y is red 200, green x, blue y: each pixel tells where it
// came from, and red and blue differ everywhere, so a decoder or a capture that mistakes one
// channel for the other shows.
inline void writeBmp(const std::filesystem::path& path, int width, int height)
{
    const int row = (width * 3 + 3) / 4 * 4;
    BITMAPFILEHEADER file {};
    BITMAPINFOHEADER info {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(row * height);
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    for (int y = height - 1; y >= 0; --y) {
        std::string line(static_cast<std::size_t>(row), '\0');
        for (int x = 0; x < width; ++x) {
            line[static_cast<std::size_t>(x) * 3] = static_cast<char>(y);
            line[static_cast<std::size_t>(x) * 3 + 1] = static_cast<char>(x);
            line[static_cast<std::size_t>(x) * 3 + 2] = static_cast<char>(200);
        }
        out.write(line.data(), row);
    }
}

} // namespace canvasfall::testing
