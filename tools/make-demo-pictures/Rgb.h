#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

namespace demo {

// A colour with double channels in 0..255, so shading can be added up before it is rounded.
struct Rgb {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;

    friend Rgb operator+(Rgb a, Rgb b)
    {
        return { a.red + b.red, a.green + b.green, a.blue + b.blue };
    }
    friend Rgb operator*(Rgb a, double f) { return { a.red * f, a.green * f, a.blue * f }; }

    QRgb toQRgb() const
    {
        auto channel
            = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
        return qRgb(channel(red), channel(green), channel(blue));
    }

    static Rgb from(QRgb c) { return { double(qRed(c)), double(qGreen(c)), double(qBlue(c)) }; }
};

inline Rgb mix(Rgb a, Rgb b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return a * (1.0 - t) + b * t;
}

inline double smoothStep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// A colour ramp through evenly spaced stops, t in [0, 1].
template <std::size_t N> Rgb ramp(const Rgb (&stops)[N], double t)
{
    t = std::clamp(t, 0.0, 1.0) * (N - 1);
    const auto index = std::min(static_cast<std::size_t>(t), N - 2);
    return mix(stops[index], stops[index + 1], t - index);
}

} // namespace demo
