#pragma once

#include "ImageDecoder.h"
#include "PictureListWalker.h"
#include "PictureWorker.h"
#include "ScreenCanvas.h"
#include "painting/PaintDriver.h"
#include "screensaver/FrameRule.h"
#include "screensaver/MouseRule.h"
#include "screensaver/PictureCycle.h"
#include "screensaver/RunMemoryBudget.h"
#include "screensaver/RunSettings.h"
#include "store/DataFolder.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace canvasfall {

class BackgroundWindow;
class Clock;
class MidiPlayer;
class MusicController;
class SettingsOverrides;
class SettingsStore;

// The full-screen window of a run. It loads the settings and the picture list, shows one picture
// after another on the background colour, painting each region by region through the paint
// driver, shows the clock line when asked to, and ends the run on the input that ends it.
class frmMain final : public QWidget {
    Q_OBJECT

public:
    // Runs the load step: the first-run rule, the picture list, the settings, the clock line and
    // the first picture. The window is not shown yet.
    // The window keeps the player for the whole run and plays the songs through it.
    // InsideHost: the window paints inside a screensaver host's window, which owns the keyboard
    // and the mouse; the run takes no input, leaves the cursor alone and never ends by itself,
    // and shows its problems as a line of text. Overrides are read instead of stored settings.
    // OtherScreen: the window of a monitor other than the primary one when every monitor
    // paints; it is made by the primary window alone (see showOnScreens).
    enum class WindowKind { FullScreen, InsideHost, OtherScreen };
    frmMain(SettingsStore& store, DataFolder dataFolder, Clock& clock, RandomSource& random,
        std::unique_ptr<MidiPlayer> player, WindowKind kind = WindowKind::FullScreen);
    frmMain(SettingsStore& store, DataFolder dataFolder, Clock& clock, RandomSource& random,
        std::unique_ptr<MidiPlayer> player, WindowKind kind, const SettingsOverrides& overrides);
    ~frmMain() override;

    // Covers the primary screen with this window and every other screen with one that paints
    // pictures of its own (AllScreens) or with a plain one, shows them above everything and
    // takes the keyboard. Showing a window starts its painting.
    void showOnScreens();
    // The windows of the other monitors that paint, in the order of the screens.
    const std::vector<frmMain*>& paintingScreens() const { return m_paintingScreens; }

    // Loads the selected entry of the picture list, on the picture worker's thread. Once it is
    // loaded, a painting asked for meanwhile starts.
    void ChangePic();
    // Reads the next picture of the cycle while the one before it is on the screen, so the
    // change after the delay starts painting at once.
    void loadAhead();
    // Starts painting the loaded picture with the chosen technique: the capture runs on the
    // picture worker's thread, and the painting begins on an empty canvas, centred on the
    // screen, once it is done. The last picture stays on the screen until then.
    void ClickPaint();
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

    // Leaves every timer off, so a test drives the run by calling the handlers below, and loads
    // and captures pictures on the caller's thread, so each handler has done its work when it
    // returns. The list's folders are walked on the caller's thread too, when the window is
    // first shown, unless walk says otherwise. Must be called before the window is shown.
    void driveTimersByHand(
        PictureListWalker::Threading walk = PictureListWalker::Threading::CallersThread);

    // How the folders of the list are listed; the system's listing unless a test gives another.
    // Must be called before the window is shown, which starts the walk.
    void setFolderListing(PictureFolders::Listing listing) { m_folderListing = std::move(listing); }
    // The folders of the list are still being walked.
    bool walkingFolders() const { return m_walker && m_walker->isWalking(); }

    // What reads picture files for a screen of a size in device pixels, within what the window
    // may spend on each; PictureLoader::load unless a test gives another. Used from the next
    // change of picture on.
    using PictureReader = std::function<PictureLoadResult(
        const QString& path, PixelSize screen, FitMode fit, PictureBudget budget)>;
    void setPictureLoader(PictureReader loader) { m_loader = std::move(loader); }
    // A picture is being loaded or captured on the worker's thread.
    bool preparingPicture() const { return m_worker.isBusy(); }

    // The handlers of the one-second timers and of the frame timer.
    void timer1Tick(); // clock line
    void timer2Tick(); // picture cycle
    void timer3Tick(); // sound-off
    void timerMidiTick(); // playlist
    void paintFrame();

    const RunSettings& settings() const { return m_settings; }
    // The run's memory as shared among its windows that paint.
    const RunMemoryBudget& memoryBudget() const { return m_budget; }
    // The cycle and the loaded picture belong to the picture worker while it prepares a picture.
    const PictureCycle& pictureCycle() const { return m_cycle; }
    const QString& currentPicture() const { return m_currentPicture; }
    const QImage& loadedPicture() const { return m_loadedPicture; }
    const ScreenCanvas& canvas() const { return m_canvas; }
    // How many times painted pixels were sent to the screen, the whole finished picture included.
    int framesPresented() const { return m_framesPresented; }
    bool isPainting() const { return !m_worker.isBusy() && m_driver.isPainting(); }
    bool activated() const { return m_mouseRule.activated(); }
    bool timer2Enabled() const { return m_timer2Enabled; }
    QColor backgroundColor() const { return m_background; }
    // The canvas's place on the window, in device pixels.
    QRect canvasDeviceRect() const;
    const QLabel* calendarLabel() const { return m_lblCal; }
    const QLabel* problemLine() const { return m_problemLine; }
    const QWidget* calendarBar() const { return m_picCal; }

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

