#pragma once

#include "painting/PaintDriver.h"
#include "render/VideoFormat.h"
#include "screensaver/PhotoSettings.h"
#include "screensaver/PixelSize.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <variant>

namespace canvasfall {

// What canvasfall-render was asked to do.
struct RenderOptions {
    PaintSettings settings;
    std::uint32_t seed = 1;
    QString picturePath;
    QString outPath; // empty: no final picture
    QString framesFolder; // empty: no frames
    QString videoPath; // empty: no video
    VideoQuality videoQuality = VideoQuality::Shareable;
    int framesPerSecond = 25; // of the frames and the video
    long long holdFrames = 0; // frames of the finished picture after the painting
    QString tracePath; // empty: no trace
    // Natural size unless asked, so that the traces recorded before the choice existed still
    // come out the same; either way within what a run can paint.
    FitMode fit = FitMode::NaturalSize;
    PixelSize screen { 1920, 1080 }; // what --fit shrinks to
};

struct HelpRequested { };
struct VersionRequested { };

// A reason the arguments cannot be used, as one line for the person who typed them.
struct ArgumentError {
    QString message;
};

using ParsedArguments = std::variant<RenderOptions, HelpRequested, VersionRequested, ArgumentError>;

// Reads the command line (arguments[0] is the program's name).
ParsedArguments parseRenderArguments(const QStringList& arguments);

QString renderUsage();

// "canvasfall-render 1.1.0", for "--version".
QString renderVersion();

} // namespace canvasfall
