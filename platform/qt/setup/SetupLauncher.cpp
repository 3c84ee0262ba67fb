/*
 * Runs the settings dialog modally with a music player chosen when the program is built and the
 * session's idle service, then returns 0.
 */
#include "SetupLauncher.h"

#include "Setup.h"
#include "music/MidiPlayer.h"
#include "platform/qt/system/UserSessionIdleService.h"

#include <memory>

#ifdef CANVASFALL_HAVE_MUSIC
#include "platform/qt/music/MidiPlayerFactory.h"
#else
#include "music/NullMidiPlayer.h"
#endif

namespace canvasfall {

int runSetupDialog(SettingsStore& store, const DataFolder& dataFolder)
{
#ifdef CANVASFALL_HAVE_MUSIC
    // With music support, the player is built from the stored settings; otherwise it is a player
    // that makes no sound.
    const std::unique_ptr<MidiPlayer> player = createMidiPlayer(store);
#else
    const std::unique_ptr<MidiPlayer> player = std::make_unique<NullMidiPlayer>();
#endif
    UserSessionIdleService idleService = UserSessionIdleService::forThisSession();
    // idleService is declared before the dialog, so it is still alive while the dialog uses it.
    Setup dialog(store, dataFolder, *player);
    dialog.setIdleServiceSwitch(&idleService);
    // The dialog's result is ignored; closing it in any way gives status 0.
    dialog.exec();
    return 0;
}

} // namespace canvasfall
