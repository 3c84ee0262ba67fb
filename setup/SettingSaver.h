#pragma once

#include <functional>
#include <string_view>

namespace canvasfall {

class DialogPrompts;
class SettingsStore;

// Writes one setting the moment a control changes and tells the person when it could not be
// saved. A scroll bar being dragged writes many times a second; while one failure message is
// open, the failures that follow are not stacked on top of it. Once the message is closed, the
// dialog is asked to show what is stored again, so no control shows a value that was not saved.
class SettingSaver {
public:
    SettingSaver(SettingsStore& store, DialogPrompts& prompts);

    // Whether the value was saved.
    bool write(std::string_view key, std::string_view value);
    bool write(std::string_view key, int value);

    void setShowStoredValues(std::function<void()> showStoredValues)
    {
        m_showStoredValues = std::move(showStoredValues);
    }

private:
    SettingsStore& m_store;
    DialogPrompts& m_prompts;
    std::function<void()> m_showStoredValues;
    bool m_showingFailure = false;
};

} // namespace canvasfall
