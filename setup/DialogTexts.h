#pragma once

#include "DialogControl.h"

#include <string>
#include <string_view>

namespace canvasfall {

// The words of the settings dialog that are not a control's caption or tip (those are in
// DialogControls): its titles, the values its labels show and every message it gives. Both
// shells take them from here, so a translation finds them in one place. Each comes in the
// language of the translation the shell set (see store/Translation.h), English without one.
namespace DialogTexts {

// The title of the dialog's own message boxes: a name, the same in every language.
inline constexpr std::string_view MessageTitle = "Orvanta Canvasfall";

std::string productTitle();
std::string questionTitle();
std::string emptyListTitle();

// "Canvasfall Screensaver  by Orvanta Canvas Works".
std::string windowTitle();
// The tab's caption of a page.
std::string pageTitle(DialogPage page);

// What the delay's label shows for a value.
std::string delayCaption(int seconds);
// The line under the song tests when no sound can be made.
std::string soundProblem(std::string_view reason);

std::string restored();
std::string notAllRestored();
std::string firstRunNotSaved();
std::string settingNotSaved(std::string_view key, std::string_view value);
std::string emptyListQuestion();

// A file chosen for the list that is not there (missing) or holds nothing, asked about.
std::string doubtfulFileQuestion(std::string_view path, bool missing);
std::string listIsEmpty();
std::string chooseFileToDelete();
std::string picturesNotAdded();
std::string folderNotAdded();
std::string listLeftAsItWas();
std::string listNotReadWhole();
std::string folderDialogFailed();
// Exclude Folder: a list without a folder, a folder outside the list's folders, one excluded
// already (asked whether to show it again), a file of excluded folders that cannot be used (asked
// whether to start it anew), and a write that failed.
std::string noFolderToExcludeFrom();
std::string notInsideListedFolder(std::string_view folder);
std::string includeAgainQuestion(std::string_view folder);
std::string excludedFoldersUnusable(std::string_view reason);
std::string folderNotExcluded();
std::string excludeDialogFailed();

// Where a person sets the address that Our website opens: a file of settings, or the registry.
enum class SettingsPlace { File, Registry };
std::string noWebsiteSet(SettingsPlace place, std::string_view location);
// withManual: the system has a manual page to turn to instead.
std::string guideNotInstalled(std::string_view guide, bool withManual);
// The About box's lines, one '\n' between them; the website's line only when one is set.
std::string about(std::string_view guide, std::string_view website);

} // namespace DialogTexts

} // namespace canvasfall
