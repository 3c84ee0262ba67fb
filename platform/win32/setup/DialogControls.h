#pragma once

#include <string>
#include <string_view>
#include <windows.h>

namespace canvasfall::win32 {

// The title of the dialog's own messages.
inline constexpr std::string_view MessageTitle = "Orvanta Canvasfall";

// A message box over owner with UTF-8 texts; returns the button pressed (IDOK, IDYES, ...).
int showMessage(HWND owner, std::string_view title, std::string_view text, UINT style);

// A failed save in the dialog's words and the system's reason.
void showSaveFailure(HWND owner, std::string_view what, std::string_view reason);

void setItemText(HWND dialog, int id, std::string_view text);
std::string itemText(HWND dialog, int id);

// Shows tip while the mouse rests on the control, through the tooltip window of its dialog.
void addTooltip(HWND tooltips, HWND control, std::string_view tip);
// The tooltip window for the controls of a dialog.
HWND createTooltips(HWND dialog);

} // namespace canvasfall::win32
