#include "painting/RegionPainter.h"

#include <algorithm>

namespace canvasfall {

namespace {

// The neighbours in the order they are tested: right, below, below right, above left, left,
// above, below left, above right (y grows downwards). This order decides which parent a
// pixel reachable from two of them joins from.
constexpr std::array<int, 8> NeighbourDx { +1, 0, +1, -1, -1, 0, -1, +1 };
constexpr std::array<int, 8> NeighbourDy { 0, +1, +1, -1, 0, -1, +1, -1 };

// A brightness is 0..765, so any tolerance above 766 accepts every neighbour and any at or
// below 0 accepts none: clamping keeps every sum well inside an int whatever the setting.
constexpr int LargestUsefulFilterLevel = 1000;

// How many `PaintOrder` entries ahead of the seed being looked at the painter fetches a seed's
// cell, and the rows around an unpainted one.
constexpr std::int32_t SeedCellLookahead = 16;
constexpr std::int32_t SeedRowsLookahead = 8;

template <PaintModule Module> Color drawnColor(Color color, ChannelMasks masks)
{
    if constexpr (Module == PaintModule::OwnColor) {
        (void)masks;
        return color;
    } else {
        return colorFor(Module, color, masks);
    }
}

} // namespace

void RegionPainter::startPass(
    PaintingData& data, PaintModule module, ChannelMasks masks, int filterLevel)
{
    m_data = &data;
    m_module = module;
    m_masks = masks;
    m_filterLevel = std::clamp(filterLevel, 0, LargestUsefulFilterLevel);
    m_nextSeed = 1;
    m_inRegion = false;
    m_waveBegin = m_waveEnd = m_nextParent = m_listEnd = 0;
}

PainterStop RegionPainter::paint(Canvas& canvas, PaintObserver* observer, std::int64_t& work)
{
    if (m_data == nullptr)
        return PainterStop::PassEnded;
    switch (m_module) {
    case PaintModule::OwnColor:
        return paintWith<PaintModule::OwnColor>(canvas, observer, work);
    case PaintModule::ChannelColor:
        return paintWith<PaintModule::ChannelColor>(canvas, observer, work);
    case PaintModule::GrayColor:
        return paintWith<PaintModule::GrayColor>(canvas, observer, work);
    case PaintModule::TintColor:
        return paintWith<PaintModule::TintColor>(canvas, observer, work);
    case PaintModule::DarkColor:
        return paintWith<PaintModule::DarkColor>(canvas, observer, work);
    }
    return PainterStop::PassEnded;
}

template <PaintModule Module>
PainterStop RegionPainter::paintWith(Canvas& canvas, PaintObserver* observer, std::int64_t& work)
{
    PaintingData& data = *m_data;
    Color* const cells = data.m_pixelColor.get();
    const PackedPosition* const order = data.m_paintOrder.get();
    PackedPosition* const wave = data.m_wave.get();
    const std::ptrdiff_t width = data.m_width;
    const auto cellOf = [cells, width](PackedPosition position) {
        return cells + yOf(position) * width + xOf(position);
    };

    if (!m_inRegion) {
        for (;;) {
            if (m_nextSeed > data.m_pixelCount) {
                m_data = nullptr;
                return PainterStop::PassEnded;
            }
            if (work <= 0)
                return PainterStop::WorkSpent;
            --work;
            const std::int32_t index = m_nextSeed++;
            // Seeds lie at random places, so nearly every one would wait for memory. The cell of
            // a seed well ahead is fetched first; once it has arrived, a few seeds later, the
            // rows around it are fetched too, but only if it is still unpainted and so will
            // start a region. At the usual filters almost every seed has been painted by an
            // earlier region, and on large pictures, where every row lies on a page of its own,
            // fetching rows for all of them cost more than the rest of the pass.
            if (index + SeedCellLookahead <= data.m_pixelCount)
                __builtin_prefetch(cellOf(order[index + SeedCellLookahead]));
            if (index + SeedRowsLookahead <= data.m_pixelCount) {
                // A ring cell is always painted, so the rows fetched are inside the grid.
                const Color* const ahead = cellOf(order[index + SeedRowsLookahead]);
                if (*ahead != PaintedMark) {
                    __builtin_prefetch(ahead - width);
                    __builtin_prefetch(ahead + width);
                }
            }
            const PackedPosition seed = order[index];
            const int x = xOf(seed);
            const int y = yOf(seed);
            Color& cell = cells[y * width + x];
            // A seed that an earlier region took is skipped without a wave.
            if (cell == PaintedMark)
                continue;
            if (observer != nullptr)
                observer->seedTaken(index, x, y);
            const Color color = cell;
            m_seedSum = splitRGB(color).sum();
            canvas.drawPixel(x, y, drawnColor<Module>(color, m_masks));
            --work;
            cell = PaintedMark;
            // The ring is painted from the start, so a seed is always an inner pixel and the
            // list, sized for the inner pixels, has room for it.
            wave[0] = seed;
            m_waveBegin = m_nextParent = 0;
            m_waveEnd = m_listEnd = 1;
            m_inRegion = true;
            break;
        }
    }

    // The bounds are strict and always around the seed's brightness, never the parent's, so a
    // region cannot creep along a gradient.
    const int lowest = m_seedSum - m_filterLevel;
    const int highest = m_seedSum + m_filterLevel;
    std::array<std::ptrdiff_t, 8> cellStep {};
    std::array<PackedPosition, 8> positionStep {};
    for (std::size_t direction = 0; direction < 8; ++direction) {
        cellStep[direction] = NeighbourDx[direction] + NeighbourDy[direction] * width;
        positionStep[direction]
            = static_cast<PackedPosition>(NeighbourDx[direction] + NeighbourDy[direction] * 65536);
    }

    std::size_t listEnd = m_listEnd;
    while (m_nextParent < m_waveEnd) {
        if (work <= 0) {
            m_listEnd = listEnd;
            return PainterStop::WorkSpent;
        }
        // Expanding appends behind the wave, never into it, so the wave needs no copy first.
        const PackedPosition parent = wave[m_nextParent++];
        const std::ptrdiff_t parentCell = yOf(parent) * width + xOf(parent);
        for (std::size_t direction = 0; direction < 8; ++direction) {
            Color& cell = cells[parentCell + cellStep[direction]];
            const Color color = cell;
            if (color == PaintedMark)
                continue;
            const int sum = splitRGB(color).sum();
            if (!(lowest < sum && sum < highest))
                continue;
            cell = PaintedMark;
            const PackedPosition position = parent + positionStep[direction];
            canvas.drawPixel(xOf(position), yOf(position), drawnColor<Module>(color, m_masks));
            --work;
            wave[listEnd++] = position;
        }
    }
    m_listEnd = listEnd;

    // The wave is done; the pixels it added are the next wave. A wave that added none ends the
    // region, and it still counts as a wave: it gets its yield and its wait like any other.
    m_waveBegin = m_waveEnd;
    m_waveEnd = m_listEnd;
    m_nextParent = m_waveBegin;
    m_inRegion = m_waveBegin != m_waveEnd;
    if (observer != nullptr)
        observer->waveEnded();
    return PainterStop::WaveEnded;
}

} // namespace canvasfall
