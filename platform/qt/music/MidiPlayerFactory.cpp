#include "MidiPlayerFactory.h"

#include "FluidSynthMidiPlayer.h"
#include "store/SettingsStore.h"
#include "store/SettingsTable.h"

namespace canvasfall {

namespace {
// The system's best General MIDI font, and the small one the synthesizer's package always brings.
constexpr const char* SystemSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr const char* FallbackSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
} // namespace

std::unique_ptr<MidiPlayer> createMidiPlayer(const SettingsStore& store)
{
    QStringList soundFonts;
    const QString chosen = QString::fromStdString(store.read(Key::SoundFont, {})).trimmed();
    if (!chosen.isEmpty())
        soundFonts << chosen;
    soundFonts << QLatin1String(SystemSoundFont) << QLatin1String(FallbackSoundFont);
    return std::make_unique<FluidSynthMidiPlayer>(soundFonts);
}

} // namespace canvasfall
