#include "DialogTexts.h"

#include "store/SettingsTable.h"

namespace canvasfall::DialogTexts {

std::string windowTitle()
{
    return std::string(ProductTitle) + "  " + std::string(MakerCredit);
}

std::string pageTitle(DialogPage page)
{
    switch (page) {
    case DialogPage::PaintingOptions:
        return "Painting Options";
    case DialogPage::MusicSettings:
        return "Music / Settings";
    case DialogPage::Frame:
        break;
    }
    return {};
}

std::string delayCaption(int seconds)
{
    return std::to_string(seconds) + " seconds";
}

std::string soundProblem(std::string_view reason)
{
    return "No sound can be made: " + std::string(reason) + ".";
}

std::string restored()
{
    return "Settings have been restored";
}

std::string notAllRestored()
{
    return "The settings could not all be restored.";
}

std::string firstRunNotSaved()
{
    return "The first-run settings could not be saved; the screensaver will try again when it "
           "starts.";
}

std::string settingNotSaved(std::string_view key, std::string_view value)
{
    return "The setting " + std::string(key) + " could not be saved as \"" + std::string(value)
        + "\".";
}

std::string emptyListQuestion()
{
    return "There are no pictures in the list. This will create an error!  Do you wish to close "
           "anyway?";
}

std::string doubtfulFileQuestion(std::string_view path, bool missing)
{
    return "The file " + std::string(path)
        + (missing ? " cannot be found!" : " is zero bytes in length!")
        + "\rAre you Sure you want to add it?";
}

std::string listIsEmpty()
{
    return "List is empty!";
}

std::string chooseFileToDelete()
{
    return "Choose a file to delete!";
}

std::string picturesNotAdded()
{
    return "The picture list could not be saved, so the chosen pictures were not added.";
}

std::string folderNotAdded()
{
    return "The picture list could not be saved, so the chosen folder was not added.";
}

std::string listLeftAsItWas()
{
    return "The picture list could not be saved, so it was left as it was.";
}

std::string listNotReadWhole()
{
    return "The picture list could not be read whole, so it cannot be changed here.";
}

std::string folderDialogFailed()
{
    return "The folder dialog could not be shown, so no folder was added.";
}

std::string noFolderToExcludeFrom()
{
    return "The list names no folder. Add a folder first; then Exclude Folder leaves out a folder "
           "inside it.";
}

std::string notInsideListedFolder(std::string_view folder)
{
    return std::string(folder)
        + " is not inside a folder of the list, so there is nothing to leave out. Choose a folder "
          "inside one of the list's folders.";
}

std::string includeAgainQuestion(std::string_view folder)
{
    return std::string(folder) + " is excluded. Show its pictures again?";
}

std::string excludedFoldersUnusable(std::string_view reason)
{
    return "The excluded folders cannot be used (" + std::string(reason)
        + "). Start a new list of excluded folders?";
}

std::string folderNotExcluded()
{
    return "The excluded folders could not be saved, so they were left as they were.";
}

std::string excludeDialogFailed()
{
    return "The folder dialog could not be shown, so no folder was excluded.";
}

std::string noWebsiteSet(SettingsPlace place, std::string_view location)
{
    const std::string key = Key::WebsiteUrl;
    if (place == SettingsPlace::File)
        return "No web site address is set. To open one with this button, write it as " + key
            + "=https://... in the [Config] section of " + std::string(location) + ".";
    return "No web site address is set. To open one with this button, set the text value " + key
        + " to https://... under " + std::string(location) + ".";
}

std::string guideNotInstalled(std::string_view guide, bool withManual)
{
    std::string text = "The user's guide " + std::string(guide) + " is not installed.";
    if (withManual)
        text += " \"man canvasfall\" describes the program too.";
    return text;
}

std::string about(std::string_view guide, std::string_view website)
{
    std::string text = "Canvasfall v 1.1\n"
                       "\n"
                       "Made by Orvanta Canvas Works\n"
                       "Pictures that paint themselves, region by region.\n"
                       "\n"
                       "User's guide: "
        + std::string(guide);
    if (!website.empty())
        text += "\nWebsite: " + std::string(website);
    return text;
}

} // namespace canvasfall::DialogTexts
