#pragma once

#include "modeller/cells/cell.hpp"

/// What one convex cell does to another. Cells that reach into each other by no more than the tolerance only touch.
namespace Tessor {

/// What lies behind all the planes: the cell itself when none cuts it, null when nothing is left.
SharedCell clip(const SharedCell& cell, std::vector<Plane> planes);

/// The cell itself when all of it is inside the other, null when they share no volume.
SharedCell commonPart(const SharedCell& cell, const Cell& other);

/// Appends what the cutter leaves of the cell: the cell itself, in one piece, when the cutter misses it.
void appendDifference(const SharedCell& cell, const Cell& cutter, Cells& pieces);

/// They overlap or touch, if only in a point.
bool areInContact(const SharedCell& cell, const Cell& other);

/// They lie against each other over some area.
bool shareASide(const Cell& cell, const Cell& other);

} // namespace Tessor
