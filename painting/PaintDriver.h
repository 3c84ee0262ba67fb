#pragma once

#include "Canvas.h"
#include "PaintObserver.h"
#include "PaintingData.h"
#include "Picture.h"
#include "RandomSource.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace canvasfall {

struct PaintSettings {
    int technique = 1; // the Paint setting, 0..4; any other value paints no pass
    int filterLevel = 100; // the Filter setting
    std::int32_t delayCount = 11840; // (30000 - Speed) * 2
};

enum class PaintStatus { Painting, Finished };

class PaintDriverPrivate;

// Paints one picture after another with the chosen technique, a few waves per call, so the
// window keeps its event loop between waves. Time is passed in by the caller (a monotonic
// clock), so the sequence never depends on the frame rate or on the machine's speed.
class PaintDriver {
public:
    explicit PaintDriver(RandomSource& random);
    ~PaintDriver();

    // Starts painting picture, which was loaded from path. A path other than the last painted
    // one (compared exactly) is captured anew, with a fresh shuffled order; the same path reuses
    // the previous capture and grows the same regions in the same order, whatever the technique
    // (technique 0 repaints a repeated picture too); a same path whose picture changed size is
    // captured anew. Returns a message when the picture is too large to paint (more than
    // PaintingData::MaxSide on a side or PaintingData::MaxPixels in all); the driver is then
    // idle, techniqueRan() is false and lastPainted() empty. Calling it during a painting
    // abandons that painting.
    std::optional<std::string> begin(const PictureView& picture, const std::string& path,
        const PaintSettings& settings, std::chrono::nanoseconds now);
    std::optional<std::string> begin(const Picture& picture, const std::string& path,
        const PaintSettings& settings, std::chrono::nanoseconds now)
    {
        return begin(picture.view(), path, settings, now);
    }

    // Paints every wave that is due by now (bounded work per call; what is left stays due) and
    // says whether the painting goes on. Once Finished, every inner pixel has been drawn in the
    // technique's last colouring; the outer ring is the caller's to show with the whole picture.
    PaintStatus advance(std::chrono::nanoseconds now, Canvas& canvas);

    // When the next wave is due, so the caller can sleep until then; nanoseconds::max() when
    // nothing is being painted. A time at or before the last `now` means more is due already.
    std::chrono::nanoseconds nextDue() const;

    bool isPainting() const;

    // False when the last painting's technique was outside 0..4: no pass ran, so the picture
    // cycle must not start counting.
    bool techniqueRan() const;

    const std::string& lastPainted() const;

    // Tells observer (or nobody, with nullptr) what the painting does from now on. The observer
    // must outlive its use.
    void setObserver(PaintObserver* observer);

    // The data of the last capture: size, `PaintOrder`, `PixelSaved`.
    const PaintingData& paintingData() const;

private:
    std::unique_ptr<PaintDriverPrivate> d;
};

} // namespace canvasfall
