#include "PreviewWindow.h"

#include "platform/win32/system/WindowProcedure.h"
#include "screensaver/LandscapeAtDusk.h"

namespace canvasfall::win32 {

namespace {

constexpr const wchar_t* WindowClassName = L"CanvasfallPreview";
// The host's window may go, or change its size, without its children hearing of it.
constexpr UINT_PTR HostTimer = 1;
constexpr UINT HostCheckMilliseconds = 1000;

} // namespace

PreviewWindow::PreviewWindow(HINSTANCE instance, HWND host)
    : m_host(host)
    , m_picture(LandscapeAtDusk::pixels())
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc
        = windowProcedure<PreviewWindow, &PreviewWindow::m_window, &PreviewWindow::handle>;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = WindowClassName;
    RegisterClassExW(&windowClass);

    RECT client {};
    GetClientRect(m_host, &client);
    CreateWindowExW(0, WindowClassName, L"Canvasfall preview", WS_CHILD, 0, 0, client.right,
        client.bottom, m_host, nullptr, instance, this);
}

PreviewWindow::~PreviewWindow()
{
    if (m_window != nullptr) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

void PreviewWindow::show()
{
    if (m_window == nullptr)
        return;
    // Never active: the host's window keeps the keyboard.
    ShowWindow(m_window, SW_SHOWNA);
    SetTimer(m_window, HostTimer, HostCheckMilliseconds, nullptr);
}

LRESULT PreviewWindow::handle(UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        // The picture covers every pixel.
        return 1;
    case WM_TIMER:
        if (w == HostTimer)
            followHost();
        return 0;
    case WM_NCHITTEST:
        // The mouse goes through to the host.
        return HTTRANSPARENT;
    case WM_DESTROY:
        // The window goes with the host's, and the preview with it.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        m_window = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(m_window, message, w, l);
    }
}

void PreviewWindow::followHost()
{
    if (!IsWindow(m_host)) {
        DestroyWindow(m_window);
        return;
    }
    RECT host {};
    RECT own {};
    GetClientRect(m_host, &host);
    GetClientRect(m_window, &own);
    if (host.right != own.right || host.bottom != own.bottom)
        SetWindowPos(m_window, nullptr, 0, 0, host.right, host.bottom,
            SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void PreviewWindow::paint()
{
    PAINTSTRUCT painting {};
    HDC context = BeginPaint(m_window, &painting);
    RECT client {};
    GetClientRect(m_window, &client);
    BITMAPINFO bitmap {};
    bitmap.bmiHeader.biSize = sizeof bitmap.bmiHeader;
    bitmap.bmiHeader.biWidth = LandscapeAtDusk::Size.width;
    // Negative: the rows run from the top, as the picture's do.
    bitmap.bmiHeader.biHeight = -LandscapeAtDusk::Size.height;
    bitmap.bmiHeader.biPlanes = 1;
    bitmap.bmiHeader.biBitCount = 32;
    bitmap.bmiHeader.biCompression = BI_RGB;
    // Shrunk several times over: averaging keeps the hills' edges smooth.
    SetStretchBltMode(context, HALFTONE);
    SetBrushOrgEx(context, 0, 0, nullptr);
    StretchDIBits(context, 0, 0, client.right, client.bottom, 0, 0, LandscapeAtDusk::Size.width,
        LandscapeAtDusk::Size.height, m_picture.data(), &bitmap, DIB_RGB_COLORS, SRCCOPY);
    EndPaint(m_window, &painting);
}

} // namespace canvasfall::win32
