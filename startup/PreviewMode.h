#pragma once

namespace canvasfall {

class DataFolder;

// Shows `PreviewForm` inside the host's preview window until the host destroys that window or
// the program is sent SIGTERM; returns the exit status, always 0. Where the preview cannot be
// embedded (not X11, no such window) it returns at once: a preview that cannot show is nothing
// to complain about. Needs a QApplication.
int runPreviewMode(unsigned long hostWindow, const DataFolder& dataFolder);

} // namespace canvasfall
