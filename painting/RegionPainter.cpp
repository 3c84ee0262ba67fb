#include "painting/RegionPainter.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// painted bit, and the cells around an unpainted one. On the machines we measured, memory took
// 70 to 400 ns to answer a random read of a large picture: several dozen seeds' time.
constexpr std::int32_t SeedBitLookahead = 48;
constexpr std::int32_t SeedCellsLookahead = 16;
static_assert(SeedBitLookahead <= PaintingData::PaintOrderPadding);
// How many parents ahead of the one being expanded the painter fetches the brightness rows
// above and below it.
constexpr std::size_t ExpandLookahead = 8;

// Which of the eight neighbours of the cell at around join the region, as bit d for direction
// d of NeighbourDx and NeighbourDy: those whose brightness b has lowest < b < highest. Those
// that join are marked painted in the brightness grid before it returns.
#if defined(__SSE2__)
// The eight brightnesses are gathered into one vector in the order of the directions and tested
// at once. They are read one cell at a time: a neighbour has often just been painted by the
// parent before, and a wider read over a cell still being written waits until the write is done.
// All eight are written back, the joining ones as PaintedBrightness and the others unchanged:
// eight stores at addresses known from the parent alone cost less than a branch on each
// neighbour, which is taken at random.
inline unsigned joinNeighbours(
    std::uint16_t* around, std::ptrdiff_t width, __m128i lowest, __m128i highest)
{
    // Through a pointer to each row, every cell is a fixed step from one of three registers:
    // with the eight offsets from the parent instead, they did not all fit in registers and were
    // read from the stack for every parent.
    std::uint16_t* const above = around - width;
    std::uint16_t* const below = around + width;
    __m128i values = _mm_cvtsi32_si128(around[+1]);
    values = _mm_insert_epi16(values, below[0], 1);
    values = _mm_insert_epi16(values, below[+1], 2);
    values = _mm_insert_epi16(values, above[-1], 3);
    values = _mm_insert_epi16(values, around[-1], 4);
    values = _mm_insert_epi16(values, above[0], 5);
    values = _mm_insert_epi16(values, below[-1], 6);
    values = _mm_insert_epi16(values, above[+1], 7);
    const __m128i inside
        = _mm_and_si128(_mm_cmpgt_epi16(values, lowest), _mm_cmpgt_epi16(highest, values));
    const __m128i painted = _mm_set1_epi16(static_cast<short>(PaintingData::PaintedBrightness));
    const __m128i marked
        = _mm_or_si128(_mm_andnot_si128(inside, values), _mm_and_si128(inside, painted));
    around[+1] = static_cast<std::uint16_t>(_mm_extract_epi16(marked, 0));
    below[0] = static_cast<std::uint16_t>(_mm_extract_epi16(marked, 1));
    below[+1] = static_cast<std::uint16_t>(_mm_extract_epi16(marked, 2));
    above[-1] = static_cast<std::uint16_t>(_mm_extract_epi16(marked, 3));
    around[-1] = static_cast<std::uint16_t>(_mm_extract_epi16(marked, 4));
    above[0] = static_cast<std::uint16_t>(_mm_extract_epi16(marked, 5));
    below[-1] = static_cast<std::uint16_t>(_mm_extract_epi16(marked, 6));
    above[+1] = static_cast<std::uint16_t>(_mm_extract_epi16(marked, 7));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(inside, _mm_setzero_si128())));
}
#else
inline unsigned joinNeighbours(std::uint16_t* around, std::ptrdiff_t width, int lowest, int highest)
{
    const std::array<std::ptrdiff_t, 8> offsets { +1, +width, +width + 1, -width - 1, -1, -width,
        +width - 1, -width + 1 };
    unsigned joining = 0;
    for (std::size_t direction = 0; direction < 8; ++direction) {
        const int brightness = around[offsets[direction]];
        joining |= static_cast<unsigned>(lowest < brightness && brightness < highest) << direction;
    }
    for (std::size_t direction = 0; direction < 8; ++direction) {
        if ((joining >> direction) & 1)
            around[offsets[direction]] = PaintingData::PaintedBrightness;
    }
    return joining;
}
#endif

// For each set of joining neighbours (bit d for direction d), the steps from the parent to them
// in the order of their directions, and how many there are. The painter writes all eight steps
// behind the list and moves the list's end by the count: no branch on which neighbours joined.
struct JoinedSteps {
    std::array<std::array<PackedPosition, 8>, 256> steps {};
    std::array<std::uint8_t, 256> counts {};
};

constexpr JoinedSteps makeJoinedSteps()
{
    JoinedSteps table;
    for (std::size_t joining = 0; joining < 256; ++joining) {
        std::size_t count = 0;
        for (std::size_t direction = 0; direction < 8; ++direction) {
            if ((joining >> direction) & 1) {
                table.steps[joining][count++] = static_cast<PackedPosition>(
                    NeighbourDx[direction] + NeighbourDy[direction] * 65536);
            }
        }
        table.counts[joining] = static_cast<std::uint8_t>(count);
    }
    return table;
}

