// Traces of a few small pictures, recorded from the engine and kept as hashes. However the
// engine is made faster, from the same seed it must take the same seeds and draw the same
// pixels in the same colours and the same order, wave for wave, for every technique and filter.

#include "RenderCommandRunner.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace canvasfall {
namespace {

using testing::imageOf;
using testing::runRender;

// A small integer hash for the pictures' grain: the same numbers with every compiler and
// standard library, unlike the standard distributions.
std::uint32_t mix(std::uint32_t value)
{
    // Alternating xor-shifts and multiplications spread each input bit over the result. Unsigned
    // 32-bit arithmetic wraps by definition, so every platform gives the same value.
    value ^= value >> 16;
    value *= 0x7FEB352DU;
    value ^= value >> 15;
    value *= 0x846CA68BU;
    value ^= value >> 16;
    return value;
}

int grain(int x, int y, int spread)
{
    // Two different multipliers for x and y make (x, y) and (y, x) hash differently. Callers swap
    // the arguments to get separate grain per channel.
    const std::uint32_t bits
        = mix(static_cast<std::uint32_t>(x) * 7919U + static_cast<std::uint32_t>(y) * 104729U);
    // The remainder mod 2 × spread + 1, minus spread, lands in [−spread, spread]. For example,
    // spread 4 gives the nine values −4 to 4.
    return static_cast<int>(bits % static_cast<std::uint32_t>(2 * spread + 1)) - spread;
}

Color clampedColor(int red, int green, int blue)
{
    // Clamping to 0..255 keeps offsets and grain from spilling into a neighbouring channel once
    // composed.
    const auto clamp = [](int value) { return std::clamp(value, 0, 255); };
    return composeColor(clamp(red), clamp(green), clamp(blue));
}

// Calls colorAt row by row from the top, left to right within a row, appending in that order.
template <typename ColorAt> Picture pictureOf(int width, int height, ColorAt colorAt)
{
    Picture picture { width, height, {} };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(colorAt(x, y));
    }
    return picture;
}

// A sky over darker ground, a lit ball with a hard edge, and sensor grain.
Picture photograph()
{
    // 37 × 23 pixels, with a ball centred at (12, 11) holding the points whose squared distance is
    // under 64, that is a radius just under 8.
    return pictureOf(37, 23, [](int x, int y) {
        const int dx = x - 12;
        const int dy = y - 11;
        if (dx * dx + dy * dy < 64) {
            // Light rises where dx + dy is negative. At (10, 9), dx = dy = −2 and light is 12.
            const int light = -3 * (dx + dy);
            return clampedColor(200 + light + grain(x, y, 4), 110 + light + grain(y, x, 4),
                40 + light + grain(x + 1, y, 4));
        }
        // Outside the ball, red grows with x and falls with y, and green and blue fall with y. At
        // y = 22, blue is 230 − 132 = 98 before grain.
        return clampedColor(90 + 2 * x - 3 * y + grain(x, y, 6), 140 - 2 * y + grain(y, x, 6),
            230 - 6 * y + grain(x, y + 1, 6));
    });
}

// Flat colours in diagonal bands crossed by a line: red a little darker than green and
// blue a little brighter, so that Filters 1, 40 and 100 all grow different regions.
Picture clipArt()
{
    // Brightness sums are red 240, green 255, blue 315 and white 750. Filter 40 joins red and
    // green (15 apart) but not blue (60 from green). Filter 100 also joins blue (75 from red).
    // Filter 1 joins only equal sums, and white stays apart.
    const std::vector<Color> palette { composeColor(240, 0, 0), composeColor(0, 255, 0),
        composeColor(60, 60, 195), composeColor(250, 250, 250) };
    return pictureOf(30, 20, [&palette](int x, int y) {
        // Black pixels, with sum 0, where x = 2y draw a line through the bands.
        if (x == 2 * y)
            return composeColor(0, 0, 0);
        // Integer division steps the index every 5 columns and every 4 rows, giving diagonal
        // bands. At (12, 9), 2 + 2 = 4 and 4 mod 4 = 0, so the pixel is red.
        return palette[static_cast<std::size_t>((x / 5 + y / 4) % 4)];
    });
}

// Every pixel a colour of its own.
Picture noise()
{
    // 19 × 13 pixels, each hashed from its raster index and masked to the low 24 bits used for
    // colour.
    return pictureOf(19, 13, [](int x, int y) {
        return static_cast<Color>(mix(static_cast<std::uint32_t>(y * 19 + x)) & 0xFFFFFF);
    });
}

