#pragma once

#include "BackgroundWindow.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QScreen;

namespace canvasfall {

class RandomSource;
class frmMain;

// The windows that cover the monitors other than the primary one: windows that paint pictures of
// their own when every monitor paints, plain ones in the background colour otherwise.
class OtherScreens {
public:
    // The painting window of the screenNumber-th other monitor, drawing from random.
    using PaintingWindow = std::function<std::unique_ptr<frmMain>(
        QScreen* screen, int screenNumber, RandomSource& random)>;

    // Covers each other monitor and shows its window: with makePainting's, each drawing from a
    // source of its own seeded from seeds, so a run from a fixed seed paints every monitor the
    // same way each time; without one, with a plain window of background that passes its input
    // to handlers.
    void cover(const PaintingWindow& makePainting, RandomSource& seeds, QColor background,
        const BackgroundWindow::Handlers& handlers);

    // The windows that paint, in the order of the screens.
    const std::vector<frmMain*>& painting() const { return m_painting; }

private:
    // Declared before the windows, so that each outlives its window.
    std::vector<std::unique_ptr<RandomSource>> m_random;
    std::vector<std::unique_ptr<QWidget>> m_windows;
    std::vector<frmMain*> m_painting;
};

} // namespace canvasfall
