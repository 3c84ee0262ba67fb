#include "MidiSongLength.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace canvasfall {

namespace {

constexpr qsizetype HeaderBytes = 14;
constexpr std::int64_t DefaultMicrosecondsPerQuarter = 500'000; // 120 beats a minute

// No song plays for a day. A file that says otherwise is broken or hostile: its ticks (up to 2^28
// an event) times its tempo would overflow any integer, and the player adds the length to the
// clock, so the length stops here.
constexpr std::chrono::hours LongestSong(24);

std::uint32_t bigEndian(QByteArrayView bytes, qsizetype at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | std::uint8_t(bytes[at + i]);
    return value;
}

// Walks one track's events from begin to end; tempo changes go into tempos by tick. Returns the
// tick of the track's last event.
std::int64_t walkTrack(QByteArrayView bytes, qsizetype begin, qsizetype end,
    std::map<std::int64_t, std::int64_t>& tempos)
{
    qsizetype at = begin;
    std::int64_t tick = 0;
    std::uint8_t runningStatus = 0;
    const auto variableLength = [&]() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4 && at < end; ++i) {
            const std::uint8_t byte = std::uint8_t(bytes[at++]);
            value = (value << 7) | (byte & 0x7F);
            if (!(byte & 0x80))
                break;
        }
        return value;
    };
    while (at < end) {
        tick += variableLength();
        if (at >= end)
            break;
        std::uint8_t status = std::uint8_t(bytes[at]);
        if (status & 0x80)
            ++at;
        else
            status = runningStatus;
        runningStatus = status;
        if (status == 0xF0 || status == 0xF7) {
            at += variableLength();
        } else if (status == 0xFF) {
            if (at >= end)
                break;
            const std::uint8_t type = std::uint8_t(bytes[at++]);
            const std::uint32_t length = variableLength();
            if (type == 0x51 && length == 3 && at + 3 <= end)
                tempos[tick] = bigEndian(bytes, at, 3);
            at += length;
            if (type == 0x2F)
                break;
        } else {
            const std::uint8_t kind = status & 0xF0;
            at += kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        }
    }
    return tick;
}

// The length of so many microseconds, counted in floating point because a hostile file's
// products overflow 64 bits, and cut at the longest song.
std::chrono::nanoseconds lengthOf(double micros)
{
    const auto longest = double(std::chrono::microseconds(LongestSong).count());
    if (!(micros < longest))
        return LongestSong;
    return std::chrono::microseconds(std::int64_t(micros));
}

} // namespace

std::chrono::nanoseconds midiSongLength(QByteArrayView bytes)
{
    if (bytes.size() < HeaderBytes || bytes.first(4) != QByteArrayView("MThd"))
        return {};
    const std::uint32_t division = bigEndian(bytes, 12, 2);
    if (division == 0)
        return {};
    std::map<std::int64_t, std::int64_t> tempos; // microseconds a quarter note, from a tick on
    std::int64_t lastTick = 0;
    qsizetype at = 8 + qsizetype(bigEndian(bytes, 4, 4));
    while (at >= 0 && at + 8 <= bytes.size()) {
        const qsizetype length = qsizetype(bigEndian(bytes, at + 4, 4));
        const qsizetype begin = at + 8;
        const qsizetype end = std::min(begin + length, bytes.size());
        if (bytes.sliced(at, 4) == QByteArrayView("MTrk"))
            lastTick = std::max(lastTick, walkTrack(bytes, begin, end, tempos));
        at = begin + length;
    }

    if (division & 0x8000) {
        // Time code: frames a second (stored negative) and ticks a frame, whatever the tempo.
        const std::int64_t framesPerSecond = -std::int8_t(division >> 8);
        const std::int64_t ticksPerSecond = framesPerSecond * (division & 0xFF);
        if (ticksPerSecond <= 0)
            return {};
        return lengthOf(double(lastTick) * 1'000'000 / double(ticksPerSecond));
    }
    const auto ticksPerQuarter = double(division);
    double micros = 0;
    std::int64_t tick = 0;
    std::int64_t tempo = DefaultMicrosecondsPerQuarter;
    for (const auto& [changeTick, changedTempo] : tempos) {
        if (changeTick >= lastTick)
            break;
        micros += double(changeTick - tick) * double(tempo) / ticksPerQuarter;
        tick = changeTick;
        tempo = changedTempo;
    }
    micros += double(lastTick - tick) * double(tempo) / ticksPerQuarter;
    return lengthOf(micros);
}

} // namespace canvasfall
