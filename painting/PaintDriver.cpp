/*
 * Runs a painting technique's passes over a captured picture in real time. begin captures the
 * picture's painting data, or reuses it, then looks up the technique's passes and starts the first
 * one. advance lets the region painter work in bounded slices until the next wave is not yet due,
 * restoring the captured pixels between passes. A due time moves forward one wave duration per
 * finished wave, and nextDue tells the caller when to call advance again. An optional observer
 * hears of each capture and each pass start.
 */
#include "painting/PaintDriver.h"

#include "painting/PaintPacing.h"
#include "painting/RegionPainter.h"
#include "painting/TechniqueTable.h"

#include <span>

namespace canvasfall {

class PaintDriverPrivate {
public:
    explicit PaintDriverPrivate(RandomSource& source)
        : random(source)
    {
    }

    void startPass(std::size_t index)
    {
        passIndex = index;
        const PaintPass& pass = passes[index];
        // Techniques whose modules read no masks leave them as the last technique set them.
        if (pass.masks)
            masks = *pass.masks;
        if (observer != nullptr)
            observer->passStarted(static_cast<int>(index) + 1, pass.module, masks);
        // The painter starts from the data as it stands, which is why begin captures or restores
        // it and advance restores it before each later pass.
        painter.startPass(data, pass.module, masks, settings.filterLevel);
    }

    RandomSource& random;
    PaintObserver* observer = nullptr;
    PaintingData data;
    bool hasCapture = false;
    RegionPainter painter;
    std::string lastPainted;
    PaintSettings settings;
    std::span<const PaintPass> passes;
    std::size_t passIndex = 0;
    ChannelMasks masks;
    bool painting = false;
    bool techniqueRan = false;
    std::chrono::nanoseconds due { 0 };
    std::chrono::nanoseconds waveDuration { 0 };
};

PaintDriver::PaintDriver(RandomSource& random)
    : d(std::make_unique<PaintDriverPrivate>(random))
{
}

PaintDriver::~PaintDriver() = default;

std::optional<std::string> PaintDriver::begin(const PictureView& picture, const std::string& path,
    const PaintSettings& settings, std::chrono::nanoseconds now)
{
    // Cleared first, so a failed capture or an empty technique leaves the driver idle instead of
    // still painting the previous picture.
    d->painting = false;
    d->techniqueRan = false;
    d->passes = {};

    // A repeated picture reuses its capture, so its regions grow in the same order as last time.
    // A picture whose size changed under the same path is captured anew: the old data would
    // paint outside it.
    const bool sameCapture = d->hasCapture && path == d->lastPainted
        && picture.width == d->data.width() && picture.height == d->data.height();
    if (sameCapture) {
        d->data.restorePixels();
    } else {
        if (auto problem = d->data.capture(picture, d->random)) {
            // Forgetting the path makes the next begin capture again, even for the same path.
            d->hasCapture = false;
            d->lastPainted.clear();
            return problem;
        }
        d->hasCapture = true;
        if (d->observer != nullptr)
            d->observer->pictureCaptured(d->data);
    }
    d->lastPainted = path;

    d->settings = settings;
    d->passes = passesOfTechnique(settings.technique);
    d->techniqueRan = !d->passes.empty();
    if (!d->techniqueRan)
        return std::nullopt;
    d->waveDuration = waveDuration(settings.delayCount);
    // Due at once: the first advance at or after now starts painting straight away.
    d->due = now;
    d->painting = true;
    d->startPass(0);
    return std::nullopt;
}

PaintStatus PaintDriver::advance(std::chrono::nanoseconds now, Canvas& canvas)
{
    // The loop stops when painting ends, when the next wave lies in the future, or when work runs
    // out; a WorkSpent stop leaves due unchanged, so the next advance resumes at once.
    std::int64_t work = MaxWorkPerAdvance;
    while (d->painting && d->due <= now && work > 0) {
        switch (d->painter.paint(canvas, d->observer, work)) {
        case PainterStop::WaveEnded:
            // Adding to due keeps waves on a fixed schedule, so a late call catches up: with due
            // 0, a 10 ms wave and now at 35 ms, waves are painted until due reaches 40 ms.
            d->due += d->waveDuration;
            break;
        case PainterStop::WorkSpent:
            break;
        case PainterStop::PassEnded:
            if (d->passIndex + 1 < d->passes.size()) {
                // Each pass starts again from the captured colours, since the previous pass
                // changed the data.
                d->data.restorePixels();
                d->startPass(d->passIndex + 1);
            } else {
                d->painting = false;
            }
            break;
        }
    }
    return d->painting ? PaintStatus::Painting : PaintStatus::Finished;
}

std::chrono::nanoseconds PaintDriver::nextDue() const
{
    // The largest duration while idle, so a caller waiting for the earliest due time never wakes
    // for this driver.
    return d->painting ? d->due : std::chrono::nanoseconds::max();
}

bool PaintDriver::isPainting() const
{
    return d->painting;
}

bool PaintDriver::techniqueRan() const
{
    return d->techniqueRan;
}

const std::string& PaintDriver::lastPainted() const
{
    return d->lastPainted;
}

void PaintDriver::setObserver(PaintObserver* observer)
{
    d->observer = observer;
}

const PaintingData& PaintDriver::paintingData() const
{
    return d->data;
}

} // namespace canvasfall
