#pragma once

/// The phases of detection for one room, and the steps that they share. All geometry is in the room's coordinates.

#include "calculation/detection/candidates.hpp"

#include <functional>
#include <optional>

class VyrDbSpace;

namespace detection {

// For a room whose bounding elements are searched for. Each phase builds on the ones before it.
void findCeilings(CsDbCacheDataRoom& room, const Candidates& slabsAndRoofs, const Candidates& members);
void findFloors(CsDbCacheDataRoom& room, const Candidates& slabs);
void findWalls(CsDbCacheDataRoom& room, const Candidates& walls);
/// The rooms of the drawing, which each take their air, from their base up, from the rooms drawn below them.
class RoomsAbove {
public:
    RoomsAbove();

    /// Where rooms drawn above this one, whose bases lie within its height, stand: from their bases up.
    [[nodiscard]] Tessor::Body over(CsDbCacheDataRoom& room, double height) const;

private:
    struct Room {
        VyrDbObjectId id;
        KxGeMatrix3d ecsMat;
        VyrGeProfile outline; ///< in the room's own coordinates, at its base
    };

    CsArray<Room> mRooms;
    CsBoxIndex mIndex;
};

/// `standing` holds every kind of element that can stand beyond an open edge.
void buildShells(CsDbCacheDataRoom& room, const Candidates& standing, const RoomsAbove& roomsAbove);

// For a free-form space, whose surfaces name them.
void takeNamedCeilings(CsDbCacheDataRoom& room, const VyrDbSpace& space);
void takeNamedFloors(CsDbCacheDataRoom& room, const VyrDbSpace& space);
void takeNamedWalls(CsDbCacheDataRoom& room, const VyrDbSpace& space);

/// Enters the elements that the edges of the outline name, and merges stub walls and columns into their neighbours.
void takeOutlineWalls(CsDbCacheDataRoom& room);

/// How high the room's top ceiling lets it reach; nothing for a room without one.
std::optional<double> ceilingHeight(CsDbCacheDataRoom& room);
/// The box around the room's outline, from its base up to its top ceiling. What lies outside cannot touch the room.
Box3 roomRegion(CsDbCacheDataRoom& room);

/// How far a slab's top lies above the highest level at which it would still be the room's floor.
double riseAboveFloorBand(CsDbCacheDataEntity& slab);

bool isRoof(const VyrDbObjectId& id);
bool isMember(const VyrDbObjectId& id);

// Columns. The shells work out how far the room goes on over those lower than it, and their rules live there.
/// Whether an element is a structural member that stands as a column; the family is asked once a command.
bool isColumn(const VyrDbObjectId& id);
/// Whether an element is a column that stands by itself, rather than being measured with the wall it stands on.
bool isFreeColumn(CsDbCacheDataEntity& element);
/// The air over the element from its base, or from the bottom if that is higher, up to the top, less the element
/// without its openings; nothing over one that reaches the top.
Tessor::Body airAbove(CsDbCacheDataEntity& element, double bottom, double top);
/// The room goes on above a free column lower than it where its outline runs round the column, and the shells work out
/// how far. Till then each phase takes for it the air over every such column that it meets, from the column's top up to
/// the top, and the shells cut away what of that lies beyond the room.
Tessor::Body airOverLowColumns(const CsArray<CsDbCacheDataEntity*>& columns, double top);

/// Visits what the room's ceilings hold of each beam: one that hangs free whole, with its own id for the ceiling's,
/// and each part under a ceiling with that ceiling's id.
void forEachBeamPart(
    CsDbCacheDataRoom& room,
    const std::function<void(const VyrDbObjectId& ceilingId, const VyrDbObjectId& beamId, Tessor::Body& part)>& visit);

/// The upright faces at which the room's air touches a body, as the side of a beam beside the outline does.
VyrGeoFaces uprightContacts(CsDbCacheDataRoom& room, const Tessor::Body& air, const Tessor::Body& body);

/// Makes a sub area of each hole of the slab-like elements that lies near the room.
void addHoles(CsDbCacheDataRoom& room, EntityCacheMap& elements);
/// Makes a sub area of the wall from what an insert takes out of it, a body in the wall's own coordinates.
CsDbCacheDataEntity& addOpening(CsDbCacheDataEntity& wall, const VyrDbObjectId& insertId, const Tessor::Body& body);
/// Makes a sub area of the host from a neighbour that stands on it.
CsDbCacheDataEntity& mergeInto(CsDbCacheDataEntity& host, const VyrDbObjectId& neighbourId);
/// Gives the room the bodies that the elements' modifiers add, and the elements a sub area for each modifier that
/// reaches the room and is measured by itself.
void collectEntityModifiers(CsDbCacheDataRoom& room, EntityCacheMap& elements);
/// Takes the overlaps out of the elements, and fits each sub area to its host, so that nothing is measured twice.
void applySubAreas(EntityCacheMap& elements);

} // namespace detection
