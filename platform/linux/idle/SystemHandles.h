#pragma once

#include <memory>
#include <systemd/sd-bus.h>
#include <systemd/sd-event.h>

namespace canvasfall {

// Owners of libsystemd's reference-counted objects, so that every way out of a function gives
// them back. An event source is switched off as it goes: a callback must never run after the
// object it would call into is gone.
struct EventSourceRelease {
    void operator()(sd_event_source* source) const { sd_event_source_disable_unref(source); }
};
struct EventLoopRelease {
    void operator()(sd_event* loop) const { sd_event_unref(loop); }
};
struct BusSlotRelease {
    void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
struct BusTrackRelease {
    void operator()(sd_bus_track* track) const { sd_bus_track_unref(track); }
};
struct BusMessageRelease {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};

using EventSource = std::unique_ptr<sd_event_source, EventSourceRelease>;
using EventLoop = std::unique_ptr<sd_event, EventLoopRelease>;
using BusSlot = std::unique_ptr<sd_bus_slot, BusSlotRelease>;
using BusTrack = std::unique_ptr<sd_bus_track, BusTrackRelease>;
using BusMessage = std::unique_ptr<sd_bus_message, BusMessageRelease>;

} // namespace canvasfall
