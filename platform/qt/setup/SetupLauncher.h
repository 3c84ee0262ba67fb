#pragma once

namespace canvasfall {

class DataFolder;
class SettingsStore;

// Shows the settings dialog modally (a QApplication exists) and returns the process's exit
// status once it has closed.
int runSetupDialog(SettingsStore& store, const DataFolder& dataFolder);

} // namespace canvasfall
