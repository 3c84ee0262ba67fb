#pragma once

#include "IdleMonitor.h"
#include "SystemHandles.h"

#include <cstdint>
#include <xcb/sync.h>

namespace canvasfall {

// Idle time from the X server's IDLETIME counter (the SYNC extension), through alarms that the
// server raises when the counter passes a value: no polling. A connection of its own, without
// any window.
class X11IdleMonitor final : public IdleMonitor {
public:
    // Connects to $DISPLAY; nullptr when there is no display or it has no IDLETIME counter, with
    // the reason in whyNot. reached: whether the X server answered.
    static std::unique_ptr<X11IdleMonitor> connect(
        sd_event* loop, std::string& whyNot, bool& reached);
    ~X11IdleMonitor() override;

    void watch(std::chrono::milliseconds timeout) override;
    void stopWatching() override;
    std::string source() const override { return "the X server's IDLETIME counter"; }
    bool honoursInhibitors() const override { return false; }
    // XScreenSaver's daemon, found by the window it marks while it runs.
    std::string rivalScreensaver() const override;

private:
    X11IdleMonitor(
        xcb_connection_t* connection, xcb_sync_counter_t idleCounter, std::uint8_t syncEventBase);
    static int readable(sd_event_source*, int, std::uint32_t, void* monitor);
    static int beforeSleep(sd_event_source*, void* monitor);
    // Handles the events that have arrived; only those already read when queuedOnly, as a reply
    // may have brought them along without the socket telling.
    void handleEvents(bool queuedOnly);
    void handleAlarm(const xcb_sync_alarm_notify_event_t& notice);
    std::chrono::milliseconds idleTime() const;
    void setIdleAlarm(std::chrono::milliseconds at);
    void setInputAlarm(std::chrono::milliseconds below);
    xcb_sync_alarm_t createAlarm(std::chrono::milliseconds value, xcb_sync_testtype_t test);
    void destroyAlarm(xcb_sync_alarm_t& alarm);

    xcb_connection_t* m_connection;
    xcb_sync_counter_t m_idleCounter;
    std::uint8_t m_syncEventBase;
    EventSource m_socket;
    std::chrono::milliseconds m_timeout { 0 };
    xcb_sync_alarm_t m_idleAlarm = 0; // raised when the idle time reaches the timeout
    xcb_sync_alarm_t m_inputAlarm = 0; // raised when the idle time drops: there was input
    bool m_reportedIdle = false;
    bool m_lost = false;
};

} // namespace canvasfall
