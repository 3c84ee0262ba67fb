/*
 * Tests the MIDI file check. midiDataProblem judges a byte buffer and returns no value when it is
 * playable, or else a reason. readMidiFile reads a path and returns its bytes together with a
 * problem. Small helpers build header and track chunks by hand with big-endian fields, so each
 * case can break exactly one field. A table pairs each buffer with a fragment expected inside the
 * reason, a prefix test requires every shorter cut of a good song to be refused, and a file test
 * covers missing, special, oversized and truncated files.
 */
#include "platform/qt/music/MidiFileCheck.h"

#include "TestSong.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace canvasfall {
namespace {

// Writes the low byteCount bytes of value, most significant first, and drops higher bytes; for
// example, bigEndian(480, 2) gives 0x01 0xE0.
QByteArray bigEndian(quint32 value, int byteCount)
{
    QByteArray bytes;
    for (int shift = 8 * (byteCount - 1); shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
    return bytes;
}

// Always builds a 14-byte MThd chunk whatever length it declares, so passing 7 makes the header
// claim more than it holds; that case appends one extra byte itself.
QByteArray header(int trackCount, int format = 1, quint32 division = 480, quint32 length = 6)
{
    return "MThd" + bigEndian(length, 4) + bigEndian(quint32(format), 2)
        + bigEndian(quint32(trackCount), 2) + bigEndian(division, 2);
}

// The length field is always the exact size of events, so a case that needs a wrong length must
// write the MTrk chunk itself.
QByteArray track(const QByteArray& events)
{
    return "MTrk" + bigEndian(quint32(events.size()), 4) + events;
}

// One note, then the end of the track.
const QByteArray Note("\x00\x90\x3C\x64\x83\x60\x80\x3C\x40\x00\xFF\x2F\x00", 13);
// These are the last four bytes of Note, and the no-end-of-track case strips exactly them.
const QByteArray EndOfTrack("\x00\xFF\x2F\x00", 4);

// Returns an empty array when times is zero or less.
QByteArray repeated(const QByteArray& bytes, int times)
{
    QByteArray all;
    for (int i = 0; i < times; ++i)
        all += bytes;
    return all;
}

// The name labels failures through SCOPED_TRACE, and problem is matched as a substring of the
// reason, not as the whole text.
struct Case {
    const char* name;
    QByteArray bytes;
    const char* problem; // a part of the reason; nullptr: playable
};

TEST(MidiFileCheck, AcceptsWhatTheSynthesizerPlaysAndSaysWhyNotForTheRest)
{
    // This one good track is the base for the cut and trailing-bytes cases.
    const QByteArray song = header(1) + track(Note);
    // Rows above the blank line must be accepted and the rest refused. The 127 and 128 track rows
    // mark where acceptance stops, and a claimed length of 1000 is accepted because the end of
    // track comes before the file ends.
    const Case cases[] = {
        { "one track", song, nullptr },
        { "the test songs", testSong(3, 500, 2), nullptr },
        { "127 tracks", header(127) + repeated(track(Note), 127), nullptr },
        { "running status", header(1) + track(QByteArray("\x00\x90\x3C\x64\x10\x3E\x64", 7) + Note),
            nullptr },
        { "bytes after the end of track are skipped",
            header(1) + track(Note + QByteArray("\xF4\xF5", 2)), nullptr },
        { "no end-of-track event", header(1) + track(Note.left(Note.size() - 4)), nullptr },
        { "a length past the file's end, ended in time",
            header(1) + "MTrk" + bigEndian(1000, 4) + Note, nullptr },
        { "bytes after the last track", song + "\xFF\xFE trailing", nullptr },

        { "empty", {}, "does not begin with \"MThd\"" },
        { "text", "hello, world", "does not begin with \"MThd\"" },
        { "only the letters", "MThd", "ends inside its header" },
        { "cut in the header", song.left(10), "ends inside its header" },
        { "a header of 7 bytes", header(1, 1, 480, 7) + '\0' + track(Note), "claims 7 bytes" },
        { "format 3", header(1, 3) + track(Note), "format 3" },
        { "SMPTE time", header(1, 0, 0xE728) + track(Note), "SMPTE" },
        { "no tracks", header(0), "no tracks" },
        { "128 tracks", header(128) + repeated(track(Note), 128), "128 tracks" },
        { "380 tracks", header(380) + repeated(track(Note), 380), "380 tracks" },
        { "fewer tracks than it says", header(2) + track(Note), "before track 2 of 2" },
        { "cut inside a track", song.left(song.size() - 5), "track 1 is cut short" },
        { "garbage after the header", header(1) + repeated("\xC8\xE9\xFA", 30),
            "garbage where track 1 should begin" },
        { "another chunk where a track should be", header(1) + "XFIH" + bigEndian(4, 4) + "abcd",
            "\"XFIH\" chunk" },
        { "a track longer than the synthesizer reads",
            header(1) + "MTrk" + bigEndian(0xFFFFFFF0, 4) + Note, "claims 4294967280 bytes" },
        { "a data byte with no running status",
            header(1) + track(QByteArray("\x00\x3C\x64", 3) + Note),
            "data byte where an event should begin" },
        { "a system event", header(1) + track(QByteArray("\x00\xF1\x00", 3) + Note), "(0xf1)" },
        { "a five-byte number", header(1) + track(QByteArray("\x81\x81\x81\x81\x00", 5) + Note),
            "longer than four bytes" },
        { "a system exclusive message past the end",
            header(1) + track(QByteArray("\x00\xF0\x7F\x01", 4) + Note), "cut short" },
        { "a tempo of two bytes",
            header(1) + track(QByteArray("\x00\xFF\x51\x02\x07\xA1", 6) + Note),
            "a tempo event of length 2" },
        { "an end of track with a byte", header(1) + track(QByteArray("\x00\xFF\x2F\x01\x00", 5)),
            "an end-of-track event of length 1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> problem = midiDataProblem(c.bytes);
        if (!c.problem) {
            // gtest builds the streamed message only when the expectation fails, which is when
            // problem holds a value, so the dereference is reached only then.
            EXPECT_FALSE(problem.has_value()) << problem->toStdString();
            continue;
        }
        // ASSERT ends this test instead of letting the next line dereference an empty optional.
        ASSERT_TRUE(problem.has_value());
        EXPECT_TRUE(problem->contains(QString::fromUtf8(c.problem))) << problem->toStdString();
    }
}

// Every prefix of a good song is either still a playable song or refused with a reason, never
// read past its end (the sanitizer build watches that).
TEST(MidiFileCheck, EveryCutOfASongIsJudgedWithinItsBytes)
{
    const QByteArray song = header(2) + track(Note) + track(EndOfTrack);
    for (qsizetype length = 0; length < song.size(); ++length) {
        // A buffer of exactly this size, so that reading past it is caught.
        const std::vector<char> cut(song.begin(), song.begin() + length);
        // The loop starts at the empty view and stops one byte short of the whole song, so every
        // one of these prefixes must be refused.
        EXPECT_TRUE(midiDataProblem(QByteArrayView(cut.data(), length)).has_value())
            << "cut at " << length;
    }
    // The whole song passes, which shows that the refusals above come only from the cut.
    EXPECT_FALSE(midiDataProblem(song).has_value());
}

TEST(MidiFileCheck, ReadsOnlyRegularFilesOfASongsSize)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString song = folder.filePath(QStringLiteral("song.mid"));
    ASSERT_TRUE(writeFile(song, testSong(2, 100)));
    const QString fifo = folder.filePath(QStringLiteral("fifo.mid"));
    // Opening a named pipe for reading blocks until a writer appears, and the check is expected to
    // refuse it, naming it a FIFO.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString directory = folder.filePath(QStringLiteral("folder.mid"));
    ASSERT_TRUE(QDir().mkpath(directory));
    const QString huge = folder.filePath(QStringLiteral("huge.mid"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write(testSong(2, 100)));
        // Zero-fills the file to one byte over the maximum, so only its size makes it bad, not the
        // valid song at its start.
        ASSERT_TRUE(file.resize(MaximumMidiFileBytes + 1));
    }
    const QString truncated = folder.filePath(QStringLiteral("truncated.mid"));
    // The file is regular and small enough, but its last three bytes are missing, so it can be
    // refused only because it is cut short.
    ASSERT_TRUE(writeFile(truncated, testSong(2, 100).chopped(3)));

    const MidiFileContent good = readMidiFile(song);
    EXPECT_TRUE(good.playable()) << good.problem.toStdString();
    EXPECT_EQ(good.bytes, testSong(2, 100));

    struct BadFile {
        QString path;
        const char* problem;
    };
    for (const BadFile& bad : {
             BadFile { folder.filePath(QStringLiteral("missing.mid")), "No such file" },
             BadFile { fifo, "FIFO" },
             BadFile { directory, "folder" },
             BadFile { huge, "too large" },
             BadFile { truncated, "cut short" },
         }) {
        SCOPED_TRACE(bad.path.toStdString());
        const MidiFileContent content = readMidiFile(bad.path);
        EXPECT_FALSE(content.playable());
        // A refused file returns no bytes at all, not even the part that was read.
        EXPECT_TRUE(content.bytes.isEmpty());
        EXPECT_TRUE(content.problem.contains(QString::fromUtf8(bad.problem)))
            << content.problem.toStdString();
    }
}

} // namespace
} // namespace canvasfall
