#pragma once

#include <windows.h>

namespace canvasfall::win32 {

// The window procedure of a class whose object owns its window. The object comes with the
// window's first message, as its creation parameter, and is kept in the window's user data;
// window is set to the handle then, and every message goes to handle, until the object takes
// itself out of the user data. Named from within Owner, so that its members may be private.
template <typename Owner, HWND Owner::*window, LRESULT (Owner::*handle)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK windowProcedure(HWND handleOfWindow, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        owner->*window = handleOfWindow;
        SetWindowLongPtrW(handleOfWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(handleOfWindow, GWLP_USERDATA));
    if (owner == nullptr)
        return DefWindowProcW(handleOfWindow, message, w, l);
    return (owner->*handle)(message, w, l);
}

} // namespace canvasfall::win32
