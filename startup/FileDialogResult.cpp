#include "FileDialogResult.h"

namespace canvasfall {

namespace {

constexpr QChar Nul = u'\0';

} // namespace

qint16 CountFiles(const QString& result)
{
    const qsizetype nuls = result.count(Nul);
    return static_cast<qint16>(nuls == 0 ? 1 : qMin<qsizetype>(nuls, 32767));
}

QString GetFile(const QString& result, int k)
{
    const qsizetype firstNul = result.indexOf(Nul);
    if (firstNul < 0)
        return result;
    if (k < 1)
        return QString();

    QString folder = result.left(firstNul);
    if (!folder.endsWith(u'\\'))
        folder += u'\\';

    // The k-th name runs from just after the k-th NUL to the next NUL or the end.
    qsizetype start = firstNul + 1;
    for (int seen = 1; seen < k; ++seen) {
        const qsizetype next = result.indexOf(Nul, start);
        if (next < 0)
            return QString();
        start = next + 1;
    }
    const qsizetype end = result.indexOf(Nul, start);
    return folder + result.mid(start, end < 0 ? -1 : end - start);
}

} // namespace canvasfall
