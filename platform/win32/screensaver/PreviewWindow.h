#pragma once

#include <cstdint>
#include <vector>
#include <windows.h>

namespace canvasfall::win32 {

// The preview of "/p": a child filling the client area of the host's window (the display
// settings' little monitor) that shows the landscape built into the program, stretched to the
// area. It is the same picture whatever the settings and the list say, so it reads neither and
// writes nothing; it takes no input, plays nothing, follows the host's size and ends when the
// host's window goes.
class PreviewWindow {
public:
    PreviewWindow(HINSTANCE instance, HWND host);
    ~PreviewWindow();
    PreviewWindow(const PreviewWindow&) = delete;
    PreviewWindow& operator=(const PreviewWindow&) = delete;

    // Null when the window could not be made.
    HWND window() const { return m_window; }
    void show();

private:
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    void paint();
    void followHost();

    HWND m_host;
    HWND m_window = nullptr;
    std::vector<std::uint32_t> m_picture;
};

} // namespace canvasfall::win32
