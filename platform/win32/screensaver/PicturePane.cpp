/*
 * Connects a RunSequence to one window. The pane acts as the sequence's RunShell and turns its
 * requests into Win32 timers, worker jobs, debug output lines and BitBlt copies of the shown
 * DibCanvas. The window passes in its timer ticks, resizes, job-finished messages and WM_PAINT.
 * start() must come first, because those calls use the sequence it creates. The shown canvas is
 * centred in the area, and one spare canvas is kept so that the next capture can reuse its memory.
 */
#include "PicturePane.h"

#include "WicRunDecoder.h"
#include "platform/win32/system/WideText.h"

#include <algorithm>

namespace canvasfall::win32 {

namespace {

constexpr UINT OneSecond = 1000;

int floorHalf(int value)
{
    // Halves and rounds toward minus infinity: -5 gives -3 and 5 gives 2. A canvas one pixel
    // larger than the area therefore starts one pixel further up or left.
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

} // namespace

PicturePane::PicturePane(
    Clock& clock, const RunSettings& settings, std::uint32_t canvasBackground, UINT jobMessage)
    : m_clock(clock)
    , m_settings(settings)
    , m_canvasBackground(canvasBackground)
    , m_worker(jobMessage)
{
}

PicturePane::~PicturePane() = default;

void PicturePane::start(HWND window, RECT area, RandomSource& random, std::string defaultPicture,
    int screenNumber, bool listComing, std::vector<std::string> listedFiles)
{
    m_window = window;
    m_area = area;
    // Each window reads its pictures within the painting limit of a window alone, as the
    // Imaging Component's decoder does.
    RunShell& shell = *this;
    m_sequence = std::make_unique<RunSequence>(shell, m_clock, random, m_settings,
        std::vector<std::string> {}, std::move(defaultPicture),
        RunSequence::Place { screenNumber, RunMemoryBudget(),
            { area.right - area.left, area.bottom - area.top }, listComing,
            std::move(listedFiles) });
    m_sequence->start();
}

void PicturePane::jobFinished()
{
    m_worker.jobFinished();
    m_sequence->jobDone();
}

bool PicturePane::timerTick(UINT_PTR timer)
{
    if (timer == CycleTimer) {
        m_sequence->cycleTick();
    } else if (timer == FrameTimer) {
        // The frame timer fires once: it is killed on its first tick, and scheduleFrame sets it
        // again for the next frame.
        KillTimer(m_window, FrameTimer);
        m_sequence->frameDue();
    } else {
        // Timers that are not the pane's return false, so the window can handle them itself.
        return false;
    }
    return true;
}

void PicturePane::resized(RECT area)
{
    m_area = area;
    m_sequence->resized({ area.right - area.left, area.bottom - area.top });
    // The shown canvas is centred again in the new area.
    showCanvas(m_shown);
}

void PicturePane::runOnWorker(std::function<void()> job)
{
    m_worker.start(m_window, std::move(job));
}

std::unique_ptr<RunDecoder> PicturePane::decoderFor(PixelSize screen, PictureBudget)
{
    return std::make_unique<WicRunDecoder>(screen, m_settings.fit, m_canvasBackground);
}

std::unique_ptr<RunCanvas> PicturePane::canvasForCapture()
{
    // A canvas used before is filled again in its own memory, which costs a fraction of fresh
    // memory's first touch.
    if (m_spareCanvas)
        return std::move(m_spareCanvas);
    return std::make_unique<DibCanvas>(m_canvasBackground);
}

void PicturePane::retireCanvas(std::unique_ptr<RunCanvas> canvas)
{
    // The copies this thread made from the old canvas are done before a worker fills it again.
    GdiFlush();
    // Only one spare is kept; any earlier spare is destroyed here.
    m_spareCanvas = std::move(canvas);
}

void PicturePane::showCanvas(RunCanvas* canvas)
{
    // Every canvas of the run is one canvasForCapture made.
    m_shown = static_cast<DibCanvas*>(canvas);
    const PixelSize size = m_shown ? m_shown->size() : PixelSize {};
    // Centres the canvas. An area from x 0 to 800 with a canvas 600 wide gives x = 100. A canvas
    // larger than the area gets a negative offset and is cropped evenly on both sides.
    m_canvasOrigin = { m_area.left + floorHalf(m_area.right - m_area.left - size.width),
        m_area.top + floorHalf(m_area.bottom - m_area.top - size.height) };
    // The new canvas may have another size and place: the whole window is drawn again.
    InvalidateRect(m_window, nullptr, FALSE);
}

void PicturePane::presentChanges(RunCanvas& canvas)
{
    present(static_cast<DibCanvas&>(canvas).takeChangedRects());
}

void PicturePane::presentWhole(RunCanvas& canvas)
{
    const PixelSize size = canvas.pixelSize();
    present({ PixelRect { 0, 0, size.width, size.height } });
}

void PicturePane::present(const std::vector<PixelRect>& canvasRects)
{
    // Nothing is copied without rectangles, or without a shown canvas that has a device context.
    if (canvasRects.empty() || !m_shown || m_shown->deviceContext() == nullptr)
        return;
    HDC window = GetDC(m_window);
    for (const PixelRect& rect : canvasRects)
        BitBlt(window, m_canvasOrigin.x + rect.x, m_canvasOrigin.y + rect.y, rect.width,
            rect.height, m_shown->deviceContext(), rect.x, rect.y, SRCCOPY);
    // What lies above the picture is drawn again where the two meet.
    const RECT canvas = canvasRect();
    RECT overlap {};
    // The copies may have painted over m_above, so that rectangle is invalidated for repainting
    // whenever it overlaps the canvas.
    if (IntersectRect(&overlap, &m_above, &canvas))
        InvalidateRect(m_window, &m_above, FALSE);
    ReleaseDC(m_window, window);
}

void PicturePane::scheduleFrame(std::chrono::nanoseconds wait)
{
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    // The wait is rounded up to whole milliseconds and never goes below USER_TIMER_MINIMUM: 2.5 ms
    // becomes 3 ms, and 0 becomes the minimum.
    SetTimer(m_window, FrameTimer,
        static_cast<UINT>(std::max<long long>(milliseconds, USER_TIMER_MINIMUM)), nullptr);
}

void PicturePane::stopFrames()
{
    KillTimer(m_window, FrameTimer);
}

void PicturePane::setCycleTimer(bool on)
{
    if (on)
        SetTimer(m_window, CycleTimer, OneSecond, nullptr);
    else
        KillTimer(m_window, CycleTimer);
}

void PicturePane::reportLine(const std::string& line)
{
    // Each line goes to the debugger output as UTF-16, with the prefix and a newline.
    OutputDebugStringW(toWide("Canvasfall: " + line + "\n").c_str());
}

RECT PicturePane::canvasRect() const
{
    const PixelSize size = m_shown ? m_shown->size() : PixelSize {};
    return { m_canvasOrigin.x, m_canvasOrigin.y, m_canvasOrigin.x + size.width,
        m_canvasOrigin.y + size.height };
}

void PicturePane::paint(HDC context) const
{
    if (!m_shown || m_shown->deviceContext() == nullptr)
        return;
    const RECT canvas = canvasRect();
    // Copies the whole canvas, from its top left, to its centred place.
    BitBlt(context, canvas.left, canvas.top, canvas.right - canvas.left, canvas.bottom - canvas.top,
        m_shown->deviceContext(), 0, 0, SRCCOPY);
    // Taking the canvas out of the clip region means anything painted later with this context
    // leaves the picture untouched.
    ExcludeClipRect(context, canvas.left, canvas.top, canvas.right, canvas.bottom);
}

} // namespace canvasfall::win32
