// The progress line of canvasfall-render, on a clock the test moves.

#include "render/RenderProgress.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace canvasfall {
namespace {

using namespace std::chrono_literals;

// A terminal in memory.
class MemoryTerminal {
public:
    MemoryTerminal() { m_file = ::open_memstream(&m_text, &m_size); }
    ~MemoryTerminal()
    {
        std::fclose(m_file);
        std::free(m_text);
    }
    std::FILE* file() const { return m_file; }
    QString text()
    {
        std::fflush(m_file);
        return QString::fromUtf8(m_text, static_cast<qsizetype>(m_size));
    }

private:
    std::FILE* m_file = nullptr;
    char* m_text = nullptr;
    std::size_t m_size = 0;
};

TEST(RenderProgress, RewritesOneLineAFewTimesASecondWithTheTimeLeft)
{
    MemoryTerminal terminal;
    std::chrono::steady_clock::time_point now {};
    RenderProgress progress(terminal.file(), 1000, [&] { return now; });
    EXPECT_EQ(terminal.text(), QStringLiteral("\rcanvasfall-render: 0% (frame 0 of 1000)"));

    // Frames that come faster than the line is rewritten change nothing on the screen.
    for (long long frame = 1; frame <= 9; ++frame) {
        now += 10ms;
        progress.frameShown(frame);
    }
    EXPECT_EQ(terminal.text().count('\r'), 1);

    // 10 frames took 2.5 s: the 990 left take 247.5 s, shown rounded up.
    now += 2410ms;
    progress.frameShown(10);
    EXPECT_TRUE(terminal.text().endsWith(
        QStringLiteral("\rcanvasfall-render: 1% (frame 10 of 1000), 4:08 left")))
        << terminal.text().toStdString();

    now += 7500s;
    progress.frameShown(999);
    EXPECT_TRUE(terminal.text().endsWith(
        QStringLiteral("\rcanvasfall-render: 99% (frame 999 of 1000), 0:08 left")));

    progress.frameShown(1000);
    progress.end();
    progress.end();
    // The end says how long it took, and ends the line once.
    EXPECT_TRUE(terminal.text().endsWith(
        QStringLiteral("\rcanvasfall-render: 100% (frame 1000 of 1000), done in 2:05:03\n")))
        << terminal.text().toStdString();
    EXPECT_EQ(terminal.text().count('\n'), 1);
}

TEST(RenderProgress, AnUnfinishedRenderEndsItsLineWithoutCallingItDone)
{
    MemoryTerminal terminal;
    std::chrono::steady_clock::time_point now {};
    RenderProgress progress(terminal.file(), 40, [&] { return now; });
    now += 1s;
    progress.frameShown(10);
    progress.end();
    const QString text = terminal.text();
    EXPECT_TRUE(text.endsWith(QStringLiteral("(frame 10 of 40), 0:03 left\n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("done")));
}

} // namespace
} // namespace canvasfall
