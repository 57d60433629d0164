#pragma once

#include "app/calculation.hpp"
#include "app/drawing/drawing.hpp"

/// Makes a drawing's "roomBook" settings those of the module. The file has the last word: what it leaves out goes back
/// to its default, whatever an earlier run has stored.
namespace app {

/// Defines the surface-material styles of every file and gives each space its own. It is a command by itself.
void applyMaterialStyles(const Drawing& drawing);

void applySettings(const RoomBookSettings& settings, VyrRbkCalculationStyleData& style);

/// Applies all settings of the working drawing, calculates it and stores the results in it.
RoomBook calculate(const Drawing& drawing, CsProgressSink* progress = nullptr);

} // namespace app
