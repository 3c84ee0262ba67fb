#pragma once

#include "PictureListWalker.h"
#include "PictureWorker.h"
#include "RunWiring.h"
#include "ScreenCanvas.h"
#include "screensaver/MouseRule.h"
#include "screensaver/RunSequence.h"
#include "screensaver/RunSettings.h"
#include "screensaver/RunShell.h"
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

class CalendarBar;
class Clock;
class MidiPlayer;
class MusicController;
class ProblemLine;
class SettingsStore;

// The full-screen window of a run. It loads the settings and the picture list, and shows the
// pictures of its run sequence on the background colour, the clock line when asked to; it plays
// the songs and ends the run on the input that ends it.
class frmMain final : public QWidget, private RunShell {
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
    const std::vector<frmMain*>& paintingScreens() const { return m_paintingScreens; }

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

    // The handlers of the one-second timers and of the frame timer.
    void timer1Tick(); // clock line
    void timer2Tick(); // picture cycle
    void timer3Tick(); // sound-off
    void timerMidiTick(); // playlist
    void paintFrame();

    const RunSettings& settings() const { return m_settings; }
    // The run's memory as shared among its windows that paint.
    const RunMemoryBudget& memoryBudget() const { return m_sequence->memoryBudget(); }
    // The cycle and the loaded picture belong to the picture worker while it prepares a picture.
    const PictureCycle& pictureCycle() const { return m_sequence->pictureCycle(); }
    QString currentPicture() const;
    const QImage& loadedPicture() const;
    const ScreenCanvas& canvas() const { return *m_shown; }
    // How many times painted pixels were sent to the screen, the whole finished picture included.
    int framesPresented() const { return m_sequence->framesPresented(); }
    bool isPainting() const { return m_sequence->isPainting(); }
    // A picture is being loaded or captured on the worker's thread.
    bool preparingPicture() const { return m_worker.isBusy(); }
    // The folders of the list are still being walked.
    bool walkingFolders() const { return m_walker && m_walker->isWalking(); }
    bool activated() const { return m_mouseRule.activated(); }
    bool timer2Enabled() const { return m_sequence->timer2Enabled(); }
    QColor backgroundColor() const { return m_background; }
    // The canvas's place on the window, in device pixels.
    QRect canvasDeviceRect() const;
    const QLabel* calendarLabel() const;
    const QLabel* problemLine() const;
    const QWidget* calendarBar() const;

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
    // What the window of another monitor passes on to the primary window: its input, which ends
    // the run or counts towards the mouse rule just as the primary window's own does.
    struct Forwarding {
        std::function<void()> close;
        std::function<void(QPoint globalPosition, bool overBackground)> move;
        std::function<void(QKeyEvent* event)> key;
    };
    // The window of another monitor: the primary's settings and list, its own cycle through
    // the list, starting screenNumber entries further on so each monitor shows its own picture.
    frmMain(const frmMain& primary, QScreen* screen, int screenNumber, RandomSource& random,
        Forwarding forwarding);

    // The sequence of this window's pictures, over entries, reading its first.
    void startSequence(RandomSource& random, std::vector<std::string> entries, int screenNumber,
        RunMemoryBudget budget, bool listComing);
    void setUpWindow();
    void startTimer(QTimer& timer);
    // Walks the list's folders away from the window's thread; the cycle takes in what is found.
    void startWalk();
    void walkFound(ListedPictures::Result found, bool complete);
    void activate();
    void centreCanvas();
    PixelSize screenSize() const;
    // A move of the pointer on any monitor, for the mouse rule.
    void pointerMoved(QPoint globalPosition, bool overBackground);
    // The run's input ends it: the primary window ends it; another monitor's tells the primary's.
    void inputEndsRun();
    void endRunNow();
    bool takesInput() const { return m_kind == WindowKind::FullScreen; }
    bool isOtherScreen() const { return m_kind == WindowKind::OtherScreen; }
    bool anyWorkerBusy() const;
    bool overCanvas(QPointF position) const;
    qreal deviceRatio() const;
    QRect logicalRect(const QRect& deviceRect) const;
    QRegion logicalRegion(const QRegion& deviceRegion) const;

    // What the run sequence asks of the window.
    void runOnWorker(std::function<void()> job) override;
    std::unique_ptr<RunDecoder> decoderFor(PixelSize screen, PictureBudget budget) override;
    std::unique_ptr<RunCanvas> canvasForCapture() override;
    void retireCanvas(std::unique_ptr<RunCanvas> canvas) override;
    void showCanvas(RunCanvas* canvas) override;
    void presentChanges(RunCanvas& canvas) override;
    void presentWhole(RunCanvas& canvas) override;
    void scheduleFrame(std::chrono::nanoseconds wait) override;
    void stopFrames() override;
    void setCycleTimer(bool on) override;
    void report(const std::string& line) override;
    void showProblems(const std::vector<std::string>& lines) override;

    WindowKind m_kind;
    Clock& m_clock;
    DataFolder m_dataFolder;
    RunSettings m_settings;
    RunWiring m_wiring;
    MouseRule m_mouseRule;

    QColor m_background;
    QColor m_canvasBackground;
    // The canvas shown: the sequence's, or an empty one while it has none.
    const ScreenCanvas* m_shown;
    ScreenCanvas m_noCanvas;
    QPoint m_canvasOrigin; // device pixels

    // The list file's entries, until the walk takes them.
    std::vector<std::string> m_listEntries;
    std::unique_ptr<PictureListWalker> m_walker;

    CalendarBar* m_calendar = nullptr;
    ProblemLine* m_problemLine = nullptr; // inside a host only, once there is a problem
    std::unique_ptr<MidiPlayer> m_player;
    std::unique_ptr<MusicController> m_music;

    QTimer m_timer1; // clock line
    QTimer m_timer2; // picture cycle
    QTimer m_timer3; // sound-off
    QTimer m_timerMidi; // playlist
    QTimer m_frameTimer;
    RandomSource& m_random;
    // One source for each other monitor that paints: each window's worker draws from its own
    // on its own thread. Declared before the windows, so it outlives them.
    std::vector<std::unique_ptr<RandomSource>> m_otherRandom;
    std::vector<std::unique_ptr<QWidget>> m_otherScreens;
    std::vector<frmMain*> m_paintingScreens;
    Forwarding m_forwarding; // of the window of another monitor

    bool m_shownOnce = false;
    bool m_cursorHidden = false;
    bool m_closed = false;
    std::function<void()> m_endRun;
    std::function<void()> m_endProcess;

    std::unique_ptr<RunSequence> m_sequence;
    // Declared last, so that it is destroyed first: its destructor waits for a running job, which
    // uses the sequence.
    PictureWorker m_worker;
};

} // namespace canvasfall
