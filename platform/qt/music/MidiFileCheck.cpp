#include "MidiFileCheck.h"

#include "platform/qt/store/RegularFile.h"

#include <QFile>
#include <algorithm>

namespace canvasfall {

namespace {

constexpr qsizetype HeaderBytes = 14; // "MThd", its length, format, track count, time division
constexpr qsizetype ChunkHeaderBytes = 8; // four letters and a length
constexpr quint32 HeaderLength = 6;
constexpr int HighestFormat = 2;

// The synthesizer keeps at most 128 tracks, and it reads the low byte of the track count as a
// signed number: a count of 128 to 255 loads no track at all. 127 is the most that plays.
constexpr int MaximumTracks = 127;

// The synthesizer reads a track's length as a signed number: a longer one reads as an empty
// track, and what follows as garbage.
constexpr quint32 MaximumTrackLength = 0x7FFFFFFF;

// Variable-length numbers (delta times, lengths) have at most four bytes of seven bits.
constexpr int MaximumVariableLengthBytes = 4;

constexpr quint8 SystemExclusive = 0xF0;
constexpr quint8 MetaEvent = 0xFF;
constexpr quint8 EndOfTrack = 0x2F;

// Meta events whose length the synthesizer insists on.
struct FixedLengthMeta {
    quint8 type;
    quint32 length;
    const char* name;
};
constexpr FixedLengthMeta FixedLengthMetas[] = {
    { EndOfTrack, 0, "an end-of-track event" },
    { 0x51, 3, "a tempo event" },
    { 0x54, 5, "an SMPTE offset event" },
    { 0x58, 4, "a time signature event" },
    { 0x59, 2, "a key signature event" },
};

quint32 bigEndian(QByteArrayView bytes, qsizetype at, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// Walks the events of the tracks one after another. The running status carries on across
// events of every kind and across tracks, as it does in the synthesizer's reader.
class TrackWalker {
public:
    explicit TrackWalker(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    qsizetype position() const { return m_position; }
    void moveTo(qsizetype position) { m_position = position; }

    // Reads the events of the track whose length field ends at the current position, until its
    // end-of-track event or its declared end; returns what is wrong with them.
    std::optional<QString> walkTrack(int number, quint32 declaredLength)
    {
        m_track = number;
        if (declaredLength > MaximumTrackLength) {
            return QStringLiteral("track %1 claims %2 bytes, a length the synthesizer cannot read")
                .arg(number)
                .arg(declaredLength);
        }
        const qsizetype declaredEnd = m_position + qsizetype(declaredLength);
        bool ended = false;
        while (!ended && m_position < declaredEnd) {
            if (auto problem = readEvent(&ended))
                return problem;
        }
        // Whatever follows the end-of-track event inside the declared length is skipped.
        m_position = std::max(m_position, declaredEnd);
        return std::nullopt;
    }

private:
    QString cutShort() const
    {
        return QStringLiteral("track %1 is cut short (the file ends at byte %2)")
            .arg(m_track)
            .arg(m_bytes.size());
    }

    bool take(qsizetype count)
    {
        if (m_bytes.size() - m_position < count)
            return false;
        m_position += count;
        return true;
    }

    std::optional<quint8> nextByte()
    {
        if (m_position >= m_bytes.size())
            return std::nullopt;
        return quint8(m_bytes[m_position++]);
    }

    // A variable-length number into value, or the problem.
    std::optional<QString> readVariableLength(quint32* value)
    {
        *value = 0;
        const qsizetype start = m_position;
        for (int i = 0; i < MaximumVariableLengthBytes; ++i) {
            const std::optional<quint8> byte = nextByte();
            if (!byte)
                return cutShort();
            *value = (*value << 7) | (*byte & 0x7F);
            if (!(*byte & 0x80))
                return std::nullopt;
        }
        return QStringLiteral("track %1 has a number longer than four bytes at byte %2")
            .arg(m_track)
            .arg(start);
    }

    std::optional<QString> readEvent(bool* ended)
    {
        quint32 deltaTime = 0;
        if (auto problem = readVariableLength(&deltaTime))
            return problem;
        const qsizetype statusAt = m_position;
        const std::optional<quint8> first = nextByte();
        if (!first)
            return cutShort();
        quint8 status = *first;
        if (!(status & 0x80)) {
            if (!m_runningStatus) {
                return QStringLiteral("track %1 has a data byte where an event should begin, at "
                                      "byte %2")
                    .arg(m_track)
                    .arg(statusAt);
            }
            // The byte belongs to the event: it is read again as its first data byte.
            status = *m_runningStatus;
            m_position = statusAt;
        }
        m_runningStatus = status;

        if (status == SystemExclusive) {
            quint32 length = 0;
            if (auto problem = readVariableLength(&length))
                return problem;
            return take(length) ? std::nullopt : std::optional(cutShort());
        }
        if (status == MetaEvent) {
            const std::optional<quint8> type = nextByte();
            if (!type)
                return cutShort();
            quint32 length = 0;
            if (auto problem = readVariableLength(&length))
                return problem;
            if (!take(length))
                return cutShort();
            for (const FixedLengthMeta& meta : FixedLengthMetas) {
                if (meta.type == *type && meta.length != length) {
                    return QStringLiteral("track %1 has %2 of length %3 at byte %4; it must be %5")
                        .arg(m_track)
                        .arg(QLatin1String(meta.name))
                        .arg(length)
                        .arg(statusAt)
                        .arg(meta.length);
                }
            }
            *ended = *type == EndOfTrack;
            return std::nullopt;
        }
        switch (status & 0xF0) {
        case 0x80: // note off
        case 0x90: // note on
        case 0xA0: // key pressure
        case 0xB0: // control change
        case 0xE0: // pitch bend
            return take(2) ? std::nullopt : std::optional(cutShort());
        case 0xC0: // program change
        case 0xD0: // channel pressure
            return take(1) ? std::nullopt : std::optional(cutShort());
        default:
            return QStringLiteral("track %1 has an event the synthesizer does not know (0x%2) at "
                                  "byte %3")
                .arg(m_track)
                .arg(status, 2, 16, QLatin1Char('0'))
                .arg(statusAt);
        }
    }

    QByteArrayView m_bytes;
    qsizetype m_position = HeaderBytes;
    int m_track = 0;
    std::optional<quint8> m_runningStatus;
};

bool isAscii(QByteArrayView letters)
{
    for (char letter : letters) {
        if (quint8(letter) & 0x80)
            return false;
    }
    return true;
}

MidiFileContent refused(QString problem)
{
    return { QByteArray(), std::move(problem) };
}

} // namespace

std::optional<QString> midiDataProblem(QByteArrayView bytes)
{
    if (!bytes.startsWith(QByteArrayView("MThd")))
        return QStringLiteral("it is not a MIDI song (it does not begin with \"MThd\")");
    if (bytes.size() < HeaderBytes)
        return QStringLiteral("it ends inside its header");
    if (const quint32 length = bigEndian(bytes, 4, 4); length != HeaderLength)
        return QStringLiteral("its header claims %1 bytes instead of 6").arg(length);
    if (const quint32 format = bigEndian(bytes, 8, 2); format > HighestFormat)
        return QStringLiteral("its header names format %1; only 0, 1 and 2 exist").arg(format);
    const int trackCount = int(bigEndian(bytes, 10, 2));
    if (quint8(bytes[12]) & 0x80)
        return QStringLiteral("it counts time in SMPTE frames, which the synthesizer cannot play");
    if (trackCount == 0)
        return QStringLiteral("it has no tracks");
    if (trackCount > MaximumTracks) {
        return QStringLiteral("it has %1 tracks, and the synthesizer plays at most %2")
            .arg(trackCount)
            .arg(MaximumTracks);
    }

    TrackWalker walker(bytes);
    for (int track = 1; track <= trackCount; ++track) {
        const qsizetype at = walker.position();
        if (bytes.size() - at < ChunkHeaderBytes) {
            return QStringLiteral("it ends before track %1 of %2 (at byte %3)")
                .arg(track)
                .arg(trackCount)
                .arg(bytes.size());
        }
        const QByteArrayView letters = bytes.sliced(at, 4);
        if (letters != QByteArrayView("MTrk")) {
            if (!isAscii(letters)) {
                return QStringLiteral("it holds garbage where track %1 should begin, at byte %2")
                    .arg(track)
                    .arg(at);
            }
            return QStringLiteral("it has a \"%1\" chunk where track %2 should begin, at byte %3")
                .arg(QString::fromLatin1(letters))
                .arg(track)
                .arg(at);
        }
        walker.moveTo(at + ChunkHeaderBytes);
        if (auto problem = walker.walkTrack(track, bigEndian(bytes, at + 4, 4)))
            return problem;
    }
    return std::nullopt;
}

MidiFileContent readMidiFile(const QString& path)
{
    // Opened without waiting, and only when it is a regular file: a FIFO would wait for a writer.
    RegularFile file(path);
    if (!file.isOpen())
        return refused(file.problem());
    if (file.size() > MaximumMidiFileBytes) {
        return refused(QStringLiteral("it is %1 MiB, too large for a song (at most %2 MiB)")
                           .arg(file.size() / (1024 * 1024))
                           .arg(MaximumMidiFileBytes / (1024 * 1024)));
    }
    QByteArray bytes = file.file().read(file.size());
    if (file.file().error() != QFileDevice::NoError)
        return refused(file.file().errorString());
    if (auto problem = midiDataProblem(bytes))
        return refused(*problem);
    return { std::move(bytes), {} };
}

} // namespace canvasfall
