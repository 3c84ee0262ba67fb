#pragma once

#include <QWidget>

class QCheckBox;
class QSpinBox;

namespace canvasfall {

class IdleServiceSwitch;
class SettingWriter;
class SettingsStore;

// "Start Canvasfall after N minutes of inactivity": the IdleMinutes setting, and the idle
// watcher switched on or off with it. A change of the minutes alone needs no switching: the
// running watcher reads the setting again by itself.
class IdleStartRow : public QWidget {
    Q_OBJECT
public:
    // The minutes offered when starting by itself is turned on for the first time.
    static constexpr int SuggestedMinutes = 10;

    explicit IdleStartRow(SettingWriter& writer, QWidget* parent = nullptr);

    // What switches the watcher on and off; without one only the setting changes.
    void setService(IdleServiceSwitch* service) { m_service = service; }

    // Shows the stored value without writing or switching anything.
    void load(const SettingsStore& store);

private:
    void switchChanged(bool on);
    void minutesChanged(int minutes);

    SettingWriter& m_writer;
    IdleServiceSwitch* m_service = nullptr;
    QCheckBox* m_on;
    QSpinBox* m_minutes;
};

} // namespace canvasfall