// The name is both the PNG file name and the prefix of each table key, and the seed is passed to
// the renderer's --seed option.
struct RecordedPicture {
    std::string name;
    Picture picture;
    std::uint32_t seed;
};

// The first 16 hex digits of the SHA-256 of each trace, by picture, technique and filter.
const std::map<std::string, std::string> RecordedTraces {
    { "photograph technique 0 filter 0", "687b3f49f0dcdb48" },
    { "photograph technique 0 filter 1", "c5e8b97a029ddd97" },
    { "photograph technique 0 filter 40", "37f3b0c652665ce6" },
    { "photograph technique 0 filter 100", "1a339959f6b23c17" },
    { "photograph technique 0 filter 300", "0bbd10df87ac95f9" },
    { "photograph technique 1 filter 0", "07d347f750f046b9" },
    { "photograph technique 1 filter 1", "10e8aac39aa7fc84" },
    { "photograph technique 1 filter 40", "31952807d666750f" },
    { "photograph technique 1 filter 100", "d35a3776b5b1b8c7" },
    { "photograph technique 1 filter 300", "c6e1eb144c1f30ff" },
    { "photograph technique 2 filter 0", "afe4056378847119" },
    { "photograph technique 2 filter 1", "6caaab03305cc0a0" },
    { "photograph technique 2 filter 40", "0bd8abcbc1d035d8" },
    { "photograph technique 2 filter 100", "98dd051d2119d2b4" },
    { "photograph technique 2 filter 300", "fb7c14def4067110" },
    { "photograph technique 3 filter 0", "696c08ba0de3c0e2" },
    { "photograph technique 3 filter 1", "8a181d2a1e5c31fb" },
    { "photograph technique 3 filter 40", "d708e8f98918c8b9" },
    { "photograph technique 3 filter 100", "7c5bd84dd5ea72b6" },
    { "photograph technique 3 filter 300", "52eb711ede99b44f" },
    { "photograph technique 4 filter 0", "3bb32ad358f1f5ed" },
    { "photograph technique 4 filter 1", "26d47aa20c948791" },
    { "photograph technique 4 filter 40", "b8badadb9923210a" },
    { "photograph technique 4 filter 100", "d5a98028c41bb82c" },
    { "photograph technique 4 filter 300", "bd7c4d9e95e1003c" },
    { "clip-art technique 0 filter 0", "a47816e40f413dae" },
    { "clip-art technique 0 filter 1", "c3f53f462c932c5d" },
    { "clip-art technique 0 filter 40", "f8fe7d81b33793e6" },
    { "clip-art technique 0 filter 100", "d9ea2c27d9867b91" },
    { "clip-art technique 0 filter 300", "c1f569e8c9e3568f" },
    { "clip-art technique 1 filter 0", "a0e21c5b534275bb" },
    { "clip-art technique 1 filter 1", "fea6725eeed46d23" },
    { "clip-art technique 1 filter 40", "614ce1132af6a864" },
    { "clip-art technique 1 filter 100", "ac6f0b9dfc389c74" },
    { "clip-art technique 1 filter 300", "e9dcbb4b84cde63e" },
    { "clip-art technique 2 filter 0", "b43e9dfaf0545d7a" },
    { "clip-art technique 2 filter 1", "4d5534b10aae8424" },
    { "clip-art technique 2 filter 40", "2c9977dc9b0d334e" },
    { "clip-art technique 2 filter 100", "f6ef4c2970ec3625" },
    { "clip-art technique 2 filter 300", "1de0ae1bf8c41149" },
    { "clip-art technique 3 filter 0", "5c1c878e842bda7e" },
    { "clip-art technique 3 filter 1", "312f01455f911ab7" },
    { "clip-art technique 3 filter 40", "64b16dcd91a2555b" },
    { "clip-art technique 3 filter 100", "9f025e3f454fa0c1" },
    { "clip-art technique 3 filter 300", "64a2b8a21676cc3c" },
    { "clip-art technique 4 filter 0", "3ad0b430480f49db" },
    { "clip-art technique 4 filter 1", "697c559872a1c253" },
    { "clip-art technique 4 filter 40", "5d6c11b4d786c616" },
    { "clip-art technique 4 filter 100", "0eeb2d9d4055f004" },
    { "clip-art technique 4 filter 300", "470a9596fcf8159e" },
    { "noise technique 0 filter 0", "2867571e41494bf0" },
    { "noise technique 0 filter 1", "8a76011d34f0853f" },
    { "noise technique 0 filter 40", "7c2b5d60d474d2a5" },
    { "noise technique 0 filter 100", "9ded8654d0cd63cf" },
    { "noise technique 0 filter 300", "00fa4a7f26edb459" },
    { "noise technique 1 filter 0", "a98013974f48b5b0" },
    { "noise technique 1 filter 1", "3bbf62efbbfe73f8" },
    { "noise technique 1 filter 40", "798f8c7e791e300c" },
    { "noise technique 1 filter 100", "53b3d533336f7c10" },
    { "noise technique 1 filter 300", "f49ea6be3011500c" },
    { "noise technique 2 filter 0", "9aac5dd9d42c06af" },
    { "noise technique 2 filter 1", "b7a1c9d7793941bd" },
    { "noise technique 2 filter 40", "f240f0b2ace41108" },
    { "noise technique 2 filter 100", "8cc558cdbd4e01f5" },
    { "noise technique 2 filter 300", "3be683705a05dc24" },
    { "noise technique 3 filter 0", "7cd995eade3519bb" },
    { "noise technique 3 filter 1", "54e3625e63dc50a2" },
    { "noise technique 3 filter 40", "aaff506d149fd6d3" },
    { "noise technique 3 filter 100", "efedbc0086a78f1e" },
    { "noise technique 3 filter 300", "6298824329c7c996" },
    { "noise technique 4 filter 0", "733714602061881f" },
    { "noise technique 4 filter 1", "efe8a3dbb7ccb57e" },
    { "noise technique 4 filter 40", "57ecb7cefec12a47" },
    { "noise technique 4 filter 100", "2a4b1b4d3b1556de" },
    { "noise technique 4 filter 300", "ee9cce6d3d8bdf66" },
};

