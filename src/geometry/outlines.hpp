#pragma once

/// What the geometry services share about the outlines of faces.

#include "geometry/face.hpp"
#include "modeller/body.hpp"

/// A face's outline in a plane that is parallel to it or not, its outer ring positive whichever way it looks.
VyrGeProfile outlineIn(const Tessor::Face& face, const KxGePlane& plane);

void reverseRings(VyrGeProfile& profile);

/// Adds the area to the profile. Where the modeller cannot unite the two, the profile stays as it was.
void uniteInto(VyrGeProfile& profile, const VyrGeProfile& area);

/// An area parted between plans in their order of precedence: each plan has what of the area lies in it and in none
/// before it.
struct Parting {
    CsArray<VyrGeProfile> parts; ///< one for each plan, in their order; empty where a plan has nothing
    VyrGeProfile rest;           ///< what lies in none of them
};
Parting partByPrecedence(const VyrGeProfile& area, const CsArray<const VyrGeProfile*>& plans);

/// Takes the rings of negative area out of the profile.
VyrGeProfile takeHoles(VyrGeProfile& profile);

/// A profile for each of the outer rings, with those of the holes that begin inside it.
CsArray<VyrGeProfile> withTheirHoles(VyrGeProfile outers, VyrGeProfile holes);

/// Adds a face of one ring: an outer ring at the front, a hole, turned round, at the end.
void addRingAsFace(VyrGeoFaces& faces, const KxGeMatrix3d& matrix, const KxGePlane& plane, VyrGeRing ring);

/// Collects faces in one list for each surface of a body, in the order in which the surfaces first come up.
class FacesBySurface {
public:
    void add(int surface, VyrGeoFace3d face);
    [[nodiscard]] CsArray<VyrGeoFaces> take() { return std::move(mLists); }

private:
    CsArray<int> mSurfaces;
    CsArray<VyrGeoFaces> mLists;
};
