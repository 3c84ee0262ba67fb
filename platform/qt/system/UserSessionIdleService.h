#pragma once

#include "IdleServiceSwitch.h"

#include <QStringList>

namespace canvasfall {

// The idle watcher as the session starts it: the systemd user unit canvasfall-idle.service,
// through "systemctl --user", where a user manager runs; elsewhere an XDG autostart entry in the
// person's own autostart folder, and the watcher started at once.
class UserSessionIdleService final : public IdleServiceSwitch {
public:
    static constexpr const char* UnitName = "canvasfall-idle.service";
    static constexpr const char* AutostartName = "canvasfall-idle.desktop";

    // systemctl: the program to ask (tests hand in a stand-in); watcher: the program that runs
    // with "--idle" where there is no user manager, beside the watcher program canvasfall-idle,
    // which is asked whether this desktop tells idle time before anything is switched on.
    UserSessionIdleService(QString systemctl, QString watcher, QString autostartFolder);
    // The real systemctl, this program and $XDG_CONFIG_HOME/autostart.
    static UserSessionIdleService forThisSession();

    QString setEnabled(bool enabled) override;

private:
    // Empty when the watcher can learn the idle time here, else its reason, for the person.
    QString watcherCannotWatch() const;
    bool userManagerRuns() const;
    // The exit status is 0 on success; output holds what it wrote to its error output.
    int systemctl(const QStringList& arguments, QString* errors = nullptr) const;
    QString writeAutostartEntry() const;
    void removeAutostartEntry() const;

    QString m_systemctl;
    QString m_watcher;
    QString m_autostartFolder;
};

} // namespace canvasfall
