#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QVBoxLayout;

namespace canvasfall {

class SettingWriter;
class SettingsStore;

// The "Music / Settings" tab: the songs with their test buttons, the sound-off time, the
// calendar line, the delay between pictures, the mouse sensitivity and Restore Settings.
class MusicSettingsTab : public QWidget {
    Q_OBJECT
public:
    explicit MusicSettingsTab(SettingWriter& writer, QWidget* parent = nullptr);

    // Shows the stored values without writing anything back.
    void load(const SettingsStore& store);

    // Puts a row of another setting under the timing controls, above Restore Settings.
    void addRow(QWidget* row);
    // A line under the song tests saying why they cannot be heard.
    void showSoundProblem(const QString& reason);

signals:
    void songTestRequested(int song); // 1..10
    void songTestStopRequested();
    void restoreRequested();

private:
    QWidget* createSongsColumn();
    QWidget* createTimingColumn();
    QWidget* createSoundOffRow(QWidget* parent);
    void pickSoundOff(int index);
    void showDelay(int value);
    void showMouseSensitivity(int value);

    SettingWriter& m_writer;
    QCheckBox* m_music = nullptr;
    std::array<QCheckBox*, 10> m_songs {};
    QComboBox* m_soundOff = nullptr;
    QLabel* m_soundProblem = nullptr;
    QCheckBox* m_calendar = nullptr;
    QScrollBar* m_delay = nullptr;
    QLabel* m_delayValue = nullptr;
    QScrollBar* m_mouseSensitivity = nullptr;
    QLineEdit* m_mouseSensitivityValue = nullptr;
    QVBoxLayout* m_rightColumn = nullptr;
};

} // namespace canvasfall
