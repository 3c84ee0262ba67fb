#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace canvasfall {

// Decides when the pixels painted since the last present go to the screen. Presenting is what
// costs (the window system copies every changed tile, and each present wakes the X server and
// this process), while drawing into memory is nearly free. So a frame with nothing new presents
// nothing, and a frame with only a few new pixels waits for more to join them, but never longer
// than LongestHold, which is still too short for the eye to see it lag.
class FrameRule {
public:
    // How often the painting looks at the clock while waves are due.
    static constexpr std::chrono::nanoseconds FramePeriod = std::chrono::milliseconds(16);
    // Fewer pixels than this are held back for a later frame.
    static constexpr std::int64_t SmallChange = 400;
    // The longest a painted pixel waits before it is presented.
    static constexpr std::chrono::nanoseconds LongestHold = std::chrono::milliseconds(100);

    enum class Decision { NothingNew, Hold, Present };

    // What to do at now with pendingPixels drawn since the last present.
    Decision decide(std::chrono::nanoseconds now, std::int64_t pendingPixels);

    // The moment held pixels must be presented by; nothing while none are held.
    std::optional<std::chrono::nanoseconds> presentBy() const;

    // Forgets held pixels, as when the whole canvas was presented another way.
    void clear() { m_heldSince.reset(); }

private:
    std::optional<std::chrono::nanoseconds> m_heldSince;
};

} // namespace canvasfall
