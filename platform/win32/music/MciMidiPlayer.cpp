#include "MciMidiPlayer.h"

#include "platform/win32/system/WideText.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

namespace canvasfall::win32 {

namespace {

// The name the open song goes by in the commands after "open"; one song at a time.
constexpr const wchar_t* SongAlias = L"canvasfall_song";

void report(const std::string& line)
{
    OutputDebugStringW(toWide("Canvasfall: " + line + "\n").c_str());
}

std::string mciErrorText(MCIERROR error)
{
    wchar_t text[256] {};
    if (!mciGetErrorStringW(error, text, static_cast<UINT>(std::size(text))))
        return "MCI error " + std::to_string(error);
    return toUtf8(text);
}

MCIERROR command(const std::wstring& text, std::wstring* reply = nullptr)
{
    wchar_t buffer[64] {};
    const MCIERROR error
        = mciSendStringW(text.c_str(), buffer, static_cast<UINT>(std::size(buffer)), nullptr);
    if (reply != nullptr)
        *reply = buffer;
    return error;
}

} // namespace

MciMidiPlayer::~MciMidiPlayer()
{
    StopPlaying();
}

void MciMidiPlayer::silence(const std::string& path, const std::string& reason)
{
    // The same reason for every song, once a second, would only bury the other lines.
    if (reason != m_silenceReason)
        report("cannot play " + path + ": " + reason);
    m_silenceReason = reason;
}

void MciMidiPlayer::PlayFile(const std::string& path)
{
    StopPlaying();
    // Without an output the sequencer opens all the same, and then reports the song as playing
    // for ever.
    if (midiOutGetNumDevs() == 0) {
        silence(path, "there is no MIDI output device");
        return;
    }
    const std::wstring widePath = toWide(path);
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        report("no song at " + path);
        return;
    }
    if (const MCIERROR error
        = command(L"open \"" + widePath + L"\" type sequencer alias " + SongAlias);
        error != 0) {
        silence(path, mciErrorText(error));
        return;
    }
    m_open = true;
    m_silenceReason.clear();
    if (const MCIERROR error = command(std::wstring(L"play ") + SongAlias); error != 0) {
        report("cannot play " + path + ": " + mciErrorText(error));
        StopPlaying();
    }
}

void MciMidiPlayer::StopPlaying()
{
    if (!m_open)
        return;
    m_open = false;
    command(std::wstring(L"close ") + SongAlias);
}

bool MciMidiPlayer::IsPlaying()
{
    if (!m_open)
        return false;
    std::wstring mode;
    if (command(std::wstring(L"status ") + SongAlias + L" mode", &mode) != 0)
        return false;
    // "playing", or "seeking" and "not ready" while the sequencer starts; a song that has ended
    // reports "stopped".
    return mode != L"stopped" && mode != L"paused";
}

} // namespace canvasfall::win32
