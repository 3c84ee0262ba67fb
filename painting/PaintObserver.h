#pragma once

#include "painting/ColorRules.h"

#include <cstdint>

namespace canvasfall {

class PaintingData;

// Hears what the painting engine does, for a trace or a test; drawn pixels arrive through the
// Canvas. Every member does nothing unless overridden, and a driver without an observer pays
// nothing per pixel: the painter only looks for one once per seed and once per wave.
class PaintObserver {
public:
    virtual ~PaintObserver() = default;

    // A new picture was captured: its size and shuffled `PaintOrder` are in data.
    virtual void pictureCaptured(const PaintingData& data) { (void)data; }

    // Pass number pass (from 1) of the technique starts, drawing with module; masks are the
    // channel masks in force.
    virtual void passStarted(int pass, PaintModule module, ChannelMasks masks)
    {
        (void)pass;
        (void)module;
        (void)masks;
    }

    // Entry index of `PaintOrder`, pixel (x, y), was still unpainted and starts a region; its
    // own pixel is drawn next.
    virtual void seedTaken(std::int32_t index, int x, int y)
    {
        (void)index;
        (void)x;
        (void)y;
    }

    // A wave is complete: the point where the painter yields and waits.
    virtual void waveEnded() { }
};

} // namespace canvasfall
