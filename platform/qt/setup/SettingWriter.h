#pragma once

#include <QString>
#include <functional>
#include <string_view>

class QWidget;

namespace canvasfall {

class SettingsStore;

// Writes one setting the moment a control changes and tells the person when it could not be
// saved. A scroll bar being dragged writes many times a second; while one failure message is
// open, the failures that follow are not stacked on top of it. Once the message is closed, the
// dialog is asked to show what is stored again, so no control shows a value that was not saved.
class SettingWriter {
public:
    SettingWriter(SettingsStore& store, QWidget* messageParent);

    // Whether the value was saved.
    bool write(std::string_view key, const QString& value);

    void setShowStoredValues(std::function<void()> showStoredValues)
    {
        m_showStoredValues = std::move(showStoredValues);
    }

private:
    SettingsStore& m_store;
    QWidget* m_messageParent;
    std::function<void()> m_showStoredValues;
    bool m_showingFailure = false;
};

} // namespace canvasfall
