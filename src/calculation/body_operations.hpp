#pragma once

/// The safe booleans as the calculation speaks of them. Most pairs of bodies that it tries only touch, or lie apart, so
/// their boxes are asked first.

#include "modeller/body.hpp"

namespace bodies {

/// They touch or overlap.
bool meet(const Tessor::Body& a, const Tessor::Body& b);
/// They share some volume.
bool overlap(const Tessor::Body& a, const Tessor::Body& b);

void unite(Tessor::Body& body, const Tessor::Body& other);
/// False when the modeller has failed, and the body is as it was.
bool subtract(Tessor::Body& body, const Tessor::Body& cutter);
void intersect(Tessor::Body& body, const Tessor::Body& other);
/// Removes what lies above the height.
void cutAt(Tessor::Body& body, double height);

} // namespace bodies
