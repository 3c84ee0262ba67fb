#pragma once

#include "painting/Canvas.h"
#include "painting/ColorRules.h"
#include "painting/PaintObserver.h"
#include "painting/PaintingData.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace canvasfall {

// Why RegionPainter::paint returned.
enum class PainterStop {
    WaveEnded, // a wave is complete: time for the yield and the wait
    WorkSpent, // the work allowance ran out in the middle; call again to go on
    PassEnded, // every entry of `PaintOrder` has been dealt with
};

// One pass of `FilterPaint` as a resumable stepper. Seeds are taken in `PaintOrder` order; from
// each unpainted seed a region grows breadth first, wave by wave, over the neighbours whose
// brightness lies strictly within `FilterLevel` of the seed's own. Each call of paint() goes on
// where the last one stopped, so the seeds, waves, pixels and colours are the same however the
// pass is cut into calls.
class RegionPainter {
public:
    // Prepares a pass over data, which the capture or the restore has just filled. The data must
    // outlive the pass.
    void startPass(PaintingData& data, PaintModule module, ChannelMasks masks, int filterLevel);

    // Paints until the current wave ends, the pass ends, or work (counted one for every seed
    // looked at and one for every pixel drawn) is spent. work is decreased by what was done.
    PainterStop paint(Canvas& canvas, PaintObserver* observer, std::int64_t& work);

    bool isPassRunning() const { return m_data != nullptr; }

private:
    template <PaintModule Module>
    PainterStop paintWith(Canvas& canvas, PaintObserver* observer, std::int64_t& work);

    PaintingData* m_data = nullptr;
    PaintModule m_module = PaintModule::OwnColor;
    ChannelMasks m_masks;
    int m_filterLevel = 0;

    // Where the pass stands: the next `PaintOrder` entry to look at, and within a region the
    // seed's brightness and the wave list: [m_waveBegin, m_waveEnd) is the wave being expanded,
    // m_nextParent the next of its pixels to expand, and the next wave is appended at m_listEnd.
    std::int32_t m_nextSeed = 1;
    bool m_inRegion = false;
    int m_seedSum = 0;
    std::size_t m_waveBegin = 0;
    std::size_t m_waveEnd = 0;
    std::size_t m_nextParent = 0;
    std::size_t m_listEnd = 0;
};

} // namespace canvasfall
