#pragma once

#include "DialogTexts.h"

#include <filesystem>
#include <functional>
#include <string>

namespace canvasfall {

class DialogPrompts;
class SettingsStore;

// The settings dialog's flows that are not one control's setting: Restore Settings, leaving
// with an empty list, the web site, the user's guide and About. The shell calls them from its
// buttons; they speak to the person through DialogPrompts.
class DialogFlow {
public:
    struct Facts {
        // Where the person sets the web site's address, as the message names it.
        DialogTexts::SettingsPlace settingsPlace;
        // Whether the system has a manual page to turn to when the guide is missing.
        bool withManual;
    };

    // guide: the user's guide Help opens, a file installed with the program and never a
    // setting, so it can only name that page.
    DialogFlow(
        SettingsStore& store, DialogPrompts& prompts, std::filesystem::path guide, Facts facts);

    void setUserGuide(std::filesystem::path guide) { m_guide = std::move(guide); }
    // Called when the controls must show the store again.
    void setShowStoredValues(std::function<void()> show) { m_showStoredValues = std::move(show); }

    // Writes the first-run values again, shows them and says so (or why not).
    void restoreSettings();
    // Whether the dialog may close with this many pictures in the list: an empty list asks.
    bool listAllowsClosing(int pictureCount);
    // Opens a web address in the browser; anything but an http or https address is refused.
    void Navigate(const std::string& WebPageURL);
    void openWebsite();
    // A local page, so Help works without a network; it is opened as a file, never through
    // Navigate, whose rule keeps settings from naming local files.
    void openUserGuide();
    void showAbout();
    // Why the first-run values could not be written, told once the dialog is on screen.
    void tellFirstRunFailure(const std::string& reason);

private:
    SettingsStore& m_store;
    DialogPrompts& m_prompts;
    std::filesystem::path m_guide;
    Facts m_facts;
    std::function<void()> m_showStoredValues;
};

} // namespace canvasfall
