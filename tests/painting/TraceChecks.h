#pragma once

#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace canvasfall::testing {

// The records of a trace, split into lines.
inline std::vector<std::string> traceLines(const std::string& trace)
{
    std::vector<std::string> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Where the pixels of each pass were drawn, in drawing order, with the seeds marked: the shape
// and order of the regions without their colours.
inline std::vector<std::vector<std::string>> regionsByPass(const std::string& trace)
{
    std::vector<std::vector<std::string>> passes;
    for (const std::string& line : traceLines(trace)) {
        if (line.starts_with("pass ")) {
            passes.emplace_back();
        } else if (line.starts_with("seed ") || line == "wave") {
            passes.back().push_back(line);
        } else if (line.starts_with("draw ")) {
            // Keep "draw x y", drop the colour.
            passes.back().push_back(line.substr(0, line.rfind(' ')));
        }
    }
    return passes;
}

// Every pass draws every inner pixel of a width × height picture exactly once and no ring pixel.
inline void expectEveryInnerPixelOncePerPass(const std::string& trace, int width, int height)
{
    for (const auto& pass : regionsByPass(trace)) {
        std::map<std::pair<int, int>, int> drawn;
        for (const std::string& record : pass) {
            if (!record.starts_with("draw "))
                continue;
            std::istringstream in(record.substr(5));
            int x = 0;
            int y = 0;
            in >> x >> y;
            EXPECT_TRUE(x > 0 && y > 0 && x < width - 1 && y < height - 1)
                << "ring pixel drawn: " << record;
            ++drawn[{ x, y }];
        }
        const int inner = width > 2 && height > 2 ? (width - 2) * (height - 2) : 0;
        EXPECT_EQ(static_cast<int>(drawn.size()), inner);
        for (const auto& [position, times] : drawn)
            EXPECT_EQ(times, 1) << "pixel " << position.first << "," << position.second;
    }
}

} // namespace canvasfall::testing
