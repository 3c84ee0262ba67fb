#pragma once

#include "DialogControl.h"

#include <span>
#include <string_view>

namespace canvasfall {

// Every control of the settings dialog, in the order a person tabs through them on each page.
// Both shells build their controls from these descriptions, so that no caption, tip, range or
// step is typed twice and a translation finds every text of the dialog's controls here.
std::span<const DialogControl> dialogControls();

// The control of that name; the name must be one of the table's.
const DialogControl& dialogControl(std::string_view name);

// The names the dialog's song controls and technique and background options carry: the
// song's box and its test button (song from 1), the option of a stored value.
std::string songBoxName(int song);
std::string songTestName(int song);
std::string techniqueName(int value);
std::string backgroundName(int value);

} // namespace canvasfall
