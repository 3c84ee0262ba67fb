#pragma once

#include "IdleMonitor.h"

#include <QDBusConnection>
#include <memory>

class QDBusInterface;

namespace canvasfall {

// Idle time from GNOME's shell, whose Wayland compositor offers no idle protocol to clients:
// org.gnome.Mutter.IdleMonitor on the session bus, with an idle watch and a user-active watch.
class MutterIdleMonitor final : public IdleMonitor {
    Q_OBJECT

public:
    // nullptr when the session bus has no such service, with the reason in whyNot.
    static std::unique_ptr<MutterIdleMonitor> connect(QString* whyNot);
    ~MutterIdleMonitor() override;

    void watch(std::chrono::milliseconds timeout) override;
    void stopWatching() override;
    QString source() const override
    {
        return QStringLiteral("GNOME's org.gnome.Mutter.IdleMonitor");
    }
    bool honoursInhibitors() const override { return false; }

private:
    explicit MutterIdleMonitor(std::unique_ptr<QDBusInterface> monitor);
    Q_SLOT void watchFired(uint id);
    uint addIdleWatch(std::chrono::milliseconds interval);
    uint addUserActiveWatch();
    void removeWatch(uint& id);

    std::unique_ptr<QDBusInterface> m_monitor;
    std::chrono::milliseconds m_timeout { 0 };
    uint m_idleWatch = 0;
    uint m_activeWatch = 0;
    bool m_reportedIdle = false;
};

} // namespace canvasfall
