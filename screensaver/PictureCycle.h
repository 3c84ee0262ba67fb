#pragma once

#include "PictureLoader.h"

#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace canvasfall {

// The picture list walked in a circle, one change every DelaySeconds after a painting has ended,
// and the choice of what to show when an entry cannot be shown.
class PictureCycle {
public:
    static constexpr int TickLimit = 32767;

    // An empty list shows defaultPicture alone.
    PictureCycle(QStringList entries, QString defaultPicture, int delaySeconds);

    const QStringList& entries() const { return m_entries; }
    int selectedIndex() const { return m_selected; }
    int nextIndex() const { return m_nextIndex; }
    int lastIndex() const { return static_cast<int>(m_entries.size()) - 1; }
    int delayTicks() const { return m_delayTicks; }

    // One second of Timer2. True when the delay has just run out: the next entry is then
    // selected and the caller changes the picture. The count stops at TickLimit, where it can
    // never again equal the delay, so a cycle that no painting restarts just stays.
    bool tick();

    // A painting has ended: the delay counts from here.
    void paintingFinished() { m_delayTicks = 0; }

    // Selects entry NextIndex and moves NextIndex on, wrapping after the last entry.
    void selectNext();

    struct Shown {
        QString path;
        QImage image;
    };
    using Loader = std::function<PictureLoadResult(const QString& path)>;
    using Reporter = std::function<void(const QString& line)>;

    // How many of the entries that fail in one change are named, one line each; the rest are
    // counted in one more line, so a list of thousands of missing files does not flood the output.
    static constexpr int NamedFailuresPerChange = 5;

    // Loads the selected entry. An entry that cannot be shown is skipped for the next one, until
    // every entry has been tried; then the default picture, and when that fails as well, the
    // picture built into the program. Each entry that fails is reported once per run: the first
    // NamedFailuresPerChange of a change by name, the others in a count.
    Shown loadSelected(const Loader& load, const Reporter& report);

private:
    struct Failures {
        const Reporter& report;
        int named = 0;
        int unnamed = 0;
    };
    Shown findShowable(const Loader& load, Failures& failures);
    bool tryLoad(const QString& path, const Loader& load, Failures& failures, Shown& shown);

    QStringList m_entries;
    QString m_defaultPicture;
    int m_delaySeconds;
    int m_selected = 0;
    int m_nextIndex = 0;
    int m_delayTicks = 0;
    QSet<QString> m_reported;
};

} // namespace canvasfall
