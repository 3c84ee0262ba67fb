#pragma once

#include "SettingsStore.h"
#include "WriteResult.h"

namespace canvasfall {

// Writes every first-run value in the table's order with SetReg last, in one write of the store,
// so the store never holds half of them.
WriteResult SetRegistry(SettingsStore& store);

// Restore Settings of the dialog: the same values in the same order, without SetReg.
// SoundOff is left as it is.
WriteResult restoreFirstRunValues(SettingsStore& store);

// The first-run rule: when SetReg does not read as 2, write the first-run values.
// Returns whether it wrote them (and the write's outcome through result).
bool applyFirstRunRule(SettingsStore& store, WriteResult* result = nullptr);

} // namespace canvasfall