constexpr JoinedSteps JoinedStepsTable = makeJoinedSteps();
static_assert(
    PaintingData::WavePadding >= 8, "a full list still takes eight entries behind its end");

// Writes the eight positions parent + steps at list; the caller keeps as many as joined.
#if defined(__SSE2__)
// As two vectors: written one by one, each step would be read again after the store before it,
// since the list and the table hold the same type and might overlap as far as the compiler knows.
inline void appendJoined(
    PackedPosition* list, PackedPosition parent, const std::array<PackedPosition, 8>& steps)
{
    const __m128i from = _mm_set1_epi32(static_cast<int>(parent));
    const auto* const stepVectors = reinterpret_cast<const __m128i*>(steps.data());
    auto* const listVectors = reinterpret_cast<__m128i*>(list);
    _mm_storeu_si128(listVectors, _mm_add_epi32(from, _mm_loadu_si128(stepVectors)));
    _mm_storeu_si128(listVectors + 1, _mm_add_epi32(from, _mm_loadu_si128(stepVectors + 1)));
}
#else
inline void appendJoined(
    PackedPosition* list, PackedPosition parent, const std::array<PackedPosition, 8>& steps)
{
    std::array<PackedPosition, 8> positions;
    for (std::size_t k = 0; k < steps.size(); ++k)
        positions[k] = parent + steps[k];
    std::copy(positions.begin(), positions.end(), list);
}
#endif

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
    const Color* const colors = data.m_color.get();
    std::uint16_t* const brightness = data.m_brightness.get();
    std::uint64_t* const paintedBits = data.m_paintedBits.get();
    const std::uint32_t* const order = data.m_paintOrder.get();
    PackedPosition* const wave = data.m_wave.get();
    const std::ptrdiff_t width = data.m_width;
    const auto cellOf
        = [width](PackedPosition position) { return yOf(position) * width + xOf(position); };
    const auto paintedWord = [paintedBits](std::size_t cell) { return paintedBits + cell / 64; };
    const auto isPainted
        = [paintedBits](std::size_t cell) { return PaintingData::isPaintedIn(paintedBits, cell); };
    const auto markPainted = [brightness, paintedBits](std::size_t cell) {
        PaintingData::markPaintedIn(brightness, paintedBits, cell);
    };
    const ChannelMasks masks = m_masks;
    // Kept in a register while painting, and handed back whenever the painter stops.
    std::int64_t left = work;

    if (!m_inRegion) {
        // Seeds lie at random places, so nearly every one would wait for memory. The painted bit
        // of a seed well ahead is fetched first; once it has arrived, a few seeds later, the
        // brightness around it and its colour are fetched too, but only if it is still
        // unpainted and so will start a region. At the usual filters almost every seed has been
        // painted by an earlier region, and fetching more for all of them cost more than the
        // rest of the pass on large pictures. The padding after `PaintOrder` lets the look
        // ahead run to the end without a bounds check.
        const std::int32_t lastSeed = data.m_pixelCount;
        const std::int32_t firstSeed = m_nextSeed;
        // Each seed looked at costs a unit of work, so this call looks at most at these.
        const auto lastLookedAt = static_cast<std::int32_t>(
            std::min<std::int64_t>(lastSeed, firstSeed - 1 + std::max<std::int64_t>(left, 0)));
        std::int32_t index = firstSeed;
        for (; index <= lastLookedAt; ++index) {
            __builtin_prefetch(paintedWord(order[index + SeedBitLookahead]));
            const std::ptrdiff_t ahead = order[index + SeedCellsLookahead];
            if (!isPainted(ahead)) {
                // An unpainted cell is an inner one, so the rows fetched are inside the grid.
                __builtin_prefetch(brightness + ahead - width);
                __builtin_prefetch(brightness + ahead);
                __builtin_prefetch(brightness + ahead + width);
                __builtin_prefetch(colors + ahead);
            }
            // A seed that an earlier region took is skipped without a wave.
            if (!isPainted(order[index]))
                break;
        }
        left -= index - firstSeed;
        if (index > lastLookedAt) {
            m_nextSeed = index;
            work = left;
            if (index > lastSeed) {
                m_data = nullptr;
                return PainterStop::PassEnded;
            }
            return PainterStop::WorkSpent;
        }
        --left;
        m_nextSeed = index + 1;
        const std::ptrdiff_t cell = order[index];
        const auto x = static_cast<int>(cell % width);
        const auto y = static_cast<int>(cell / width);
        if (observer != nullptr)
            observer->seedTaken(index, x, y);
        m_seedSum = brightness[cell];
        markPainted(cell);
        canvas.drawPixel(x, y, drawnColor<Module>(colors[cell], masks));
        --left;
        // The ring is painted from the start, so a seed is always an inner pixel and the list,
        // sized for the inner pixels, has room for it.
        wave[0] = packPosition(x, y);
        m_waveBegin = m_nextParent = 0;
        m_waveEnd = m_listEnd = 1;
        m_inRegion = true;
    }

    // The bounds are strict and always around the seed's brightness, never the parent's, so a
    // region cannot creep along a gradient. With the filter level clamped, both bounds fit in
    // 16 signed bits, and PaintedBrightness lies above every upper bound.
