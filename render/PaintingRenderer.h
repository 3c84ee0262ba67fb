#pragma once

#include "render/RenderOptions.h"

#include <QString>
#include <optional>

namespace canvasfall {

// Paints one picture with the real engine into an image, following the options: the final
// canvas, paced frames, a video and a trace. Returns a one-line message when something cannot
// be read or written.
class PaintingRenderer {
public:
    explicit PaintingRenderer(RenderOptions options);

    std::optional<QString> run();

private:
    RenderOptions m_options;
};

} // namespace canvasfall
