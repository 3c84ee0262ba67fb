#pragma once

namespace canvasfall {

class DataFolder;

// Shows `PreviewForm` inside the host's preview window until the host destroys that window or
// the program is sent SIGTERM; returns the exit status, always 0. Where the preview cannot be
// embedded it returns at once: on a display that is not X11 (Wayland) it says so on the error
// output, while a missing host window is nothing to complain about. Needs a QApplication.
int runPreviewMode(unsigned long hostWindow, const DataFolder& dataFolder);

} // namespace canvasfall
