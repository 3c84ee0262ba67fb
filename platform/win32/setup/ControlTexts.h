#pragma once

#include "setup/DialogControl.h"

#include <windows.h>

namespace canvasfall::win32 {

// Gives the controls of one part of the dialog (the frame or a page, made from Setup.rc) their
// captions and tips from the setup core's descriptions. A control that shows a value or takes
// one (a bar, a list, a box) keeps its window text empty and is named by the label before it.
void applyControlTexts(HWND window, DialogPage page, HWND tooltips);

// The control number Setup.rc gives the control of that name; 0 for one it lacks.
int controlId(std::string_view name);

} // namespace canvasfall::win32
