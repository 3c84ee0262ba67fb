#pragma once

#include "ImageDecoder.h"
#include "PictureWorker.h"
#include "ScreenCanvas.h"
#include "painting/PaintDriver.h"
#include "screensaver/FrameRule.h"
#include "screensaver/MouseRule.h"
#include "screensaver/PictureCycle.h"
#include "screensaver/RunSettings.h"
#include "store/DataFolder.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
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
    enum class WindowKind { FullScreen, InsideHost };
    frmMain(SettingsStore& store, DataFolder dataFolder, Clock& clock, RandomSource& random,
        std::unique_ptr<MidiPlayer> player, WindowKind kind = WindowKind::FullScreen);
    frmMain(SettingsStore& store, DataFolder dataFolder, Clock& clock, RandomSource& random,
        std::unique_ptr<MidiPlayer> player, WindowKind kind, const SettingsOverrides& overrides);
    ~frmMain() override;

    // Covers the primary screen with this window and every other screen with a plain one, shows
    // them above everything and takes the keyboard. Showing the window starts the painting.
    void showOnScreens();

    // Loads the selected entry of the picture list, on the picture worker's thread. Once it is
    // loaded, a painting asked for meanwhile starts.
    void ChangePic();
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
    // returns. Must be called before the window is shown.
    void driveTimersByHand();

    // What reads picture files; PictureLoader::load unless a test gives another. Used from the
    // next change of picture on.
    void setPictureLoader(ImageDecoder::Loader loader) { m_loader = std::move(loader); }
    // A picture is being loaded or captured on the worker's thread.
    bool preparingPicture() const { return m_worker.isBusy(); }

    // The handlers of the one-second timers and of the frame timer.
    void timer1Tick(); // clock line
    void timer2Tick(); // picture cycle
    void timer3Tick(); // sound-off
    void timerMidiTick(); // playlist
    void paintFrame();

    const RunSettings& settings() const { return m_settings; }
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
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeCalendar();
    void centreCanvas();
    void activate();
    void jobFinished();
    void pictureLoaded();
    void pictureCaptured();
    void finishPainting();
    void scheduleFrame();
    void startTimer2();
    void backgroundMoved(QPoint globalPosition);
    void reportProblem(const QString& line);
    void showProblems();
    void endRunNow();
    bool takesInput() const { return m_kind == WindowKind::FullScreen; }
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
    ImageDecoder::Loader m_loader = &PictureLoader::load;

    // What the picture worker's jobs leave for the window.
    enum class Job { None, Loading, Capturing };
    struct Loaded {
        QString path;
        QImage picture;
        QStringList problems;
        bool builtIn = false;
    };
    struct Captured {
        std::optional<std::string> problem;
        ScreenCanvas canvas;
    };
    Job m_job = Job::None;
    Loaded m_loaded;
    Captured m_captured;
    bool m_paintWhenLoaded = false;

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
    std::vector<std::unique_ptr<BackgroundWindow>> m_otherScreens;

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
