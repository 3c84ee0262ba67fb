// The frame pacing of canvasfall-render, driven with the real engine and writers that only
// record: no file and no encoder.

#include "render/FramePacer.h"

#include "PaintingFixtures.h"
#include "painting/SeededRandomSource.h"
#include "platform/qt/painting/PictureFromImage.h"

#include <QImage>
#include <gtest/gtest.h>
#include <vector>

namespace canvasfall {
namespace {

// Keeps every frame; fails on the frame numbered failAt when asked to.
class RecordingWriter : public VideoWriter {
public:
    // The default -1 never equals a frame count, so such a writer never fails.
    explicit RecordingWriter(long long failAt = -1)
        : m_failAt(failAt)
    {
    }

    std::optional<QString> write(const QImage& frame) override
    {
        // Fails once failAt frames are kept, that is on zero-based frame failAt, and keeps nothing
        // of that frame.
        if (static_cast<long long>(frames.size()) == m_failAt)
            return QStringLiteral("disk full");
        // copy() takes the pixels as they are now, so the kept frame is an image of its own.
        frames.push_back(frame.copy());
        return std::nullopt;
    }
    std::optional<QString> finish() override { return std::nullopt; }

    std::vector<QImage> frames;

private:
    long long m_failAt;
};

// The engine set up to paint one picture onto a black canvas. random is declared before driver,
// which is built from it, so it is constructed first.
struct Painting {
    explicit Painting(const Picture& painted)
        : picture(painted)
        , canvas(painted.width, painted.height, composeColor(0, 0, 0))
        , random(3)
        , driver(random)
    {
        // Speed 1: a wave every 2.4 ms, so that a small picture takes several frames.
        PaintSettings settings;
        settings.delayCount = 59998;
        // An empty result from begin means painting started, at time zero.
        EXPECT_FALSE(driver.begin(picture, "picture.png", settings, std::chrono::nanoseconds(0)));
    }

    Picture picture;
    ImageCanvas canvas;
    SeededRandomSource random;
    PaintDriver driver;
};

TEST(FramePacer, HoldAddsItsFramesOfTheFinishedPictureToThePaintedOnes)
{
    const Picture picture = testing::randomPicture(12, 9, 4);
    const struct {
        int framesPerSecond;
        long long holdFrames;
    } cases[] = { { 100, 0 }, { 100, 1 }, { 100, 250 }, { 7, 14 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.framesPerSecond << " fps, hold " << c.holdFrames);
        Painting unheld(picture);
        RecordingWriter painted;
        // Hold 0 gives the reference: how many frames painting alone takes at this rate.
        FramePacer(c.framesPerSecond, 0)
            .run(unheld.driver, unheld.canvas, unheld.canvas, picture, { &painted });

        Painting held(picture);
        RecordingWriter first;
        RecordingWriter second;
        FramePacer pacer(c.framesPerSecond, c.holdFrames);
        std::vector<long long> counts;
        // Two writers, plus a callback that receives the running count of frames shown after each
        // one.
        EXPECT_FALSE(pacer.run(held.driver, held.canvas, held.canvas, picture, { &first, &second },
            [&](long long shown) { counts.push_back(shown); }));

        const auto paintedFrames = static_cast<long long>(painted.frames.size());
        ASSERT_GE(paintedFrames, 2);
        ASSERT_EQ(static_cast<long long>(first.frames.size()), paintedFrames + c.holdFrames);
        EXPECT_EQ(pacer.framesShown(), paintedFrames + c.holdFrames);
        EXPECT_EQ(counts.size(), first.frames.size());
        EXPECT_EQ(counts.back(), pacer.framesShown());
        for (std::size_t i = 0; i < first.frames.size(); ++i) {
            EXPECT_EQ(first.frames[i], second.frames[i]) << "frame " << i;
            // Frames from the last painted one on show the finished picture; every earlier frame
            // still differs from it.
            const bool finished = static_cast<long long>(i) >= paintedFrames - 1;
            EXPECT_EQ(pictureFromImage(first.frames[i]).pixels == picture.pixels, finished)
                << "frame " << i;
            // The painted frames match the unheld run's, so holding only appends frames after
            // them.
            if (static_cast<long long>(i) < paintedFrames) {
                EXPECT_EQ(first.frames[i], painted.frames[i]) << "frame " << i;
            }
        }
    }
}

TEST(FramePacer, StopsAtTheFirstWritersMessage)
{
    const Picture picture = testing::randomPicture(12, 9, 4);
    Painting painting(picture);
    RecordingWriter failing(2);
    RecordingWriter after;
    FramePacer pacer(100, 50);
    // The first writer refuses frame 2 after keeping two; the later writer never receives that
    // frame, and run returns the message with two frames shown.
    const auto problem = pacer.run(
        painting.driver, painting.canvas, painting.canvas, picture, { &failing, &after });
    EXPECT_EQ(problem, QStringLiteral("disk full"));
    EXPECT_EQ(failing.frames.size(), 2u);
    EXPECT_EQ(after.frames.size(), 2u);
    EXPECT_EQ(pacer.framesShown(), 2);
}

} // namespace
} // namespace canvasfall