TEST(RecordedTraces, EveryTechniqueAndFilterPaintsAsRecorded)
{
    // The folder and the files written into it go away when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The seeds cover a small value, a large one and the largest 32-bit unsigned value.
    const std::vector<RecordedPicture> pictures {
        { "photograph", photograph(), 1 },
        { "clip-art", clipArt(), 20240607 },
        { "noise", noise(), 4294967295U },
    };
    for (const RecordedPicture& recorded : pictures) {
        const QString picturePath = folder.filePath(QString::fromStdString(recorded.name + ".png"));
        // Each picture is saved once and read by all 25 renders that follow.
        ASSERT_TRUE(imageOf(recorded.picture).save(picturePath));
        for (int technique = 0; technique <= 4; ++technique) {
            // Five techniques times five filters is 25 traces per picture, 75 in all, one for each
            // table entry.
            for (int filter : { 0, 1, 40, 100, 300 }) {
                const std::string name = recorded.name + " technique " + std::to_string(technique)
                    + " filter " + std::to_string(filter);
                const QString tracePath = folder.filePath(QStringLiteral("trace.txt"));
                // The renderer runs as a command with these options. The trace file is what gets
                // hashed, not the painted image.
                const auto result = runRender({ QStringLiteral("--technique"),
                    QString::number(technique), QStringLiteral("--filter"), QString::number(filter),
                    QStringLiteral("--seed"), QString::number(recorded.seed),
                    QStringLiteral("--trace"), tracePath, picturePath });
                // On a non-zero exit, the renderer's error output is shown to explain the failure.
                ASSERT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();
                QFile trace(tracePath);
                ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
                // The first 16 hex digits of the SHA-256 of the trace file's bytes are 64 bits of
                // the digest.
                const std::string hash
                    = QCryptographicHash::hash(trace.readAll(), QCryptographicHash::Sha256)
                          .toHex()
                          .left(16)
                          .toStdString();
                const auto found = RecordedTraces.find(name);
                // A name missing from the table is compared with an empty string, so it fails.
                // Either way, the message prints a ready-made table line with the hash actually
                // produced.
                EXPECT_EQ(found == RecordedTraces.end() ? std::string() : found->second, hash)
                    << "{ \"" << name << "\", \"" << hash << "\" },";
            }
        }
    }
}

} // namespace
} // namespace canvasfall
