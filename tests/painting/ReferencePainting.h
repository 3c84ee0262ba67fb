/*
 * Produces the reference trace that the engine is compared with. capturePixels copies the colours,
 * shuffles the paint order, marks the border, saves a copy and logs the size and order.
 * runTechnique, or setMasks followed by runPass, then runs filterPaint once per pass, with
 * restorePixels between passes. The caller sets FilterLevel first, captures, runs passes, calls
 * finish and reads trace. Red, Green, Blue, ColorSum and the masks are members shared by splitRGB,
 * colourRule and filterPaint, so each value is whatever the last step wrote.
 */
#pragma once

// A deliberately plain second implementation of the painting, written straight from the
// description of the original program: two-dimensional arrays with the unused extra column and
// row, `WaveCurrent` copied from `WaveNext` before each wave is expanded, shared `Red`, `Green`,
// `Blue` and `ColorSum` values, floating-point `SplitRGB`, and one uninterrupted loop per pass.
// Only the tolerance is computed in 64 bits, as the engine promises. The engine's trace must
// match this one record for record.

#include "painting/Picture.h"
#include "painting/RandomSource.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace canvasfall::testing {

class ReferencePainting {
public:
    // 20000000 exceeds 16777215, the largest value three 0..255 channels can compose to, so it
    // never equals a real colour.
    static constexpr std::int32_t PaintedMark = 20000000;

    // `CapturePixels`, writing the size and the shuffled order to the trace.
    void capturePixels(const Picture& picture, RandomSource& random)
    {
        W = picture.width;
        H = picture.height;
        PixelColor.assign(static_cast<std::size_t>(W) + 1, std::vector<std::int32_t>(H + 1, 0));
        PixelCount = W * H;
        // Positions run from 1 to PixelCount, and index 0 stays unused.
        PaintOrder.assign(static_cast<std::size_t>(PixelCount) + 1, { 0, 0 });
        WaveNext.assign(static_cast<std::size_t>(PixelCount) + 1, { 0, 0 });
        WaveCurrent.assign(static_cast<std::size_t>(PixelCount) + 1, { 0, 0 });
        int k = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                ++k;
                PixelColor[x][y] = picture.at(x, y);
                PaintOrder[k] = { x, y };
            }
        }
        for (k = 1; k <= PixelCount; ++k) {
            const double r = random.nextUniform();
            // Maps r in [0, 1) to 1..PixelCount. For example, 80 pixels and r = 0.5 give floor(41)
            // = 41. RasterOrderRandom's (k − 0.5) / N gives j = k, so each slot swaps with itself.
            const auto j = static_cast<std::size_t>(std::floor(r * PixelCount + 1));
            const auto kept = PaintOrder[j];
            PaintOrder[j] = PaintOrder[k];
            PaintOrder[k] = kept;
        }
        // Marking happens after the shuffle, so border pixels still hold places in the order but
        // are skipped as seeds. It also keeps every neighbour lookup from an inner pixel inside
        // the arrays. With a width or height of 2, every pixel is border and no seed exists.
        for (int x = 0; x < W; ++x) {
            PixelColor[x][0] = PaintedMark;
            PixelColor[x][H - 1] = PaintedMark;
        }
        for (int y = 0; y < H; ++y) {
            PixelColor[0][y] = PaintedMark;
            PixelColor[W - 1][y] = PaintedMark;
        }
        // The copy is taken after marking, so restorePixels brings back the border marks as well
        // as the colours.
        PixelSaved = PixelColor;
        trace << "size " << W << ' ' << H << '\n';
        for (k = 1; k <= PixelCount; ++k)
            trace << "order " << k << ' ' << PaintOrder[k][0] << ' ' << PaintOrder[k][1] << '\n';
    }

    void restorePixels() { PixelColor = PixelSaved; }

    // The passes of `ClickPaint` for one technique, after the capture or the restore.
    void runTechnique(int technique)
    {
        struct Pass {
            int module;
            int red, green, blue; // -1: the masks stay as they are
        };
        std::vector<Pass> passes;
        // Any other technique leaves passes empty, so nothing but the final end record is written.
        switch (technique) {
        case 0:
            passes = { { 1, -1, -1, -1 } };
            break;
        case 1:
            passes = { { 2, 1, 0, 0 }, { 2, 1, 1, 0 }, { 2, 1, 1, 1 } };
            break;
        case 2:
            passes = { { 3, -1, -1, -1 }, { 1, -1, -1, -1 } };
            break;
        case 3:
            passes = { { 4, 0, 0, 1 }, { 4, 0, 1, 1 }, { 4, 1, 1, 1 } };
            break;
        case 4:
            passes = { { 5, -1, -1, -1 }, { 1, -1, -1, -1 } };
            break;
        default:
            break;
        }
        for (std::size_t p = 0; p < passes.size(); ++p) {
            // The first pass uses the captured state. Later passes need the saved colours because
            // each pass overwrites every pixel it paints with the mark.
            if (p > 0)
                restorePixels();
            // Masks persist on the object, so a pass that sets none uses whatever an earlier call
            // left.
            if (passes[p].red >= 0)
                setMasks(passes[p].red, passes[p].green, passes[p].blue);
            runPass(static_cast<int>(p) + 1, passes[p].module);
        }
    }

    void setMasks(int red, int green, int blue)
    {
        RedMask = red;
        GreenMask = green;
        BlueMask = blue;
    }

    // One call of a module's `FilterPaint`, announced as pass number pass.
    void runPass(int pass, int module)
    {
        trace << "pass " << pass << " module " << module << " masks " << RedMask << ' ' << GreenMask
              << ' ' << BlueMask << '\n';
        filterPaint(module);
    }

    void finish() { trace << "end\n"; }

    std::int64_t FilterLevel = 0;
    std::ostringstream trace;

