#include "OpenablePath.h"

#include "PathBytes.h"

#include <fcntl.h>
#include <unistd.h>

namespace canvasfall {

OpenablePath::OpenablePath(const QString& entry)
    : m_path(entry)
{
    if (!PathBytes::holdsRawBytes(entry))
        return;
    const QByteArray bytes = PathBytes::toBytes(entry);
    // A hidden file counts as missing, as it does for every other entry; the descriptor's link
    // would hide its name.
    const qsizetype nameStart = bytes.lastIndexOf('/') + 1;
    if (bytes.mid(nameStart).startsWith('.'))
        return;
    m_descriptor = ::open(bytes.constData(), O_PATH | O_CLOEXEC);
    if (m_descriptor >= 0)
        m_path = QStringLiteral("/proc/self/fd/%1").arg(m_descriptor);
}

OpenablePath::~OpenablePath()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

} // namespace canvasfall
