#pragma once

#include <string_view>

namespace canvasfall {

// Compares two file names as a person reads them: a run of digits counts as the number it spells,
// so "img2" comes before "img10", and letters are compared without regard to ASCII case. Other
// bytes, UTF-8 included, compare by value. Names equal by that reading ("IMG1" and "img01") are
// ordered by their bytes, so the order is total and the same on every machine. Negative when a
// comes first, positive when b does, zero only for equal names.
int compareNaturally(std::string_view a, std::string_view b);

inline bool naturallyBefore(std::string_view a, std::string_view b)
{
    return compareNaturally(a, b) < 0;
}

} // namespace canvasfall
