#pragma once

#include "QtDialogPrompts.h"
#include "setup/SettingSaver.h"

#include <QString>
#include <functional>
#include <string_view>

class QWidget;

namespace canvasfall {

class SettingsStore;

// Writes one setting the moment a control changes, through the setup core's SettingSaver, with
// its failure messages over the dialog.
class SettingWriter {
public:
    SettingWriter(SettingsStore& store, QWidget* messageParent);

    // Whether the value was saved.
    bool write(std::string_view key, const QString& value);

    void setShowStoredValues(std::function<void()> showStoredValues)
    {
        m_saver.setShowStoredValues(std::move(showStoredValues));
    }

private:
    QtDialogPrompts m_prompts;
    SettingSaver m_saver;
};

} // namespace canvasfall
