#pragma once

#include <QString>

class QWidget;

namespace canvasfall {

class SettingsStore;

// Writes one setting the moment a control changes and tells the person when it could not be
// saved. A scroll bar being dragged writes many times a second; while one failure message is
// open, the failures that follow are not stacked on top of it.
class SettingWriter {
public:
    SettingWriter(SettingsStore& store, QWidget* messageParent);

    // Whether the value was saved.
    bool write(const QString& key, const QString& value);

private:
    SettingsStore& m_store;
    QWidget* m_messageParent;
    bool m_showingFailure = false;
};

} // namespace canvasfall
