/*
 * Lets tests run canvasfall-render as a separate program. imageOf turns a Picture into an RGB32
 * QImage that a test saves as the program's input. runRender starts the program at its build-time
 * path and collects its exit code and standard error.
 */
#pragma once

// Runs canvasfall-render as a program, on pictures a test writes.

#include "painting/Picture.h"

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace canvasfall::testing {

struct RunResult {
    int exitCode;
    QString errorOutput;
};

inline RunResult runRender(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(CANVASFALL_RENDER_PATH), arguments);
    // A timeout only fails this check. The exit code and error text are then read from a process
    // that has not finished.
    EXPECT_TRUE(process.waitForFinished(60000));
    return { process.exitCode(), QString::fromUtf8(process.readAllStandardError()) };
}

inline QImage imageOf(const Picture& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Color color = picture.at(x, y);
            image.setPixel(x, y, qRgb(redOf(color), greenOf(color), blueOf(color)));
        }
    }
    return image;
}

} // namespace canvasfall::testing
