#pragma once

#include "startup/InhibitorList.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QObject>

namespace canvasfall {

// org.freedesktop.ScreenSaver on the session bus, offered by the idle watcher on an X11 desktop
// that has no screensaver of its own: video players, browsers and presentation programs call
// Inhibit while they play and UnInhibit when they stop, and expect the screensaver to stay away
// in between. A hold whose program leaves the bus is dropped.
class ScreenSaverService final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    static constexpr const char* ServiceName = "org.freedesktop.ScreenSaver";

    explicit ScreenSaverService(QDBusConnection bus, QObject* parent = nullptr);
    ~ScreenSaverService() override;

    // Takes the name on the bus. False when another program owns it (the desktop's own
    // screensaver) or there is no bus, with the reason in whyNot.
    bool offer(QString* whyNot);

    bool inhibited() const { return !m_holds.empty(); }
    // Whether a run is on screen, as GetActive tells.
    void setActive(bool active);

    Q_SCRIPTABLE uint Inhibit(const QString& application, const QString& reason);
    Q_SCRIPTABLE void UnInhibit(uint cookie);
    Q_SCRIPTABLE bool GetActive() const { return m_active; }

signals:
    Q_SCRIPTABLE void ActiveChanged(bool active);
    // Some program holds the screensaver off (true), or the last one has let go (false).
    void inhibitedChanged(bool inhibited);

private:
    void clientLeft(const QString& client);
    void report(bool wasInhibited);

    QDBusConnection m_bus;
    QDBusServiceWatcher m_clients;
    InhibitorList m_holds;
    bool m_registered = false;
    bool m_active = false;
};

} // namespace canvasfall
