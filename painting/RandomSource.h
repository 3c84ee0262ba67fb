#pragma once

#include <span>

namespace canvasfall {

// Uniform random numbers in [0, 1) of single precision, as the shuffle of the paint order draws
// them. The product seeds one from the time of day; tests and the renderer use a fixed seed.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float nextUniform() = 0;

    // The next values.size() numbers, in the order nextUniform() would give them. The shuffle
    // draws one number a pixel, so a source that can make them in a tight loop, without a call
    // for each, should.
    virtual void fillUniform(std::span<float> values)
    {
        for (float& value : values)
            value = nextUniform();
    }
};

} // namespace canvasfall
