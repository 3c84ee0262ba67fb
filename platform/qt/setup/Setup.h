#pragma once

#include "PictureListEditor.h"
#include "QtDialogPrompts.h"
#include "SettingWriter.h"
#include "setup/DialogFlow.h"
#include "store/DataFolder.h"

#include <QDialog>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <vector>

class QScrollArea;
class QTabWidget;

namespace canvasfall {

class IdleServiceSwitch;
class IdleStartRow;
class MidiPlayer;
class MusicSettingsTab;
class PaintingOptionsTab;
class SettingsStore;

// The configuration dialog. There is no Cancel: every control writes its setting the moment it
// changes and the picture list file is rewritten after every change of the list, so closing
// writes nothing. Its flows (Restore Settings, leaving, the web site, Help, About) are the setup
// core's DialogFlow.
class Setup : public QDialog {
    Q_OBJECT
public:
    // Hands an address to the system, normally its web browser.
    using UrlOpener = QtDialogPrompts::UrlOpener;

    // Applies the first-run rule to the store, as the screensaver would, and shows what is stored.
    Setup(
        SettingsStore& store, DataFolder dataFolder, MidiPlayer& player, QWidget* parent = nullptr);

    void setFileChooser(PictureListEditor::FileChooser chooser);
    void setUrlOpener(UrlOpener opener) { m_prompts.setUrlOpener(std::move(opener)); }
    // What switches the idle watcher on and off with its setting; none by default.
    void setIdleServiceSwitch(IdleServiceSwitch* service);
    // The page Help opens; the installed user's guide unless a test names another.
    void setUserGuide(const QString& path);

    // Opens a web address in the browser; anything but an http or https address is refused.
    void Navigate(const QString& WebPageURL);

    // Escape and the window's close button: the same rule as Close.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createButtonRow();
    // Keeps the dialog inside the screen it opens on: the pages scroll where the screen is too
    // small for them, at a large scale factor say.
    void fitToScreen();
    void loadSettings();
    void closeIfListAccepted();
    bool listAllowsClosing();
    void testSong(int song);
    void checkSound();

    SettingsStore& m_store;
    DataFolder m_dataFolder;
    MidiPlayer& m_player;
    SettingWriter m_writer;
    QtDialogPrompts m_prompts;
    DialogFlow m_flow;
    // After a song test, asks the player for a while whether it can make a sound at all: it
    // finds out on its own thread, shortly after the first song is asked for.
    QTimer m_soundCheck;
    int m_soundChecksLeft = 0;
    QTabWidget* m_tabs;
    std::vector<QScrollArea*> m_pages;
    PaintingOptionsTab* m_paintingTab;
    MusicSettingsTab* m_musicTab;
    IdleStartRow* m_idleStart;
    // Why the first-run values could not be written; told once the dialog is on screen.
    QString m_firstRunFailure;
};

} // namespace canvasfall
