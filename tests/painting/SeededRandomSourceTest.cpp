#include "painting/SeededRandomSource.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace canvasfall {
namespace {

// A seed must shuffle the same paint order as it always has: the numbers are those of
// std::mt19937, whether they are drawn one at a time or in batches of any size, across the
// renewals of the generator's state every 624 numbers.
TEST(SeededRandomSource, DrawsTheNumbersOfTheStandardMersenneTwister)
{
    const std::vector<std::size_t> batches { 1, 0, 623, 2, 624, 1000, 3, 1250, 1, 5000 };
    for (std::uint32_t seed : { 0U, 1U, 5489U, 20240607U, 4294967295U }) {
        std::mt19937 standard(seed);
        const auto expected = [&standard] {
            return static_cast<float>(static_cast<std::uint32_t>(standard()) >> 8) / 16777216.0f;
        };
        SeededRandomSource source(seed);
        std::size_t drawn = 0;
        for (std::size_t batch : batches) {
            std::vector<float> values(batch);
            source.fillUniform(values);
            values.push_back(source.nextUniform());
            for (float value : values) {
                ASSERT_EQ(value, expected()) << "seed " << seed << " number " << drawn;
                ++drawn;
            }
        }
    }
}

} // namespace
} // namespace canvasfall