#if defined(__SSE2__)
    const __m128i lowest = _mm_set1_epi16(static_cast<short>(m_seedSum - m_filterLevel));
    const __m128i highest = _mm_set1_epi16(static_cast<short>(m_seedSum + m_filterLevel));
#else
    const int lowest = m_seedSum - m_filterLevel;
    const int highest = m_seedSum + m_filterLevel;
#endif

    // The pixels that join are drawn once the wave has been expanded, or when the work runs out
    // in the middle of it, in the order they joined: the same pixels in the same order as
    // drawing each as it joins, and all of them drawn before paint() returns. Drawing them apart
    // keeps the canvas's stores and the colours' reads out of the expansion, and while the
    // expansion runs, the colours and canvas rows of its pixels have time to arrive. (Fetching
    // ahead again while drawing gained nothing measurable.)
    //
    // The canvas's memory is copied into locals for the wave and the pixels are counted once
    // at its end: drawn through the canvas's members, every member would be read again after
    // each pixel's stores, and the count stored, since a store of a tile's byte may change
    // anything as far as the compiler knows.
    const Canvas::Memory canvasMemory = canvas.memory();
    const auto drawJoined = [&](std::size_t first, std::size_t end) {
        if (canvasMemory.pixels == nullptr) [[unlikely]] {
            for (std::size_t entry = first; entry < end; ++entry) {
                const PackedPosition position = wave[entry];
                const std::ptrdiff_t cell = cellOf(position);
                PaintingData::markPaintedBitIn(paintedBits, cell);
                canvas.drawPixel(
                    xOf(position), yOf(position), drawnColor<Module>(colors[cell], masks));
            }
            return;
        }
        for (std::size_t entry = first; entry < end; ++entry) {
            const PackedPosition position = wave[entry];
            const std::ptrdiff_t cell = cellOf(position);
            PaintingData::markPaintedBitIn(paintedBits, cell);
            canvasMemory.write(
                xOf(position), yOf(position), drawnColor<Module>(colors[cell], masks));
        }
        canvas.countPixelsDrawn(static_cast<std::int64_t>(end - first));
    };

    std::size_t nextParent = m_nextParent;
    std::size_t listEnd = m_listEnd;
    const std::size_t firstJoined = listEnd;
    const std::size_t waveEnd = m_waveEnd;
    while (nextParent < waveEnd) {
        if (left <= 0) {
            drawJoined(firstJoined, listEnd);
            m_nextParent = nextParent;
            m_listEnd = listEnd;
            work = left;
            return PainterStop::WorkSpent;
        }
        // The rows above and below a coming parent are often new to the cache: the row it
        // shares with the parent before is not.
        if (nextParent + ExpandLookahead < waveEnd) {
            const std::ptrdiff_t ahead = cellOf(wave[nextParent + ExpandLookahead]);
            __builtin_prefetch(brightness + ahead - width);
            __builtin_prefetch(brightness + ahead + width);
        }
        // Expanding appends behind the wave, never into it, so the wave needs no copy first. Of
        // the eight entries written there, those past the new end are written over by the next
        // parent, or never read.
        const PackedPosition parent = wave[nextParent++];
        const std::ptrdiff_t parentCell = cellOf(parent);
        const unsigned joining = joinNeighbours(brightness + parentCell, width, lowest, highest);
        // The pixels that joined are drawn at the end of the wave: their colours and canvas
        // rows are asked for now. A parent is an inner pixel, so the rows around it exist.
        __builtin_prefetch(colors + parentCell - width);
        __builtin_prefetch(colors + parentCell);
        __builtin_prefetch(colors + parentCell + width);
        if (canvasMemory.pixels != nullptr) {
            const std::uint32_t* const row = canvasMemory.pixelAt(xOf(parent), yOf(parent));
            __builtin_prefetch(row - canvasMemory.pixelsPerLine, 1);
            __builtin_prefetch(row, 1);
            __builtin_prefetch(row + canvasMemory.pixelsPerLine, 1);
        }
        appendJoined(wave + listEnd, parent, JoinedStepsTable.steps[joining]);
        listEnd += JoinedStepsTable.counts[joining];
        left -= JoinedStepsTable.counts[joining];
    }
    drawJoined(firstJoined, listEnd);
    m_nextParent = nextParent;
    m_listEnd = listEnd;

    // The wave is done; the pixels it added are the next wave. A wave that added none ends the
    // region, and it still counts as a wave: it gets its yield and its wait like any other.
    m_waveBegin = m_waveEnd;
    m_waveEnd = m_listEnd;
    m_nextParent = m_waveBegin;
    m_inRegion = m_waveBegin != m_waveEnd;
    work = left;
    if (observer != nullptr)
        observer->waveEnded();
    return PainterStop::WaveEnded;
}

} // namespace canvasfall
