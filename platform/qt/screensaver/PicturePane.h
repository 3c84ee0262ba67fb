#pragma once

#include "PictureWorker.h"
#include "RunWiring.h"
#include "ScreenCanvas.h"
#include "screensaver/RunSequence.h"
#include "screensaver/RunShell.h"

#include <QColor>
#include <QRegion>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QWidget;

namespace canvasfall {

class Clock;

// The part of a run's window that shows its picture sequence: the sequence itself, the worker
// thread its jobs run on, the frame timer and Timer2, and the canvas, centred on the window in
// device pixels so that a picture keeps its natural size on a scaled screen too.
class PicturePane final : private RunShell {
public:
    // The problems met on the way to the picture shown, for a window that shows them.
    using ProblemsShown = std::function<void(const std::vector<std::string>& lines)>;

    PicturePane(QWidget& window, Clock& clock, const RunSettings& settings, RunWiring wiring,
        QColor background, ProblemsShown showProblems);
    ~PicturePane() override;
    PicturePane(const PicturePane&) = delete;
    PicturePane& operator=(const PicturePane&) = delete;

    // Makes the sequence over entries and reads its first picture.
    void start(RandomSource& random, std::vector<std::string> entries, std::string defaultPicture,
        int screenNumber, RunMemoryBudget budget, bool listComing,
        std::vector<std::string> listedFiles);

    RunSequence& sequence() { return *m_sequence; }
    const RunSequence& sequence() const { return *m_sequence; }
    // A picture is being loaded or captured on the worker's thread.
    bool preparingPicture() const { return m_worker.isBusy(); }
    const ScreenCanvas& canvas() const { return *m_shown; }
    const QImage& loadedPicture() const;
    // The canvas's place on the window, in device pixels.
    QRect canvasDeviceRect() const;
    bool overCanvas(QPointF position) const;

    // The window has another size.
    void resized();
    // Draws the window's region: the canvas, and the background around it.
    void paint(QPainter& painter, const QRegion& region) const;

    // A line for the error output.
    static void reportLine(const std::string& line);

private:
    // Painted on the window in its paint events; presented by asking Qt to draw regions again.
    void showCanvas(RunCanvas* canvas) override;
    void presentChanges(RunCanvas& canvas) override;
    void presentWhole(RunCanvas& canvas) override;
    // QTimers on the window's thread, left stopped when the wiring says so.
    void setCycleTimer(bool on) override;
    void scheduleFrame(std::chrono::nanoseconds wait) override;
    void stopFrames() override;
    // The picture worker's thread, Qt's image plugins, and canvases as large as each picture.
    void runOnWorker(std::function<void()> job) override;
    std::unique_ptr<RunDecoder> decoderFor(PixelSize screen, PictureBudget budget) override;
    std::unique_ptr<RunCanvas> canvasForCapture() override;
    void retireCanvas(std::unique_ptr<RunCanvas> canvas) override;
    // The error output, and the window's problem line.
    void report(const std::string& line) override { reportLine(line); }
    void showProblems(const std::vector<std::string>& lines) override { m_showProblems(lines); }

    PixelSize screenSize() const;
    qreal deviceRatio() const;
    QRect logicalRect(const QRect& deviceRect) const;
    QRegion logicalRegion(const QRegion& deviceRegion) const;
    void centreCanvas();
    bool timersRun() const { return m_wiring.timers == RunWiring::Timers::Running; }

    QWidget& m_window;
    Clock& m_clock;
    const RunSettings& m_settings;
    RunWiring m_wiring;
    QColor m_background;
    QColor m_canvasBackground;
    ProblemsShown m_showProblems;
    // The canvas shown: the sequence's, or an empty one while it has none.
    const ScreenCanvas* m_shown;
    ScreenCanvas m_noCanvas;
    QPoint m_canvasOrigin; // device pixels
    QTimer m_timer2; // picture cycle
    QTimer m_frameTimer;
    std::unique_ptr<RunSequence> m_sequence;
    // Declared last, so that it is destroyed first: its destructor waits for a running job, which
    // uses the sequence.
    PictureWorker m_worker;
};

} // namespace canvasfall
