/*
 * Builds every message of the dialog by translating a fixed English source text under the
 * "DialogTexts" context, then filling its %1 and %2 markers with withValues. Because the values go
 * into the text after it is translated, a translation can place them wherever its grammar needs.
 * The values themselves (paths, keys, reasons, numbers) are never translated. Texts made of other
 * texts, such as the window title, translate each part on its own.
 */
#include "DialogTexts.h"

#include "store/SettingsTable.h"
#include "store/Translation.h"

namespace canvasfall::DialogTexts {

std::string productTitle()
{
    return translate("DialogTexts", "Canvasfall Screensaver");
}

std::string questionTitle()
{
    return translate("DialogTexts", "Error");
}

std::string emptyListTitle()
{
    return translate("DialogTexts", "No File Warning");
}

std::string windowTitle()
{
    // The product title is translated first and then put into the window title's own translated
    // text, so a change to the translation of either one changes this title too.
    return withValues(translate("DialogTexts", "%1  by Orvanta Canvas Works"), { productTitle() });
}

std::string pageTitle(DialogPage page)
{
    // Only the two tabbed pages have captions; Frame, and any value the switch does not name,
    // falls through to the empty string.
    switch (page) {
    case DialogPage::PaintingOptions:
        return translate("DialogTexts", "Painting Options");
    case DialogPage::MusicSettings:
        return translate("DialogTexts", "Music / Settings");
    case DialogPage::Frame:
        break;
    }
    return {};
}

std::string delayCaption(int seconds)
{
    // The number is written as plain digits inside the translated text, so 5 gives "5 seconds".
    return withValues(translate("DialogTexts", "%1 seconds"), { std::to_string(seconds) });
}

std::string soundProblem(std::string_view reason)
{
    // The reason goes in as it was given, untranslated, after the translated sentence around it
    // has been chosen.
    return withValues(translate("DialogTexts", "No sound can be made: %1."), { reason });
}

std::string restored()
{
    return translate("DialogTexts", "Settings have been restored");
}

std::string notAllRestored()
{
    return translate("DialogTexts", "The settings could not all be restored.");
}

std::string firstRunNotSaved()
{
    return translate("DialogTexts",
        "The first-run settings could not be saved; the screensaver will try again when it "
        "starts.");
}

std::string settingNotSaved(std::string_view key, std::string_view value)
{
    // Key and value go in unchanged, the key for %1 and the value, quoted, for %2.
    return withValues(
        translate("DialogTexts", "The setting %1 could not be saved as \"%2\"."), { key, value });
}

std::string emptyListQuestion()
{
    return translate("DialogTexts",
        "There are no pictures in the list. This will create an error!  Do you wish to close "
        "anyway?");
}

std::string doubtfulFileQuestion(std::string_view path, bool missing)
{
    // The missing flag picks between the two causes: a file that exists but holds nothing takes
    // the zero-bytes text. The yes/no question is then added after a carriage return.
    const std::string problem = missing
        ? translate("DialogTexts", "The file %1 cannot be found!")
        : translate("DialogTexts", "The file %1 is zero bytes in length!");
    // The two lines are two texts: the translators' tools keep no carriage return in a text.
    return withValues(problem, { path }) + "\r"
        + translate("DialogTexts", "Are you Sure you want to add it?");
}

std::string listIsEmpty()
{
    return translate("DialogTexts", "List is empty!");
}

std::string chooseFileToDelete()
{
    return translate("DialogTexts", "Choose a file to delete!");
}

std::string picturesNotAdded()
{
    return translate("DialogTexts",
        "The picture list could not be saved, so the chosen pictures were not added.");
}

std::string folderNotAdded()
{
    return translate(
        "DialogTexts", "The picture list could not be saved, so the chosen folder was not added.");
}

std::string listLeftAsItWas()
{
    return translate(
        "DialogTexts", "The picture list could not be saved, so it was left as it was.");
}

std::string listNotReadWhole()
{
    return translate(
        "DialogTexts", "The picture list could not be read whole, so it cannot be changed here.");
}

std::string folderDialogFailed()
{
    return translate(
        "DialogTexts", "The folder dialog could not be shown, so no folder was added.");
}

std::string noFolderToExcludeFrom()
{
    return translate("DialogTexts",
        "The list names no folder. Add a folder first; then Exclude Folder leaves out a folder "
        "inside it.");
}

std::string notInsideListedFolder(std::string_view folder)
{
    return withValues(translate("DialogTexts",
                          "%1 is not inside a folder of the list, so there is nothing to leave "
                          "out. Choose a folder inside one of the list's folders."),
        { folder });
}

std::string includeAgainQuestion(std::string_view folder)
{
    return withValues(
        translate("DialogTexts", "%1 is excluded. Show its pictures again?"), { folder });
}

std::string excludedFoldersUnusable(std::string_view reason)
{
    return withValues(translate("DialogTexts",
                          "The excluded folders cannot be used (%1). Start a new list of "
                          "excluded folders?"),
        { reason });
}

std::string folderNotExcluded()
{
    return translate(
        "DialogTexts", "The excluded folders could not be saved, so they were left as they were.");
}

std::string excludeDialogFailed()
{
    return translate(
        "DialogTexts", "The folder dialog could not be shown, so no folder was excluded.");
}

std::string noWebsiteSet(SettingsPlace place, std::string_view location)
{
    // The key's name goes into the text untranslated, since it is exactly what the person must
    // write in the file or the registry.
    const std::string key = Key::WebsiteUrl;
    // Any place other than File gets the registry wording, which names a text value under a
    // location rather than a line in the [Config] section.
    if (place == SettingsPlace::File)
        return withValues(translate("DialogTexts",
                              "No web site address is set. To open one with this button, write "
                              "it as %1=https://... in the [Config] section of %2."),
            { key, location });
    return withValues(translate("DialogTexts",
                          "No web site address is set. To open one with this button, set the "
                          "text value %1 to https://... under %2."),
        { key, location });
}

std::string guideNotInstalled(std::string_view guide, bool withManual)
{
    // When the system has a manual page, the text points to it as well; in both cases the guide's
    // name fills %1.
    const std::string text = withManual
        ? translate("DialogTexts",
            "The user's guide %1 is not installed. \"man canvasfall\" describes the program too.")
        : translate("DialogTexts", "The user's guide %1 is not installed.");
    return withValues(text, { guide });
}

std::string about(std::string_view guide, std::string_view website)
{
    // The version line and the lines before the guide's line are a single translated text, so a
    // translation keeps their breaks.
    std::string text = withValues(translate("DialogTexts",
                                      "Canvasfall v 1.1\n"
                                      "\n"
                                      "Made by Orvanta Canvas Works\n"
                                      "Pictures that paint themselves, region by region.\n"
                                      "\n"
                                      "User's guide: %1"),
        { guide });
    // An empty website adds nothing, so the box ends with the guide's line; otherwise the
    // website's line is appended, starting with its own newline.
    if (!website.empty())
        text += withValues(translate("DialogTexts", "\nWebsite: %1"), { website });
    return text;
}

} // namespace canvasfall::DialogTexts
