/*
 * Thin helpers over the Win32 dialog calls shared by the setup pages. Item text goes in and comes
 * out as UTF-8 through the wide-text conversions. A single tooltip window per dialog carries every
 * control's tip, so createTooltips must run before addTooltip registers tools on the window it
 * returns.
 */
#include "DialogControls.h"

#include "platform/win32/system/WideText.h"

#include <commctrl.h>

namespace canvasfall::win32 {

namespace {

// Tips as long as the dialog's longest stay on a few lines instead of one across the screen.
constexpr int TooltipWidth = 320;

} // namespace

void setItemText(HWND dialog, int id, std::string_view text)
{
    SetDlgItemTextW(dialog, id, toWide(text).c_str());
}

std::string itemText(HWND dialog, int id)
{
    const HWND control = GetDlgItem(dialog, id);
    // The buffer is one character longer than the reported length to make room for the terminator
    // that GetWindowTextW writes. The resize then keeps only the characters actually copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return toUtf8(text);
}

HWND createTooltips(HWND dialog)
{
    const HWND tooltips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
        CW_USEDEFAULT, dialog, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(tooltips, TTM_SETMAXTIPWIDTH, 0, TooltipWidth);
    return tooltips;
}

void addTooltip(HWND tooltips, HWND control, std::string_view tip)
{
    std::wstring text = toWide(tip);
    TOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND makes uId the control's own handle. TTF_SUBCLASS lets the tooltip watch that
    // control's mouse messages itself, so the page procedure need not relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace canvasfall::win32
