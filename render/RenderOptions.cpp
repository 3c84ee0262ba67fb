/*
 * Reads canvasfall-render's command line into RenderOptions, or into a help or version request, or
 * into a one-line ArgumentError naming the first problem found. Integer options are read first,
 * then speed becomes a delay count, then come fit and screen, the output names, and the checks
 * that depend on which outputs were asked for. The hold comes last, because it needs the frame
 * rate already read. renderUsage formats its limits from the same constants the checks use, so the
 * text and the checks agree.
 */
#include "render/RenderOptions.h"

#include <QCommandLineParser>
#include <cmath>
#include <limits>

namespace canvasfall {

namespace {

// The first-run Speed, so that the default pace is the screensaver's own.
constexpr int DefaultSpeed = 30000 - PaintSettings {}.delayCount / 2;
// Speed maps to delayCount as (30000 - speed) * 2, which DefaultSpeed inverts: the fastest, 30000,
// gives no delay and the slowest, 1, gives 59998.
constexpr int SlowestSpeed = 1;
constexpr int FastestSpeed = 30000;
// The largest --fps; the smallest is 1.
constexpr int LargestFramesPerSecond = 240;
// An hour of the finished picture is more than anyone shares.
constexpr double LongestHoldSeconds = 3600;

// The value of option name as an integer within [lowest, highest], or why not.
std::variant<long long, ArgumentError> integerOption(
    const QCommandLineParser& parser, const QString& name, long long lowest, long long highest)
{
    // toLongLong leaves ok false on an empty, non-numeric or out-of-range text, which fails the
    // same way as a value outside [lowest, highest].
    bool ok = false;
    const QString text = parser.value(name);
    const long long value = text.toLongLong(&ok);
    if (!ok || value < lowest || value > highest) {
        return ArgumentError { QStringLiteral("--%1 needs a whole number from %2 to %3, not '%4'")
                                   .arg(name)
                                   .arg(lowest)
                                   .arg(highest)
                                   .arg(text) };
    }
    return value;
}

} // namespace

// The largest screen side --screen takes.
constexpr int PixelSizeLimit = 65535;

// The numbered placeholders are filled in order from the constants and defaults the parser uses,
// so changing a limit changes the help with it.
QString renderUsage()
{
    return QStringLiteral(
        "Usage: canvasfall-render [options] IMAGE\n"
        "Paints IMAGE with the screensaver's painting engine, without a window.\n"
        "\n"
        "  --technique N   painting technique: 0 Full Color, 1 RGB (Red-Green-Blue),\n"
        "                  2 Black and White, 3 Black and White and Color, 4 Dark to Light;\n"
        "                  any other number paints no pass (default %1)\n"
        "  --filter N      brightness tolerance of a region, %2 to %3 (default %4)\n"
        "  --speed N       %5 (slowest) to %6 (fastest) (default %7)\n"
        "  --seed N        seed of the shuffled paint order, 0 to 4294967295 (default 1)\n"
        "  --out FILE      write the final canvas, the whole picture, as a PNG file\n"
        "  --frames DIR    write the painting as numbered PNG frames, frame-000000.png on,\n"
        "                  frame i showing the canvas at i / fps seconds\n"
        "  --video FILE    write the painting as a video: .webm (VP9), .mp4 or .mkv (H.264),\n"
        "                  at the picture's size (one more pixel on an odd side, repeating\n"
        "                  the last row or column); its last frame is the --out picture\n"
        "  --lossless      --video keeps every colour exactly (RGB; large files that not every\n"
        "                  player plays)\n"
        "  --fps N         frames per second of --frames and --video, 1 to %8 (default 25)\n"
        "  --hold SECONDS  show the finished picture this long at the end of --frames and\n"
        "                  --video, 0 to %9 (default 0)\n"
        "  --fit           shrink a picture larger than the screen to fit inside it\n"
        "  --natural       paint the picture at its natural size (the default)\n"
        "  --screen WxH    the screen --fit shrinks to (default 1920x1080)\n"
        "  --trace FILE    write every seed, drawn pixel and wave as text (colours as upper-case\n"
        "                  hex RRGGBB)\n"
        "  -h, --help      show this text\n"
        "  --version       show the version\n"
        "\n"
        "At least one of --out, --frames, --video and --trace is needed. On a terminal a\n"
        "line shows the progress of --frames and --video. Exit status: 0 done, 1 the\n"
        "picture could not be read or a file not written, 2 bad arguments.\n")
        .arg(PaintSettings {}.technique)
        .arg(std::numeric_limits<std::int16_t>::min())
        .arg(std::numeric_limits<std::int16_t>::max())
        .arg(PaintSettings {}.filterLevel)
        .arg(SlowestSpeed)
        .arg(FastestSpeed)
        .arg(DefaultSpeed)
        .arg(LargestFramesPerSecond)
        .arg(LongestHoldSeconds);
}

QString renderVersion()
{
    // CANVASFALL_VERSION must be a string literal, joined to the others at compile time.
    return QStringLiteral("canvasfall-render " CANVASFALL_VERSION "\n");
}

ParsedArguments parseRenderArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Lets -speed mean --speed; -h still works because h is one of help's names.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QString valueName = QStringLiteral("value");
    // These options take a value; the three after them are flags.
    for (const char* name : { "technique", "filter", "speed", "seed", "out", "frames", "video",
             "fps", "hold", "trace", "screen" })
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), valueName));
    for (const char* name : { "fit", "natural", "lossless" })
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    parser.addOption(
        QCommandLineOption(QStringList { QStringLiteral("help"), QStringLiteral("h") }));
    parser.addOption(QCommandLineOption(QStringLiteral("version")));
    // Fails on an unknown option or on a value option given no value.
    if (!parser.parse(arguments))
        return ArgumentError { parser.errorText() };
    // Checked before a picture is demanded, so --help and --version work alone.
    if (parser.isSet(QStringLiteral("help")))
        return HelpRequested {};
    if (parser.isSet(QStringLiteral("version")))
        return VersionRequested {};

    RenderOptions options;
    const QStringList pictures = parser.positionalArguments();
    if (pictures.size() != 1) {
        return ArgumentError { pictures.isEmpty()
                ? QStringLiteral("no picture given (see --help)")
                : QStringLiteral("only one picture can be painted, got %1").arg(pictures.size()) };
    }
    options.picturePath = pictures.front();

    // Reads an integer option into target when it was given.
    std::optional<ArgumentError> problem;
    // Records only the first error: once problem is set, later calls return at once. An option
    // that is not given leaves target at its default; a given one is cast to target's own type.
    // The bounds passed are the limits of int, std::int16_t and std::uint32_t, and the speed and
    // fps ranges.
    const auto readInteger
        = [&](const char* name, long long lowest, long long highest, auto& target) {
              const QString key = QString::fromLatin1(name);
              if (problem || !parser.isSet(key))
                  return;
              const auto value = integerOption(parser, key, lowest, highest);
              if (const auto* error = std::get_if<ArgumentError>(&value))
                  problem = *error;
              else
                  target = static_cast<std::remove_reference_t<decltype(target)>>(
                      std::get<long long>(value));
          };
    int speed = DefaultSpeed;
    readInteger("technique", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
        options.settings.technique);
    readInteger("filter", std::numeric_limits<std::int16_t>::min(),
        std::numeric_limits<std::int16_t>::max(), options.settings.filterLevel);
    readInteger("speed", SlowestSpeed, FastestSpeed, speed);
    // 4294967295, the largest uint32_t, still fits the long long the check works in.
    readInteger("seed", 0, std::numeric_limits<std::uint32_t>::max(), options.seed);
    readInteger("fps", 1, LargestFramesPerSecond, options.framesPerSecond);
    // Any bad integer ends the parse here, before the later checks.
    if (problem)
        return *problem;
    // For example, speed 29000 gives a delayCount of 2000.
    options.settings.delayCount = (30000 - speed) * 2;

    const bool fit = parser.isSet(QStringLiteral("fit"));
    // --natural is only checked against --fit, since natural size is already the default.
    if (fit && parser.isSet(QStringLiteral("natural")))
        return ArgumentError { QStringLiteral("--fit and --natural exclude each other") };
    options.fit = fit ? FitMode::ShrinkLargerThanScreen : FitMode::NaturalSize;
    if (parser.isSet(QStringLiteral("screen"))) {
        // Only a lower-case x separates: "1920x1080" gives two sides, while "1920X1080" or "1920"
        // gives one part, leaving both flags false.
        const QStringList sides = parser.value(QStringLiteral("screen")).split(u'x');
        bool wideOk = false;
        bool highOk = false;
        const int width = sides.size() == 2 ? sides[0].toInt(&wideOk) : 0;
        const int height = sides.size() == 2 ? sides[1].toInt(&highOk) : 0;
        if (!wideOk || !highOk || width < 1 || height < 1 || width > PixelSizeLimit
            || height > PixelSizeLimit) {
            return ArgumentError { QStringLiteral("--screen needs WIDTHxHEIGHT, such as 1920x1080, "
                                                  "not '%1'")
                                       .arg(parser.value(QStringLiteral("screen"))) };
        }
        options.screen = { width, height };
    }

    // value() is empty for an option that was not given, which these fields read as "not asked
    // for".
    options.outPath = parser.value(QStringLiteral("out"));
    options.framesFolder = parser.value(QStringLiteral("frames"));
    options.tracePath = parser.value(QStringLiteral("trace"));
    options.videoPath = parser.value(QStringLiteral("video"));
    // An option given with an empty value would read as not given, so it is refused here.
    for (const char* name : { "out", "frames", "video", "trace" }) {
        const QString key = QString::fromLatin1(name);
        if (parser.isSet(key) && parser.value(key).isEmpty())
            return ArgumentError { QStringLiteral("--%1 needs a file or folder name").arg(key) };
    }
    // forPath picks a format by the name's ending; a name it does not know is refused now, not
    // when the video is opened.
    if (!options.videoPath.isEmpty() && !VideoFormat::forPath(options.videoPath)) {
        return ArgumentError { QStringLiteral("--video needs a file name ending in %1, not '%2'")
                                   .arg(VideoFormat::knownExtensions(), options.videoPath) };
    }
    // Frame rate and hold only mean something when frames are paced for a folder or a video.
    const bool pacedFrames = !options.framesFolder.isEmpty() || !options.videoPath.isEmpty();
    for (const char* name : { "fps", "hold" }) {
        if (parser.isSet(QString::fromLatin1(name)) && !pacedFrames)
            return ArgumentError {
                QStringLiteral("--%1 only applies to --frames and --video").arg(QLatin1String(name))
            };
    }
    if (parser.isSet(QStringLiteral("lossless")) && options.videoPath.isEmpty())
        return ArgumentError { QStringLiteral("--lossless only applies to --video") };
    // Without --lossless, the quality stays Shareable.
    if (parser.isSet(QStringLiteral("lossless")))
        options.videoQuality = VideoQuality::Lossless;
    if (parser.isSet(QStringLiteral("hold"))) {
        bool ok = false;
        const QString text = parser.value(QStringLiteral("hold"));
        const double seconds = text.toDouble(&ok);
        // Written so that NaN fails too.
        if (!ok || !(seconds >= 0 && seconds <= LongestHoldSeconds)) {
            return ArgumentError { QStringLiteral("--hold needs seconds from 0 to %1, such as 2 "
                                                  "or 1.5, not '%2'")
                                       .arg(LongestHoldSeconds)
                                       .arg(text) };
        }
        // Uses the --fps already read: --hold 1.5 at 25 fps is llround(37.5), giving 38 frames,
        // since halves round away from zero.
        options.holdFrames = std::llround(seconds * options.framesPerSecond);
    }
    // A trace alone is enough; only a run that writes nothing is refused.
    if (options.outPath.isEmpty() && !pacedFrames && options.tracePath.isEmpty())
        return ArgumentError { QStringLiteral(
            "nothing to write: give --out, --frames, --video or --trace") };
    return options;
}

} // namespace canvasfall
