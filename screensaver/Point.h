#pragma once

namespace canvasfall {

// A position on the screen in whole pixels, in global coordinates unless said otherwise.
struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

} // namespace canvasfall
