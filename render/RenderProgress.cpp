/*
 * Keeps one progress line on a terminal, rewritten in place after a carriage return. The
 * constructor prints it at once, frameShown reprints it only when 250 ms have passed since the
 * last print, and end prints the final count and a newline, once. The time left is extrapolated
 * from the time the frames so far took. The clock is a parameter, so the timing can be fed in.
 */
#include "render/RenderProgress.h"

#include <algorithm>
#include <unistd.h>

namespace canvasfall {

namespace {

// Often enough to look alive, seldom enough to cost nothing next to the encoding.
constexpr std::chrono::milliseconds PrintInterval(250);

// 3725 s gives "1:02:05" and 65 s gives "1:05"; minutes are padded only when hours lead.
QString durationText(std::chrono::seconds duration)
{
    const long long total = duration.count();
    const long long hours = total / 3600;
    const long long minutes = total / 60 % 60;
    const long long seconds = total % 60;
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg(minutes, hours > 0 ? 2 : 1, 10, QLatin1Char('0'))
                                          .arg(seconds, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(minutesAndSeconds)
                     : minutesAndSeconds;
}

} // namespace

// A total below 1, as from a driver that could not begin, is taken as 1.
RenderProgress::RenderProgress(std::FILE* terminal, long long totalFrames, Clock clock)
    : m_terminal(terminal)
    , m_totalFrames(std::max(totalFrames, 1LL))
    , m_clock(std::move(clock))
    , m_started(m_clock())
    , m_printedAt(m_started)
{
    print();
}

bool RenderProgress::isTerminal(std::FILE* file)
{
    return ::isatty(::fileno(file)) == 1;
}

void RenderProgress::frameShown(long long framesShown)
{
    m_framesShown = framesShown;
    if (m_clock() - m_printedAt >= PrintInterval)
        print();
}

void RenderProgress::end()
{
    if (m_ended)
        return;
    // "done" is shown only when every counted frame was shown; a stopped render keeps its share
    // and time left.
    print(m_framesShown >= m_totalFrames ? EndOfRender::Complete : EndOfRender::NotYet);
    std::fputc('\n', m_terminal);
    std::fflush(m_terminal);
    m_ended = true;
}

QString RenderProgress::text(
    long long framesShown, long long totalFrames, std::optional<std::chrono::seconds> timeLeft)
{
    // 420 of 1000 gives 42; the share truncates.
    const long long percent = totalFrames > 0 ? framesShown * 100 / totalFrames : 100;
    QString line = QStringLiteral("canvasfall-render: %1% (frame %2 of %3)")
                       .arg(percent)
                       .arg(framesShown)
                       .arg(totalFrames);
    if (timeLeft)
        line += QStringLiteral(", %1 left").arg(durationText(*timeLeft));
    return line;
}

void RenderProgress::print(EndOfRender end)
{
    const auto now = m_clock();
    m_printedAt = now;
    std::optional<std::chrono::seconds> timeLeft;
    if (m_framesShown > 0 && end == EndOfRender::NotYet) {
        // Every frame costs about the same to encode, so the rest takes what the frames so far
        // took, in proportion.
        const auto elapsed = now - m_started;
        // 100 frames in 20 s, with 1000 in all, leaves 20 × 900 / 100 = 180 s, shown as "3:00".
        const auto left = elapsed * (m_totalFrames - m_framesShown) / m_framesShown;
        // Rounded up, so a fraction of a second left shows as 0:01.
        timeLeft = std::chrono::ceil<std::chrono::seconds>(left);
    }
    QString line = text(m_framesShown, m_totalFrames, timeLeft);
    if (end == EndOfRender::Complete)
        line += QStringLiteral(", done in %1")
                    .arg(durationText(std::chrono::ceil<std::chrono::seconds>(now - m_started)));
    // Spaces cover what is left of a longer line before it.
    const QString padding(std::max<qsizetype>(m_printedLength - line.size(), 0), QLatin1Char(' '));
    std::fprintf(m_terminal, "\r%s%s", qUtf8Printable(line), qUtf8Printable(padding));
    std::fflush(m_terminal);
    m_printedLength = line.size();
}

} // namespace canvasfall
