#pragma once

/// \file
/// What groups, faces and surfaces have in common: each is a list of parts with a total.

#include "model/results/sub_face.hpp"

class VyrRbkRoomQuantityData;

using Total = CloningPtr<VyrRbkSubFaceData>;

template <class Part>
Part& unwrapped(Part& part)
{
    return part;
}

inline VyrRbkSubFaceData& unwrapped(CloningPtr<VyrRbkSubFaceData>& member)
{
    return *member;
}

inline const VyrRbkSubFaceData& unwrapped(const CloningPtr<VyrRbkSubFaceData>& member)
{
    return *member;
}

/// Measured by the calculation, and neither picked nor typed by the user.
template <class Part>
[[nodiscard]] bool isComputed(const Part& part)
{
    return part.mCalculationType == eCalculationType::computed;
}

/// A container is ignored by way of its total.
template <class Container>
[[nodiscard]] bool isIgnored(const Container& container)
{
    return container.mTotal && container.mTotal->mIgnore;
}

template <class Container>
[[nodiscard]] SubFaceList allSubFacesOf(Container& container)
{
    SubFaceList subFaces;
    container.collectAllSubFaces(subFaces);
    return subFaces;
}

template <class Part>
void collectSubFaces(CsArray<Part>& parts, Total& total, SubFaceList& subFaces)
{
    for (Part& part : parts)
        part.collectAllSubFaces(subFaces);
    if (total)
        subFaces.push_back(total.get());
}

template <class Container>
void scaleSubFaces(Container& container, double factor)
{
    for (VyrRbkSubFaceData* subFace : allSubFacesOf(container))
        subFace->scaleBy(factor);
}

template <class Container>
void destroySubFaces(Container& container)
{
    for (VyrRbkSubFaceData* subFace : allSubFacesOf(container))
        subFace->destroy();
}

template <class Part>
void dropInvalid(CsArray<Part>& parts)
{
    for (std::size_t i = parts.size(); i-- > 0;)
        if (!unwrapped(parts[i]).validate())
            parts.removeAt(i);
}

template <class Part>
void dropInvalid(CsArray<Part>& parts, Total& total)
{
    if (total && !total->validate())
        total = nullptr;
    dropInvalid(parts);
}

/// Lets each part from the second on absorb the later ones that it will, the last first.
template <class Part, class Absorb>
void mergeEqual(CsArray<Part>& parts, Absorb absorb)
{
    for (std::size_t i = 1; i < parts.size(); ++i)
        for (std::size_t k = parts.size() - 1; k > i; --k)
            if (absorb(unwrapped(parts[i]), unwrapped(parts[k])))
                parts.removeAt(k);
}

template <class Part>
[[nodiscard]] ConstSubFaceList totalsOf(const CsArray<Part>& parts)
{
    ConstSubFaceList totals;
    for (const Part& part : parts)
        if (part.mTotal)
            totals.push_back(part.mTotal.get());
    return totals;
}

/// Starts a missing total from the first summand, and with `full` computes it; true when it was computed.
bool sumUp(Total& total, eLevelType level, const ConstSubFaceList& summands, bool full);

/// An ignored total silences its parts; one without parts speaks for itself.
template <class Part>
void addPerMaterial(const CsArray<Part>& parts, const Total& total, eFinishSymbolType type, TotalsPerMaterial& totals)
{
    if (total && total->mIgnore)
        return;
    for (const Part& part : parts)
        unwrapped(part).getTotalPerMaterial(type, totals);
    if (total && parts.empty())
        total->getTotalPerMaterial(type, totals);
}

/// Equal in value, or both missing.
[[nodiscard]] bool areEqualTotals(const Total& a, const Total& b);

/// Makes a total show the materials of the piece that it mainly stands for.
void takeMaterials(VyrRbkSubFaceData& total, const VyrRbkSubFaceData& main);

/// The active standard's total for an object that has no pieces yet, with the materials that the room gives it.
[[nodiscard]] Total newTotalFor(const VyrDbObjectId& objectId, eSurfaceType type, eLevelType level,
                                eCalculationType calculationType, const VyrDbObjectId& roomId,
                                const VyrRbkRoomQuantityData& room);

[[nodiscard]] inline bool isNamedByUser(const VyrRbkSubFaceData& subFace)
{
    return subFace.isModified(VyrRbkSubFaceData::eSubSurfaceName);
}

/// Whether surfaces of the kind consist of faces, as walls, floors and ceilings do.
[[nodiscard]] constexpr bool hasFaces(eSurfaceType type)
{
    return type == eSurfaceType::side || type == eSurfaceType::floor || type == eSurfaceType::ceiling;
}
