#include "render/FrameFolderWriter.h"

#include <memory>

namespace canvasfall {

namespace {

// Frames are many and written once: light compression saves them four times faster than the
// default, for files only about 15 % larger.
constexpr int FramePngQuality = 80;

} // namespace

std::variant<std::unique_ptr<FrameFolderWriter>, QString> FrameFolderWriter::create(
    const QString& path)
{
    if (!QDir().mkpath(path))
        return QStringLiteral("cannot create frames folder %1").arg(path);
    return std::unique_ptr<FrameFolderWriter>(new FrameFolderWriter(path));
}

FrameFolderWriter::FrameFolderWriter(const QString& path)
    : m_folder(path)
{
}

std::optional<QString> FrameFolderWriter::write(const QImage& frame)
{
    const QString name = QStringLiteral("frame-%1.png").arg(m_written, 6, 10, QLatin1Char('0'));
    const QString path = m_folder.filePath(name);
    if (!frame.save(path, "PNG", FramePngQuality))
        return QStringLiteral("cannot write %1").arg(path);
    ++m_written;
    return std::nullopt;
}

} // namespace canvasfall
