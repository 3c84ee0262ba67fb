#pragma once

#include "CalendarBar.h"
#include "OtherScreens.h"
#include "PictureListWalker.h"
#include "PicturePane.h"
#include "ProblemLine.h"
#include "RunSongs.h"
#include "RunWiring.h"
#include "screensaver/MouseRule.h"
#include "screensaver/RunSettings.h"
#include "screensaver/SettingsOverrides.h"
#include "store/DataFolder.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace canvasfall {

class Clock;
class MidiPlayer;
class SettingsStore;

// The full-screen window of a run. It loads the settings and the picture list, and shows the
// pictures of its run sequence (see PicturePane) on the background colour, the clock line when
// asked to; it plays the songs and ends the run on the input that ends it.
class frmMain final : public QWidget {
    Q_OBJECT

public:
    // InsideHost: the window paints inside a screensaver host's window, which owns the keyboard
    // and the mouse; the run takes no input, leaves the cursor alone and never ends by itself,
    // and shows its problems as a line of text. Overrides are read instead of stored settings.
    // OtherScreen: the window of a monitor other than the primary one when every monitor
    // paints; it is made by the primary window alone (see showOnScreens).
    enum class WindowKind { FullScreen, InsideHost, OtherScreen };
    // Runs the load step: the first-run rule, the picture list, the settings, the clock line and
    // the first picture. The window is not shown yet. It keeps the player for the whole run.
    frmMain(SettingsStore& store, DataFolder dataFolder, Clock& clock, RandomSource& random,
        std::unique_ptr<MidiPlayer> player, WindowKind kind = WindowKind::FullScreen,
        const SettingsOverrides& overrides = {}, RunWiring wiring = {});
    ~frmMain() override;

    // Covers the primary screen with this window and every other screen with one that paints
    // pictures of its own (AllScreens) or with a plain one, shows them above everything and
    // takes the keyboard. Showing a window starts its painting.
    void showOnScreens();
    // The windows of the other monitors that paint, in the order of the screens.
    const std::vector<frmMain*>& paintingScreens() const { return m_otherScreens.painting(); }

    // Ends the run at once: the cursor comes back and the process ends.
    void CloseDown();
    // What happens when the run ends; by default the application's event loop ends, or, while a
    // picture is still being loaded or captured, the process itself, without waiting for that.
    void setRunEnder(std::function<void()> endRun) { m_endRun = std::move(endRun); }
    // How the process ends when the run ends while a picture is still being loaded or captured:
    // at once, without unwinding, since unwinding would wait for that work. By default with
    // status 0; a host run frees what it shares with other processes and ends by its signal.
    void setProcessEnder(std::function<void()> endProcess) { m_endProcess = std::move(endProcess); }
    bool runEnded() const { return m_closed; }

    // The handlers of the clock line's timer, Timer2 and the frame timer.
    void timer1Tick();
    void timer2Tick();
    void paintFrame();

    const RunSettings& settings() const { return m_settings; }
    // The run's memory as shared among its windows that paint.
    const RunMemoryBudget& memoryBudget() const { return m_pane.sequence().memoryBudget(); }
    // The cycle and the loaded picture belong to the picture worker while it prepares a picture.
    const PictureCycle& pictureCycle() const { return m_pane.sequence().pictureCycle(); }
    QString currentPicture() const;
    const QImage& loadedPicture() const { return m_pane.loadedPicture(); }
    const ScreenCanvas& canvas() const { return m_pane.canvas(); }
    bool isPainting() const { return m_pane.sequence().isPainting(); }
    bool preparingPicture() const { return m_pane.preparingPicture(); }
    // The folders of the list are still being walked.
    bool walkingFolders() const { return m_walker && m_walker->isWalking(); }
    bool activated() const { return m_mouseRule.activated(); }
    bool timer2Enabled() const { return m_pane.sequence().timer2Enabled(); }
    QColor backgroundColor() const { return m_background; }
    // The canvas's place on the window, in device pixels.
    QRect canvasDeviceRect() const { return m_pane.canvasDeviceRect(); }
    const QLabel* calendarLabel() const { return m_calendar->label(); }
    const QLabel* problemLine() const { return m_problemLine; }
    const QWidget* calendarBar() const { return m_calendar; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Where the window's input goes: to the run's rules in a full-screen window, to the primary
    // window from another monitor's, nowhere inside a host.
    struct Input {
        std::function<void()> close;
        std::function<void(QPoint globalPosition, bool overBackground)> move;
        std::function<void(QKeyEvent* event)> key;
    };
    // The window of another monitor: the primary's settings and list, its own cycle through
    // the list, starting screenNumber entries further on so each monitor shows its own picture.
    frmMain(const frmMain& primary, QScreen* screen, int screenNumber, RandomSource& random);

    void setUpWindow();
    // Walks the list's folders away from the window's thread; the cycle takes in what is found.
    void startWalk();
    void walkFound(ListedPictures::Result found, bool complete);
    void activate();
    // A move of the pointer on any monitor, for the mouse rule.
    void pointerMoved(QPoint globalPosition, bool overBackground);
    void keyPressed(QKeyEvent* event);
    void showProblems(const std::vector<std::string>& lines);
    void endRunNow();
    bool isOtherScreen() const { return m_kind == WindowKind::OtherScreen; }
    bool anyWorkerBusy() const;

    WindowKind m_kind;
    Clock& m_clock;
    DataFolder m_dataFolder;
    RunSettings m_settings;
    RunWiring m_wiring;
    MouseRule m_mouseRule;
    QColor m_background;
    Input m_input;

    // The list file's entries, until the walk takes them.
    std::vector<std::string> m_listEntries;
    std::unique_ptr<PictureListWalker> m_walker;

    CalendarBar* m_calendar = nullptr;
    ProblemLine* m_problemLine = nullptr; // inside a host only, once there is a problem
    std::unique_ptr<RunSongs> m_songs; // not for another monitor's window

    RandomSource& m_random;
    OtherScreens m_otherScreens;

    bool m_shownOnce = false;
    bool m_cursorHidden = false;
    bool m_closed = false;
    std::function<void()> m_endRun;
    std::function<void()> m_endProcess;

    // Declared last, so that it is destroyed first: it waits for a job still running.
    PicturePane m_pane;
};

} // namespace canvasfall
