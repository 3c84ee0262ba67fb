// canvasfall-render: paints a picture with the screensaver's engine without a window, to make a
// video of a painting or to look at exactly what the painters do.

#include "render/PaintingRenderer.h"
#include "render/RenderOptions.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;
constexpr int ExitBadArguments = 2;

void printError(const QString& message)
{
    std::fprintf(stderr, "canvasfall-render: %s\n", qUtf8Printable(message));
}

} // namespace

int main(int argc, char* argv[])
{
    // Image plugins (JPEG, GIF) are found through the application object; no window is needed.
    QCoreApplication application(argc, argv);
    const auto parsed = canvasfall::parseRenderArguments(QCoreApplication::arguments());
    if (std::holds_alternative<canvasfall::HelpRequested>(parsed)) {
        std::fputs(qUtf8Printable(canvasfall::renderUsage()), stdout);
        return ExitDone;
    }
    if (std::holds_alternative<canvasfall::VersionRequested>(parsed)) {
        std::fputs(qUtf8Printable(canvasfall::renderVersion()), stdout);
        return ExitDone;
    }
    if (const auto* error = std::get_if<canvasfall::ArgumentError>(&parsed)) {
        printError(error->message);
        return ExitBadArguments;
    }
    canvasfall::PaintingRenderer renderer(std::get<canvasfall::RenderOptions>(parsed));
    if (auto problem = renderer.run()) {
        printError(*problem);
        return ExitFailed;
    }
    return ExitDone;
}