private:
    void splitRGB()
    {
        // Example: 197121 gives Red 1, Blue floor(3.007…) = 3, and Green (197121 − 196608 − 1) /
        // 256 = 2.
        Red = CurColor % 256;
        Blue = static_cast<int>(std::floor(CurColor / 65536.0));
        Green = static_cast<int>(std::nearbyint((CurColor - Blue * 65536.0 - Red) / 256.0));
    }

    std::int32_t compose(int r, int g, int b) { return r + 256 * g + 65536 * b; }

    // Module 3 averages: a sum of 100 gives nearbyint(33.3) = 33. Module 4 moves each channel from
    // that average toward its own value, all the way when the mask is 1. The default subtracts the
    // smallest channel, so (200, 150, 90) becomes (110, 60, 0).
    std::int32_t colourRule(int module)
    {
        switch (module) {
        case 1:
            return CurColor;
        case 2:
            return compose(RedMask * Red, GreenMask * Green, BlueMask * Blue);
        case 3: {
            const int level = static_cast<int>(std::nearbyint(ColorSum / 3.0));
            return compose(level, level, level);
        }
        case 4: {
            const double v = ColorSum / 3.0;
            return compose(static_cast<int>(std::nearbyint(v + RedMask * (Red - v))),
                static_cast<int>(std::nearbyint(v + GreenMask * (Green - v))),
                static_cast<int>(std::nearbyint(v + BlueMask * (Blue - v))));
        }
        default: {
            int m = Red < Green ? Red : Green;
            m = Blue < m ? Blue : m;
            return compose(Red - m, Green - m, Blue - m);
        }
        }
    }

    void draw(int x, int y, std::int32_t colour)
    {
        char hex[8];
        // Prints the low byte (red) first, so records read red, green, blue, two hex digits each.
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
            (colour >> 16) & 0xFF);
        trace << "draw " << x << ' ' << y << ' ' << hex << '\n';
    }

    void filterPaint(int module)
    {
        // The order of these eight offsets fixes the order in which neighbours are tested, and so
        // the draw order within a wave.
        static constexpr int Dx[8] = { +1, 0, +1, -1, -1, 0, -1, +1 };
        static constexpr int Dy[8] = { 0, +1, +1, -1, 0, -1, +1, -1 };
        const std::int32_t end = PixelCount;
        for (std::int32_t i = 1; i <= end; ++i) {
            const int x = PaintOrder[i][0];
            const int y = PaintOrder[i][1];
            // A marked pixel is either border or already painted by an earlier region.
            if (PixelColor[x][y] == PaintedMark)
                continue;
            trace << "seed " << i << ' ' << x << ' ' << y << '\n';
            CurColor = PixelColor[x][y];
            splitRGB();
            const std::int64_t s = Blue + Red + Green;
            // Only modules 3 and up read ColorSum in colourRule, so modules 1 and 2 leave it as it
            // was.
            if (module >= 3)
                ColorSum = static_cast<int>(s);
            draw(x, y, colourRule(module));
            PixelColor[x][y] = PaintedMark;
            WaveNext[1] = { x, y };
            std::int32_t n = 1;
            while (n > 0) {
                const std::int32_t m = n;
                n = 0;
                // WaveNext is refilled from index 1 while this wave is expanded, so the wave must
                // be read from a separate copy.
                for (std::int32_t k = 1; k <= m; ++k)
                    WaveCurrent[k] = WaveNext[k];
                for (std::int32_t k = 1; k <= m; ++k) {
                    const int px = WaveCurrent[k][0];
                    const int py = WaveCurrent[k][1];
                    for (int d = 0; d < 8; ++d) {
                        const int qx = px + Dx[d];
                        const int qy = py + Dy[d];
                        // Seeds and wave pixels are inner pixels, so qx and qy stay within 0..W −
                        // 1 and 0..H − 1.
                        CurColor = PixelColor[qx][qy];
                        if (CurColor == PaintedMark)
                            continue;
                        splitRGB();
                        ColorSum = Blue + Red + Green;
                        // The bounds are strict. Filter 0 or below accepts nothing, and Filter 1
                        // accepts only an equal sum. With s = 300 and Filter 40, sums 261 to 339
                        // are accepted.
                        if (s - FilterLevel < ColorSum && ColorSum < s + FilterLevel) {
                            // Marking as soon as a pixel is accepted stops a pixel that touches
                            // two wave pixels from being taken twice.
                            PixelColor[qx][qy] = PaintedMark;
                            draw(qx, qy, colourRule(module));
                            ++n;
                            WaveNext[n] = { qx, qy };
                        }
                    }
                }
                // This record is also written for a wave that found no new pixel, so every seed
                // yields at least one wave record.
                trace << "wave\n";
            }
        }
    }

    int W = 0;
    int H = 0;
    std::int32_t PixelCount = 0;
    std::vector<std::vector<std::int32_t>> PixelColor;
    std::vector<std::vector<std::int32_t>> PixelSaved;
    std::vector<std::array<int, 2>> PaintOrder;
    std::vector<std::array<int, 2>> WaveNext;
    std::vector<std::array<int, 2>> WaveCurrent;
    std::int32_t CurColor = 0;
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    int ColorSum = 0;
    int RedMask = 0;
    int GreenMask = 0;
    int BlueMask = 0;
};

} // namespace canvasfall::testing
