// Writes the icon of Canvasfall.scr and its installer: the built-in landscape's square around the
// sun, at the sizes Windows shows icons at, as 32-bit pictures in one .ico file; and, when asked,
// the same square as the PNG files of a Linux icon theme (NxN/apps/NAME.png at the sizes
// desktops look for). The icons are kept in the repository, so neither build needs a drawing
// step of its own; a test of the Linux build checks that they are still what this program makes.
// Usage: make-icon OUTPUT.ico [THEME_FOLDER NAME]
#include "screensaver/LandscapeAtDusk.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using canvasfall::LandscapeAtDusk;

namespace {

constexpr std::array<int, 5> Sides { 16, 24, 32, 48, 64 };
// The sizes of the hicolor theme's application icons that desktops ask for, from menus (16) to
// application grids (256); the landscape's square is larger than the largest.
constexpr std::array<int, 8> ThemeSides { 16, 22, 24, 32, 48, 64, 128, 256 };
// The square of the landscape the icon shows: its right part, with the sun near the middle.
constexpr int SquareSide = LandscapeAtDusk::Size.height;
constexpr int SquareLeft = LandscapeAtDusk::Size.width - SquareSide;

struct Bytes {
    std::vector<std::uint8_t> data;

    void add16(unsigned value)
    {
        data.push_back(static_cast<std::uint8_t>(value & 0xFF));
        data.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
    }
    void add32(std::uint32_t value)
    {
        add16(value & 0xFFFF);
        add16(value >> 16);
    }
    void append(const Bytes& other)
    {
        data.insert(data.end(), other.data.begin(), other.data.end());
    }
};

// The square shrunk to side x side pixels, each the mean of the landscape's pixels it covers,
// weighted by how much of each it covers; rows from the top, 0xFFRRGGBB.
std::vector<std::uint32_t> shrunk(const std::vector<std::uint32_t>& landscape, int side)
{
    const double scale = double(SquareSide) / side;
    // How much of landscape pixel `source` lies within [from, to), in pixels.
    const auto overlap = [](int source, double from, double to) {
        return std::max(0.0, std::min<double>(source + 1, to) - std::max<double>(source, from));
    };
    std::vector<std::uint32_t> pixels;
    for (int row = 0; row < side; ++row) {
        const double top = row * scale;
        const double bottom = top + scale;
        for (int column = 0; column < side; ++column) {
            const double left = SquareLeft + column * scale;
            const double right = left + scale;
            std::array<double, 3> sum {};
            double weights = 0;
            for (int y = static_cast<int>(top); y < bottom && y < SquareSide; ++y) {
                for (int x = static_cast<int>(left); x < right && x < LandscapeAtDusk::Size.width;
                     ++x) {
                    const double weight = overlap(y, top, bottom) * overlap(x, left, right);
                    const std::uint32_t pixel
                        = landscape[static_cast<std::size_t>(y) * LandscapeAtDusk::Size.width + x];
                    for (int channel = 0; channel < 3; ++channel)
                        sum[channel] += weight * (pixel >> (16 - 8 * channel) & 0xFF);
                    weights += weight;
                }
            }
            std::uint32_t pixel = 0xFF000000u;
            for (int channel = 0; channel < 3; ++channel)
                pixel |= static_cast<std::uint32_t>(sum[channel] / weights + 0.5)
                    << (16 - 8 * channel);
            pixels.push_back(pixel);
        }
    }
    return pixels;
}

// One picture of the icon: a bitmap header of twice the height (the colours, then the mask),
// the colours from the bottom row up, and an empty mask, as every pixel is opaque.
Bytes iconImage(const std::vector<std::uint32_t>& pixels, int side)
{
    const int maskRow = (side + 31) / 32 * 4;
    Bytes image;
    image.add32(40);
    image.add32(static_cast<std::uint32_t>(side));
    image.add32(static_cast<std::uint32_t>(side * 2));
    image.add16(1);
    image.add16(32);
    image.add32(0);
    image.add32(static_cast<std::uint32_t>(side * side * 4 + maskRow * side));
    for (int unused = 0; unused < 4; ++unused)
        image.add32(0);
    for (int row = side - 1; row >= 0; --row)
        for (int column = 0; column < side; ++column)
            image.add32(pixels[static_cast<std::size_t>(row) * side + column]);
    image.data.insert(image.data.end(), static_cast<std::size_t>(maskRow * side), 0);
    return image;
}

// Writes THEME_FOLDER/NxN/apps/NAME.png at every size of the theme; false when one fails.
bool writeThemeIcons(
    const std::vector<std::uint32_t>& landscape, const QString& folder, const QString& name)
{
    for (const int side : ThemeSides) {
        const std::vector<std::uint32_t> pixels = shrunk(landscape, side);
        QImage image(side, side, QImage::Format_RGB32);
        for (int row = 0; row < side; ++row)
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * side, side,
                reinterpret_cast<std::uint32_t*>(image.scanLine(row)));
        const QString size = QStringLiteral("%1x%1").arg(side);
        const QString apps = folder + QLatin1Char('/') + size + QStringLiteral("/apps");
        const QString path = apps + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(apps) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(path));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT.ico [THEME_FOLDER NAME]\n", argv[0]);
        return 2;
    }
    const std::vector<std::uint32_t> landscape = LandscapeAtDusk::pixels();
    std::vector<Bytes> images;
    for (const int side : Sides)
        images.push_back(iconImage(shrunk(landscape, side), side));

    Bytes icon;
    icon.add16(0);
    icon.add16(1); // an icon, not a cursor
    icon.add16(static_cast<unsigned>(Sides.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * Sides.size());
    for (std::size_t index = 0; index < Sides.size(); ++index) {
        icon.data.push_back(static_cast<std::uint8_t>(Sides[index]));
        icon.data.push_back(static_cast<std::uint8_t>(Sides[index]));
        icon.data.push_back(0); // no palette
        icon.data.push_back(0);
        icon.add16(1);
        icon.add16(32);
        icon.add32(static_cast<std::uint32_t>(images[index].data.size()));
        icon.add32(offset);
        offset += static_cast<std::uint32_t>(images[index].data.size());
    }
    for (const Bytes& image : images)
        icon.append(image);

    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(icon.data.data()),
        static_cast<std::streamsize>(icon.data.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    if (argc == 4
        && !writeThemeIcons(
            landscape, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])))
        return 1;
    return 0;
}
