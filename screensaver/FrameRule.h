#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace canvasfall {

// Decides when the pixels painted since the last present go to the screen. Presenting is what
// costs (the window system copies every changed tile, and each present wakes the X server and
// this process), while drawing into memory is nearly free. So a frame with nothing new presents
// nothing, and a frame with only a few new pixels waits for more to join them, but never longer
// than LongestHold, which is still too short for the eye to see it lag. The first pixels of a
// canvas are the exception: they go out at once, however few, because they are what tells the
// viewer that the painting has begun.
class FrameRule {
public:
    // How often the painting looks at the clock while waves are due and large: 25 times a second,
    // as film shows its frames, so a large wave is still seen spreading. Each look costs several
    // wake-ups of this process and of the X server (on X11 every present waits for the server to
    // have read the pixels before the next is drawn); measured at 1920 x 1080 with first-run
    // settings, looking every 16 ms made 170 context switches a second and 4.2 % of a core while
    // painting, every 33 ms 97-107 and 1.8-3.0 %, every 40 ms 87-90 and 1.6-1.8 %, with no
    // difference the eye can see in a slow reveal.
    static constexpr std::chrono::nanoseconds FramePeriod = std::chrono::milliseconds(40);
    // How often it looks while the waves are small. Measured at 1920 x 1080, first-run settings,
    // nine frames in ten carry fewer than 1,000 pixels: scattered dots the eye cannot follow
    // one by one, so a few of them together every CalmFramePeriod look the same, and each frame
    // costs several wake-ups of this process and of the X server.
    static constexpr std::chrono::nanoseconds CalmFramePeriod = std::chrono::milliseconds(50);
    // A frame with at least this many new pixels keeps the short period for the next one.
    static constexpr std::int64_t LargeChange = 5000;
    // Fewer pixels than this are held back for a later frame.
    static constexpr std::int64_t SmallChange = 400;
    // The longest a painted pixel waits before it is presented.
    static constexpr std::chrono::nanoseconds LongestHold = std::chrono::milliseconds(100);

    enum class Decision { NothingNew, Hold, Present };

    // What to do at now with pendingPixels drawn since the last present.
    Decision decide(std::chrono::nanoseconds now, std::int64_t pendingPixels);

    // The moment held pixels must be presented by; nothing while none are held.
    std::optional<std::chrono::nanoseconds> presentBy() const;

    // How long to wait before the next frame: FramePeriod at first and after a frame that drew
    // LargeChange pixels or more, CalmFramePeriod after a smaller one.
    std::chrono::nanoseconds framePeriod() const { return m_calm ? CalmFramePeriod : FramePeriod; }

    // Forgets held pixels and the size of the last frame, as when a new canvas is shown.
    void clear()
    {
        m_heldSince.reset();
        m_calm = false;
        m_presentedAny = false;
    }

private:
    std::optional<std::chrono::nanoseconds> m_heldSince;
    bool m_calm = false;
    bool m_presentedAny = false; // since the canvas was new
};

} // namespace canvasfall
