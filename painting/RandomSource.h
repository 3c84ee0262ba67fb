#pragma once

namespace canvasfall {

// Uniform random numbers in [0, 1) of single precision, as the shuffle of the paint order draws
// them. The product seeds one from the time of day; tests and the renderer use a fixed seed.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float nextUniform() = 0;
};

} // namespace canvasfall