    void setUpWindow();
    // Walks the list's folders away from the window's thread; the cycle takes in what is found.
    void startWalk();
    void walkFound(ListedPictures::Result found, bool complete);
    void takeInList(std::vector<std::string> entries);
    void takeFoundList();
    void placeCalendar();
    void centreCanvas();
    void activate();
    void jobFinished();
    void pictureLoaded();
    void switchToLoadedAhead();
    // Shrinks the loaded picture to the window as it is now; says whether it had to.
    bool fitLoadedPictureToWindow();
    void startLoading(bool selectNext);
    PixelSize screenSize() const;
    void pictureCaptured();
    void finishPainting();
    void scheduleFrame();
    void startTimer2();
    // A move of the pointer on any monitor, for the mouse rule.
    void pointerMoved(QPoint globalPosition, bool overBackground);
    void reportProblem(const QString& line);
    void showProblems();
    void endRunNow();
    bool takesInput() const { return m_kind == WindowKind::FullScreen; }
    bool isOtherScreen() const { return m_kind == WindowKind::OtherScreen; }
    bool anyWorkerBusy() const;
    bool overCanvas(QPointF position) const;
    qreal deviceRatio() const;
    QRect logicalRect(const QRect& deviceRect) const;
    QRegion logicalRegion(const QRegion& deviceRegion) const;

    WindowKind m_kind;
    Clock& m_clock;
    DataFolder m_dataFolder;
    RunSettings m_settings;
    PictureCycle m_cycle;
    MouseRule m_mouseRule;
    PaintDriver m_driver;
    ScreenCanvas m_canvas;
    FrameRule m_frameRule;
    int m_framesPresented = 0;

    QColor m_background;
    QColor m_canvasBackground;
    QString m_currentPicture; // the path loaded last
    QImage m_loadedPicture; // the canvas's picture as loaded, on the canvas's background
    QPoint m_canvasOrigin; // device pixels
    PictureReader m_loader = &PictureLoader::load;
    // The same for every window of the run: the ceiling holds for the run, not for each monitor.
    RunMemoryBudget m_budget;

    // The list file's entries, until the walk takes them.
    std::vector<std::string> m_listEntries;
    PictureFolders::Listing m_folderListing;
    PictureListWalker::Threading m_walkThreading = PictureListWalker::Threading::OwnThread;
    std::unique_ptr<PictureListWalker> m_walker;
    // A list the walk found, waiting for the worker to give the cycle back.
    std::optional<std::vector<std::string>> m_foundList;
    std::string m_shownEntry; // the list's entry shown now; empty for the built-in picture
    // The picture shown stands in for a list with nothing to show yet.
    bool m_showingStandIn = true;
    int m_screenNumber = 0; // of the window of another monitor

    // What the picture worker's jobs leave for the window.
    enum class Job { None, Loading, LoadingAhead, Capturing };
    struct Captured {
        std::optional<std::string> problem;
        ScreenCanvas canvas;
    };
    struct Loaded {
        QString path;
        QImage picture;
        QStringList problems;
        QString note; // for the error output only: the picture was shrunk to be paintable
        bool builtIn = false;
        std::string entry; // as the list names it; empty for the built-in picture
        bool standIn = false;
        // Captured in the same job, when the window asked for the painting while it was read.
        std::optional<Captured> captured;
    };
    // Captures picture for painting and fills an empty canvas for it; on the worker's thread.
    Captured capture(const QImage& picture, const std::string& path, const PaintSettings& settings,
        std::chrono::nanoseconds now, QColor background, qreal ratio);
    Job m_job = Job::None;
    Loaded m_loaded;
    Captured m_captured;
    bool m_paintWhenLoaded = false;
    // When the window asked for the painting of the picture being loaded (its clock's count), for
    // the worker to capture it in the same job; NotAsked otherwise.
    static constexpr std::int64_t NotAsked = std::numeric_limits<std::int64_t>::min();
    std::atomic<std::int64_t> m_captureAskedAt { NotAsked };
    // The next picture has been read ahead and waits in m_loaded for the delay to run out.
    bool m_loadedAhead = false;

    QWidget* m_picCal = nullptr;
    QLabel* m_lblCal = nullptr;
    QLabel* m_problemLine = nullptr; // inside a host only, once there is a problem
    QStringList m_problems; // of the picture shown last
    std::unique_ptr<MidiPlayer> m_player;
    std::unique_ptr<MusicController> m_music;

    QTimer m_timer1; // clock line
    QTimer m_timer2; // picture cycle
    QTimer m_timer3; // sound-off
    QTimer m_timerMidi; // playlist
    QTimer m_frameTimer;
    bool m_timer2Enabled = false;
    bool m_timersByHand = false;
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

    // Declared last, so that it is destroyed first: its destructor waits for a running job, which
    // uses the cycle, the driver and the job results above.
    PictureWorker m_worker;
};

} // namespace canvasfall
