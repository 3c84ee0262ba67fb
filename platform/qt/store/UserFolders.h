#pragma once

#include "store/DataFolder.h"

#include <filesystem>

namespace canvasfall {

class StoreFiles;

// Where the user's settings and pictures live on Linux, by the XDG base directories.
class UserFolders {
public:
    // $XDG_CONFIG_HOME/Canvasfall/Canvasfall.ini, or ~/.config/Canvasfall/Canvasfall.ini.
    static std::filesystem::path settingsFile();

    // The user's folder is $CANVASFALL_DATA_DIR when set, else $XDG_DATA_HOME/Canvasfall/
    // (~/.local/share/Canvasfall/). The installed folder is $CANVASFALL_SHARE_DIR when set, else
    // the share folder the program was installed with.
    static DataFolder dataFolder(StoreFiles& files);
};

} // namespace canvasfall
