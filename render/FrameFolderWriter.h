#pragma once

#include "render/VideoWriter.h"

#include <QDir>
#include <memory>
#include <variant>

namespace canvasfall {

// Writes each frame as a PNG file of a folder: frame-000000.png, frame-000001.png, ...
class FrameFolderWriter : public VideoWriter {
public:
    // Makes the folder when it is missing; a message when it cannot.
    static std::variant<std::unique_ptr<FrameFolderWriter>, QString> create(const QString& path);

    std::optional<QString> write(const QImage& frame) override;
    std::optional<QString> finish() override { return std::nullopt; }

private:
    explicit FrameFolderWriter(const QString& path);

    QDir m_folder;
    long long m_written = 0;
};

} // namespace canvasfall
