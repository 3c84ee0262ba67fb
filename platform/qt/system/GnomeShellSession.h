#pragma once

#include "DesktopSession.h"

#include <QDBusConnection>

namespace canvasfall {

// GNOME Shell, through its own interface on the session bus. It opens the Activities overview
// at login and whenever the person asks for it; a window that appears while it is open shows as
// a thumbnail in it, and typed keys go to its search. Writing false to its OverviewActive
// property closes it.
class GnomeShellSession final : public DesktopSession {
public:
    static constexpr const char* ServiceName = "org.gnome.Shell";
    // How long the run waits for the shell's answer. A shell busy with its own start answers
    // within half a second; a hanging one must not hold the run off, and one that answers late
    // still closes the overview, only after the run's windows have appeared.
    static constexpr int ReplyLimitMs = 1000;

    explicit GnomeShellSession(QDBusConnection bus);

    QString clearWayForRun() override;

private:
    QDBusConnection m_bus;
};

} // namespace canvasfall
