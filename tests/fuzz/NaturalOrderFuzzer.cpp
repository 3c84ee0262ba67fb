// The natural order of file names on any three names: it must be a strict total order (no name
// before itself, never both a before b and b before a, a before b and b before c only with a
// before c, and zero only for equal names), or sorting a folder would be undefined behaviour.

#include "screensaver/NaturalOrder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using canvasfall::compareNaturally;

namespace {

int sign(int value)
{
    return (value > 0) - (value < 0);
}

[[noreturn]] void fail(const char* what, std::string_view a, std::string_view b)
{
    std::fprintf(stderr, "%s: \"%.*s\" and \"%.*s\"\n", what, int(a.size()), a.data(),
        int(b.size()), b.data());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Three names, separated by NUL bytes (which no file name holds); missing ones are empty.
    std::array<std::string_view, 3> names;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t end = i + 1 < names.size() ? rest.find('\0') : std::string_view::npos;
        names[i] = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    for (const std::string_view a : names) {
        if (compareNaturally(a, a) != 0)
            fail("A name is not equal to itself", a, a);
        for (const std::string_view b : names) {
            const int order = compareNaturally(a, b);
            if ((order == 0) != (a == b))
                fail("Zero for different names, or not zero for equal ones", a, b);
            if (sign(order) != -sign(compareNaturally(b, a)))
                fail("The order of two names depends on which comes first", a, b);
            for (const std::string_view c : names) {
                if (order < 0 && compareNaturally(b, c) < 0 && compareNaturally(a, c) >= 0)
                    fail("Not transitive: the first comes before the second and the second before "
                         "a third, but not the first before the third",
                        a, c);
            }
        }
    }
    return 0;
}
