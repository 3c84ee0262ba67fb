/*
 * Collects notes per instrument track as timed note-on and note-off events and writes them as a
 * Standard MIDI File. addTrack must come before addNote for that track, since addNote looks the
 * track up by index. Each note also stretches the length that bytes uses to end every track. bytes
 * builds the header chunk, then a conductor track with title, tempo and metre. Each instrument
 * track follows with its setup messages and time-sorted events, and write saves that buffer.
 */
#include "MidiFile.h"

#include <algorithm>
#include <bit>
#include <fstream>

namespace demo {

namespace {

// Splits the value into 7-bit groups, written most significant first, with the high bit set on
// every byte but the last. 480 (0x1E0) splits into 0x60 and 0x03 and is written 0x83 0x60; a
// 32-bit value needs at most five groups.
void putVariableLength(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    std::uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (count > 1)
        out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

// Writes the low size bytes, most significant first: 480 with size 2 gives 0x01 0xE0.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int size)
{
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Writes 0xFF, the meta type, the data length as a variable-length number, then the data; the
// caller writes the delta time before it.
void putMeta(
    std::vector<std::uint8_t>& out, std::uint8_t type, const std::vector<std::uint8_t>& data)
{
    out.push_back(0xFF);
    out.push_back(type);
    putVariableLength(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

std::vector<std::uint8_t> text(const std::string& s)
{
    return { s.begin(), s.end() };
}

// id must point at four characters; the body length follows as a 32-bit big-endian number.
void putChunk(std::vector<std::uint8_t>& out, const char* id, const std::vector<std::uint8_t>& body)
{
    out.insert(out.end(), id, id + 4);
    putBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}

} // namespace

MidiFile::MidiFile(std::string title, int quarterNotesPerMinute, int beatsPerBar, int beatUnit)
    : m_title(std::move(title))
    , m_tempo(quarterNotesPerMinute)
    , m_beatsPerBar(beatsPerBar)
    , m_beatUnit(beatUnit)
{
}

int MidiFile::addTrack(const std::string& name, int program, int volume, int pan)
{
    // Channel 10 (index 9) is the drum kit in General MIDI: melodic tracks skip it.
    int channel = static_cast<int>(m_tracks.size());
    // The first nine tracks take channels 0 to 8 and the tenth takes 10, so the fifteenth ends on
    // 15, the last channel a status byte can name.
    if (channel >= 9)
        ++channel;
    m_tracks.push_back({ name, channel, program, volume, pan, {} });
    return static_cast<int>(m_tracks.size()) - 1;
}

void MidiFile::addNote(int track, std::int64_t start, std::int64_t duration, int key, int velocity)
{
    Track& t = m_tracks.at(static_cast<std::size_t>(track));
    const auto status = static_cast<std::uint8_t>(t.channel);
    const auto k = static_cast<std::uint8_t>(std::clamp(key, 0, 127));
    // Velocity stays at 1 or more because a note-on with velocity 0 counts as a note-off.
    const auto v = static_cast<std::uint8_t>(std::clamp(velocity, 1, 127));
    t.events.push_back({ start, 1, { static_cast<std::uint8_t>(0x90 | status), k, v } });
    t.events.push_back(
        { start + duration, 0, { static_cast<std::uint8_t>(0x80 | status), k, 0x40 } });
    m_length = std::max(m_length, start + duration);
}

std::vector<std::uint8_t> MidiFile::bytes() const
{
    // A sixteenth track would need a channel past 15, and a zero tempo would divide by zero below.
    if (m_tracks.size() > 15 || m_tempo <= 0)
        return {};
    std::vector<std::uint8_t> file;
    std::vector<std::uint8_t> header;
    putBigEndian(header, 1, 2); // format 1
    // The count includes the conductor track.
    putBigEndian(header, static_cast<std::uint32_t>(m_tracks.size() + 1), 2);
    putBigEndian(header, TicksPerQuarter, 2);
    putChunk(file, "MThd", header);

    std::vector<std::uint8_t> conductor;
    putVariableLength(conductor, 0);
    putMeta(conductor, 0x03, text(m_title));
    putVariableLength(conductor, 0);
    std::vector<std::uint8_t> tempo;
    // Microseconds per quarter note: 120 per minute gives 60,000,000 / 120 = 500,000, stored in
    // three bytes.
    putBigEndian(tempo, static_cast<std::uint32_t>(60'000'000 / m_tempo), 3);
    putMeta(conductor, 0x51, tempo);
    putVariableLength(conductor, 0);
    // The metre's lower number is stored as a power of two: 4 gives 2, 8 gives 3.
    const auto unitPower
        = static_cast<std::uint8_t>(std::countr_zero(static_cast<unsigned>(m_beatUnit)));
    putMeta(conductor, 0x58, { static_cast<std::uint8_t>(m_beatsPerBar), unitPower, 24, 8 });
    // End of track comes m_length ticks after the start, at the end of the latest note.
    putVariableLength(conductor, static_cast<std::uint32_t>(m_length));
    putMeta(conductor, 0x2F, {});
    putChunk(file, "MTrk", conductor);

    for (const Track& track : m_tracks) {
        std::vector<std::uint8_t> body;
        const auto channel = static_cast<std::uint8_t>(track.channel);
        putVariableLength(body, 0);
        putMeta(body, 0x03, text(track.name));
        const std::vector<std::vector<std::uint8_t>> setup {
            { static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(track.program) },
            { static_cast<std::uint8_t>(0xB0 | channel), 7,
                static_cast<std::uint8_t>(track.volume) },
            { static_cast<std::uint8_t>(0xB0 | channel), 10, static_cast<std::uint8_t>(track.pan) },
            { static_cast<std::uint8_t>(0xB0 | channel), 91, 48 }, // a little reverb
        };
        for (const auto& message : setup) {
            putVariableLength(body, 0);
            body.insert(body.end(), message.begin(), message.end());
        }
        // Sorting a copy lets bytes stay const and leaves the stored events in the order they were
        // added.
        std::vector<Event> events = track.events;
        // Two C4 quarters at 0 and 480 put a note-off and a note-on on tick 480. With order
        // putting the off first, the end of the first note does not silence the second.
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::int64_t now = 0;
        for (const Event& event : events) {
            // Each delta counts from the previous event, so sorted ticks keep every delta
            // non-negative.
            putVariableLength(body, static_cast<std::uint32_t>(event.tick - now));
            body.insert(body.end(), event.data.begin(), event.data.end());
            now = event.tick;
        }
        // Pads every track out to the song's length, so all tracks end together.
        putVariableLength(body, static_cast<std::uint32_t>(m_length - now));
        putMeta(body, 0x2F, {});
        putChunk(file, "MTrk", body);
    }
    return file;
}

bool MidiFile::write(const std::string& path, std::string& error) const
{
    const std::vector<std::uint8_t> data = bytes();
    if (data.empty()) {
        error = "the song does not fit a MIDI file";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(
        reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // A failed open also leaves the stream failed, so this one check covers opening and writing.
    if (!out) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

} // namespace demo
