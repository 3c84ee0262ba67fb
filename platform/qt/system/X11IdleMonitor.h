#pragma once

#include "IdleMonitor.h"

#include <memory>

struct _XDisplay;
class QSocketNotifier;

namespace canvasfall {

// Idle time from the X server's IDLETIME counter (the SYNC extension), through alarms that the
// server raises when the counter passes a value: no polling. The monitor keeps a connection of
// its own, so it needs no QGuiApplication.
class X11IdleMonitor final : public IdleMonitor {
    Q_OBJECT

public:
    // Connects to $DISPLAY; nullptr when there is no display or it has no IDLETIME counter, with
    // the reason in whyNot.
    static std::unique_ptr<X11IdleMonitor> connect(QString* whyNot);
    ~X11IdleMonitor() override;

    void watch(std::chrono::milliseconds timeout) override;
    void stopWatching() override;
    QString source() const override { return QStringLiteral("the X server's IDLETIME counter"); }
    bool honoursInhibitors() const override { return false; }
    // XScreenSaver's daemon marks the root window while it runs.
    QString rivalScreensaver() const override;

private:
    X11IdleMonitor(_XDisplay* display, unsigned long idleCounter, int syncEventBase);
    void readEvents();
    std::chrono::milliseconds idleTime() const;
    void setIdleAlarm(std::chrono::milliseconds at);
    void setInputAlarm(std::chrono::milliseconds below);
    void destroyAlarm(unsigned long& alarm);

    _XDisplay* m_display;
    unsigned long m_idleCounter;
    int m_syncEventBase;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::chrono::milliseconds m_timeout { 0 };
    unsigned long m_idleAlarm = 0; // raised when the idle time reaches the timeout
    unsigned long m_inputAlarm = 0; // raised when the idle time drops: there was input
    bool m_reportedIdle = false;
};

} // namespace canvasfall
