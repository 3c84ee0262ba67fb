/*
 * Gives each monitor but the primary one a window and keeps it alive: either a painting window
 * with a random source of its own, or a plain background window. Sources are stored before their
 * windows, and painting windows are also listed by raw pointer in screen order.
 */
#include "OtherScreens.h"

#include "frmMain.h"
#include "painting/SeededRandomSource.h"
#include "platform/qt/system/WindowSystem.h"

#include <QGuiApplication>
#include <QScreen>

namespace canvasfall {

void OtherScreens::cover(const PaintingWindow& makePainting, RandomSource& seeds, QColor background,
    const BackgroundWindow::Handlers& handlers)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    // Counts only the non-primary screens, starting at 1.
    int screenNumber = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == primary)
            continue;
        ++screenNumber;
        std::unique_ptr<QWidget> window;
        if (makePainting) {
            // Scales a uniform value onto the 32-bit range; for example 0.5 gives 2147483648.
            const auto seed
                = static_cast<std::uint32_t>(double(seeds.nextUniform()) * 4294967296.0);
            m_random.push_back(std::make_unique<SeededRandomSource>(seed));
            std::unique_ptr<frmMain> painting
                = makePainting(screen, screenNumber, *m_random.back());
            // The raw pointer is taken before ownership moves into window.
            m_painting.push_back(painting.get());
            window = std::move(painting);
        } else {
            window = std::make_unique<BackgroundWindow>(screen, background, handlers);
        }
        // Wayland gets the window full screen.
        if (applicationWindowSystem() == WindowSystem::Wayland)
            window->showFullScreen();
        else
            window->show();
        m_windows.push_back(std::move(window));
    }
}

} // namespace canvasfall
