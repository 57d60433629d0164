#pragma once

/// The safe booleans as the calculation speaks of them. Most pairs of bodies that it tries only touch, or lie apart, so
/// their boxes are asked first.

#include "family/profiles/profile.hpp"
#include "modeller/body.hpp"

namespace bodies {

/// They touch or overlap.
bool meet(const Tessor::Body& a, const Tessor::Body& b);
/// They share some volume.
bool overlap(const Tessor::Body& a, const Tessor::Body& b);
/// They share some height, wherever they stand.
bool areLevel(const Box3& a, const Box3& b);

void unite(Tessor::Body& body, const Tessor::Body& other);
/// False when the modeller has failed, and the body is as it was.
bool subtract(Tessor::Body& body, const Tessor::Body& cutter);
void intersect(Tessor::Body& body, const Tessor::Body& other);
/// Removes what lies above the height.
void cutAt(Tessor::Body& body, double height);

/// The upright prism on the area, between two heights.
Tessor::Body prismBetween(const VyrGeProfile& area, double bottom, double top);

/// A niche may run on into the next room or storey. This is the niche without what lies behind those parts of its
/// mouth that are not the room's.
Tessor::Body partOpenTo(const Tessor::Body& room, const Tessor::Body& niche);

} // namespace bodies
