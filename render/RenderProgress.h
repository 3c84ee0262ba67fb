#pragma once

#include <QString>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

namespace canvasfall {

// The line on a terminal that says how far a render of frames has come, such as
// "canvasfall-render: 42% (frame 420 of 1000), 0:35 left". It is rewritten in place a few times
// a second, so a long render shows it is alive without scrolling the terminal away.
class RenderProgress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Writes to terminal, for a render of totalFrames frames.
    RenderProgress(
        std::FILE* terminal, long long totalFrames,
        Clock clock = [] { return std::chrono::steady_clock::now(); });

    // Whether file is a terminal, where the line belongs; on a pipe or in a file it would only
    // be noise.
    static bool isTerminal(std::FILE* file);

    // After each frame.
    void frameShown(long long framesShown);

    // Shows the last count and ends the line, so that what is written next starts a line of its
    // own: after the last frame, and before a message when the render stops.
    void end();

    // The words of the line; timeLeft is unknown before the first frame.
    static QString text(
        long long framesShown, long long totalFrames, std::optional<std::chrono::seconds> timeLeft);

private:
    enum class EndOfRender { NotYet, Complete };
    void print(EndOfRender end = EndOfRender::NotYet);

    std::FILE* m_terminal;
    long long m_totalFrames;
    Clock m_clock;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::steady_clock::time_point m_printedAt;
    long long m_framesShown = 0;
    qsizetype m_printedLength = 0;
    bool m_ended = false;
};

} // namespace canvasfall
