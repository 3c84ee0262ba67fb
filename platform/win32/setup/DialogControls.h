#pragma once

#include <string>
#include <string_view>
#include <windows.h>

namespace canvasfall::win32 {

void setItemText(HWND dialog, int id, std::string_view text);
std::string itemText(HWND dialog, int id);

// Shows tip while the mouse rests on the control, through the tooltip window of its dialog.
void addTooltip(HWND tooltips, HWND control, std::string_view tip);
// The tooltip window for the controls of a dialog.
HWND createTooltips(HWND dialog);

} // namespace canvasfall::win32
