/*
 * Carries out the settings dialog's buttons that do more than edit one setting: each method reads
 * or writes the store and speaks to the person only through DialogPrompts, with one shared message
 * title.
 */
#include "DialogFlow.h"

#include "DialogPrompts.h"
#include "WebAddress.h"
#include "store/FirstRun.h"
#include "store/ListEntryPath.h"
#include "store/SettingsStore.h"
#include "store/SettingsTable.h"

#include <system_error>

namespace canvasfall {

namespace {

const std::string Title(DialogTexts::MessageTitle);

} // namespace

DialogFlow::DialogFlow(
    SettingsStore& store, DialogPrompts& prompts, std::filesystem::path guide, Facts facts)
    : m_store(store)
    , m_prompts(prompts)
    , m_guide(std::move(guide))
    , m_facts(facts)
{
}

void DialogFlow::restoreSettings()
{
    // The controls are refreshed before the result is checked, so after a partial write they show
    // what the store now holds; nothing is refreshed when no callback was set.
    const WriteResult result = restoreFirstRunValues(m_store);
    if (m_showStoredValues)
        m_showStoredValues();
    if (!result) {
        m_prompts.tellFailure(DialogTexts::notAllRestored(), result.reason());
        return;
    }
    m_prompts.tell(DialogPrompts::Icon::Information, Title, DialogTexts::restored());
}

bool DialogFlow::listAllowsClosing(int pictureCount)
{
    // A count above 0 closes without a question; 0 or less asks, and the answer decides.
    return pictureCount > 0
        || m_prompts.ask(DialogTexts::emptyListTitle(), DialogTexts::emptyListQuestion());
}

void DialogFlow::Navigate(const std::string& WebPageURL)
{
    // A refused address and a browser that fails to open it both end in the same warning.
    if (const std::optional<std::string> address = openableWebAddress(WebPageURL)) {
        if (m_prompts.openWebAddress(*address))
            return;
    }
    m_prompts.tell(DialogPrompts::Icon::Warning, Title, refusedWebAddressMessage(WebPageURL));
}

void DialogFlow::openWebsite()
{
    const std::string address = webAddressSetting(m_store, Key::WebsiteUrl);
    if (address.empty()) {
        m_prompts.tell(DialogPrompts::Icon::Information, Title,
            DialogTexts::noWebsiteSet(m_facts.settingsPlace, m_store.location()));
        return;
    }
    Navigate(address);
}

void DialogFlow::openUserGuide()
{
    std::error_code error;
    // The error_code form never throws: a path that cannot be checked counts as not installed.
    if (!std::filesystem::is_regular_file(m_guide, error)) {
        m_prompts.tell(DialogPrompts::Icon::Warning, Title,
            DialogTexts::guideNotInstalled(ListEntryPath::entryOf(m_guide), m_facts.withManual));
        return;
    }
    m_prompts.openFile(m_guide);
}

void DialogFlow::showAbout()
{
    m_prompts.tell(DialogPrompts::Icon::Information, DialogTexts::productTitle(),
        DialogTexts::about(
            ListEntryPath::entryOf(m_guide), webAddressSetting(m_store, Key::WebsiteUrl)));
}

void DialogFlow::tellFirstRunFailure(const std::string& reason)
{
    m_prompts.tellFailure(DialogTexts::firstRunNotSaved(), reason);
}

} // namespace canvasfall
