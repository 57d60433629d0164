/*
 * Builds the result of one room from its space, files it, and passes work such as grouping,
 * totalling and naming on to the surfaces in five lists. create comes first, because it empties
 * the room; surfaces are then added through getSurfaceDataFor, and getTotal relies on the totals
 * that totalize has left in them. A kind of surface is found by its position in kSurfaceTypes, and
 * the lists, the filing and the numbering maps all depend on that one order.
 */
#include "model/results/room.hpp"

#include "calculation/material_manager.hpp"
#include "family/application/extension_data.hpp"
#include "family/spaces/space.hpp"
#include "family/spaces/zone.hpp"
#include "frame/standard_manager.hpp"
#include "framework/drawing_utils.hpp"
#include "host/database/opened.hpp"
#include "model/results/containers.hpp"
#include "model/results/extended_data_space.hpp"
#include "model/results/filing.hpp"
#include "model/results/measuring.hpp"
#include "model/styles/dictionaries.hpp"

#include <algorithm>
#include <tuple>
#include <type_traits>

namespace {

using Room = VyrRbkRoomQuantityData;
using Surface = VyrRbkSurfaceData;

static_assert(std::is_nothrow_move_constructible_v<Room>, "a growing list of rooms would copy them all");

/// In the order of `kSurfaceTypes`.
constexpr std::array kSurfaceLists{&Room::mSideSurfaces, &Room::mFloorSurfaces, &Room::mCeilingSurfaces,
                                   &Room::mCircumferenceSurfaces, &Room::mFurnishingSurfaces};

// Hands over each surface by reference, kind by kind. The action must not add or remove surfaces,
// as the loop is running over the lists themselves.
template <class Action>
void forEachSurface(Room& room, Action action)
{
    for (const auto list : kSurfaceLists)
        for (Surface& surface : room.*list)
            action(surface);
}

// Gives a missing number the text that stands for "none". dwgOutFields turns that text back into
// an empty one, and dwgInFields comes through here again.
VyrRmCString orNoneText(const VyrRmCString& number)
{
    return number.empty() ? kVyrNoneText : number;
}

// Takes only the first zone that contains the space. Without a zone, or when it cannot be opened,
// the location keeps what it had, which in create is the empty state. Level and drawing come from
// the zone's own database, as that may differ from the space's.
void locateInZone(Room::VyrRbkRoomLocationData& location, const VyrDbObjectId& spaceId)
{
    const auto zones = VyrDbZone::zonesContaining(spaceId);
    if (zones.empty())
        return;
    if (const auto zone = openForRead<VyrDbZone>(zones.front().hostId())) {
        location.mZoneName = zone->getName();
        location.mZoneNumber = orNoneText(VyrDbRbkStandardManager::instance().getZoneData(*zone).mNumber);
        CsDbUtils::getLevel(zone->database(), location.mZoneLevel);
        location.mZoneDrawing = CsDbUtils::getDrawingName(zone->database());
    }
}

} // namespace

// The room is reset before anything is checked, so a failure never leaves earlier results behind.
// With wrongClass even the space id is unset; with the later errors the id is there, but texts and
// materials are not.
ErrorStatus Room::create(Room& room, const VyrDbObjectId& spaceId)
{
    const VyrDbObjectId id = spaceId; // it may be the room's own
    room = Room();
    if (!id.isKindOf(VyrDbSpace::desc()))
        return ErrorStatus::wrongClass;
    room.mSpaceId = id;
    const auto space = openForRead<VyrDbSpace>(id.hostId());
    if (!space)
        return space.status();
    KxDbDatabase* database = space->database();
    const VyrDictRbkSurfaceMaterialStyle styles(database);
    if (!styles.openDictionary())
        return ErrorStatus::notApplicable;

    const auto& standard = VyrDbRbkStandardManager::instance();
    room.mRoomName = space->getName();
    room.mDescription = space->description();
    room.mRoomNumber = orNoneText(standard.getSpaceData(*space).mNumber);
    CsDbUtils::getLevel(database, room.mLocation.mLevel);
    room.mLocation.mDrawing = CsDbUtils::getDrawingName(database);
    locateInZone(room.mLocation, id);

    const VyrRbkExtendedDataSpace record = standard.getSpaceDataEx(*space);
    auto& materials = VyrDbRbkMaterialManager::instance();
    // The manager holds one working style, shared by its users, so the space's style has to be set
    // before its data is fetched below. A style id without a record name falls back to the
    // standard style.
    materials.setWorkingSurfaceMaterialStyle(
        styles.getRecordName(record.mSurfaceMaterialStyleId).value_or(kVyrStandardStyleName), database);
    room.mMaterialType = record.mMaterialType;
    room.mSurfaceMaterialStyle = materials.getWorkingSurfaceMaterialStyleData();
    return ErrorStatus::ok;
}

// The height reduction is compared as a measure, the rest by the members' own equality. The
// numbering maps are left out, so two rooms that differ only in these are equal.
bool Room::operator==(const Room& other) const
{
    const auto values = [](const Room& r) {
        return std::tie(r.mSpaceId, r.mRoomNumber, r.mRoomName, r.mDescription, r.mLocation, r.mSelected, r.mHeightMode,
                        r.mMaterialType, r.mSurfaceMaterialStyle, r.mRoomQuantityId, r.mSideSurfaces, r.mFloorSurfaces,
                        r.mCeilingSurfaces, r.mCircumferenceSurfaces, r.mFurnishingSurfaces);
    };
    return areEqualMeasures(mHeightReduction, other.mHeightReduction) && values(*this) == values(other);
}

// Identity, location and settings stay, and so do the numbering maps.
void Room::clear()
{
    for (const auto list : kSurfaceLists)
        (this->*list).clear();
}

// Reads in exactly the order in which dwgOutFields writes. The zone's level and drawing are not in
// this stream, so they keep their present values.
ErrorStatus Room::dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner)
{
    mSpaceId.dwgIn(filer);
    mRoomNumber = orNoneText(filer.readString());
    filer.read(mRoomName, mDescription, mLocation.mLevel, mLocation.mDrawing, mLocation.mZoneNumber,
               mLocation.mZoneName, mSelected, mHeightReduction);
    readEnum(filer, mHeightMode);
    readEnum(filer, mMaterialType);
    mSurfaceMaterialStyle.dwgInFields(filer, owner);
    mRoomQuantityId = filer.readUInt32();
    for (const eSurfaceType type : kSurfaceTypes) {
        // The stream has no mark between the kinds: the first list read is the first one written.
        // This works because kSurfaceTypes, used here, and kSurfaceLists, used for writing, have
        // the same order. A surface of another kind is dropped and the stream is marked as
        // damaged, but reading goes on.
        auto& surfaces = *getSurfaces(type) = readItems(filer, Surface(), owner);
        // Whoever walks a list relies on the class of its sub-faces.
        if (surfaces.removeIf([&](const Surface& surface) { return surface.mSurfaceType != type; }) > 0)
            filer.fail(ErrorStatus::damagedStream);
    }

    // The sub-faces take their room id from the room, so this has to wait until the space id and
    // all lists are read.
    for (VyrRbkSubFaceData* subFace : allSubFacesOf(*this))
        subFace->mRoomId = mSpaceId;
    return filer.status();
}

ErrorStatus Room::dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const
{
    mSpaceId.dwgOut(filer);
    // The text for "none" is not stored itself, so a reader puts in its own.
    filer.writeString(mRoomNumber == kVyrNoneText ? VyrRmCString() : mRoomNumber);
    filer.write(mRoomName, mDescription, mLocation.mLevel, mLocation.mDrawing, mLocation.mZoneNumber,
                mLocation.mZoneName, mSelected, mHeightReduction);
    writeEnum(filer, mHeightMode);
    writeEnum(filer, mMaterialType);
    mSurfaceMaterialStyle.dwgOutFields(filer, owner);
    filer.writeUInt32(mRoomQuantityId);
    for (const auto list : kSurfaceLists)
        writeItems(filer, this->*list, owner);
    return filer.status();
}

void Room::scaleBy(double factor)
{
    // The reduction is a length and takes the plain factor; the sub-faces scale their own lengths
    // and areas.
    mHeightReduction *= factor;
    scaleSubFaces(*this, factor);
}

std::size_t Room::indexOf(eSurfaceType type)
{
    // For an unknown kind find returns the end, so the result is the number of kinds. getSurfaces
    // turns that into null, while classToIndexMap throws through at().
    return std::ranges::find(kSurfaceTypes, type) - kSurfaceTypes.begin();
}

const CsArray<Surface>* Room::getSurfaces(eSurfaceType type) const
{
    const std::size_t index = indexOf(type);
    return index < kSurfaceLists.size() ? &(this->*kSurfaceLists[index]) : nullptr;
}

CsArray<Surface>* Room::getSurfaces(eSurfaceType type)
{
    // The const overload does the lookup. Casting const away is allowed because this object is not
    // const here.
    return const_cast<CsArray<Surface>*>(std::as_const(*this).getSurfaces(type));
}

// The result points into the list, so it should not be kept while further surfaces are added.
Surface* Room::getSurfaceDataFor(const VyrDbObjectId& id, eSurfaceType type, eCalculationType calculationType,
                                 bool noDescription, bool findExisting)
{
    CsArray<Surface>* surfaces = getSurfaces(type);
    if (!surfaces)
        return nullptr;
    // Where a surface has faces, picked ones can join the computed ones.
    const auto matches = [&](const Surface& surface) {
        // For kinds with faces the calculation type is ignored: a request for a manual surface
        // returns the computed one of the same object. For the other kinds both must agree, so one
        // object can have a surface per calculation type.
        return surface.mObjectId == id && (hasFaces(type) || surface.mCalculationType == calculationType);
    };
    if (Surface* existing = findExisting ? surfaces->findIf(matches) : nullptr)
        return existing;

    Surface& surface = surfaces->emplace_back(
        Surface{.mObjectId = id,
                .mSurfaceType = type,
                .mCalculationType = calculationType,
                .mTotal = newTotalFor(id, type, eLevelType::surfaceTotal, calculationType, mSpaceId, *this)});
    // The new surface draws on the same counter as its neighbours, so the map must reflect the
    // names already given; resetClassToIndexMap sees to that.
    if (!noDescription)
        surface.formatDescription(classToIndexMap(type), false);
    return &surface;
}

void Room::collectAllSubFaces(SubFaceList& subFaces)
{
    forEachSurface(*this, [&](Surface& surface) { surface.collectAllSubFaces(subFaces); });
}

bool Room::validate()
{
    // Returns before anything is dropped, so a room that is merely not selected keeps its
    // surfaces.
    if (!mSpaceId.isObjectIdValid() || !mSelected)
        return false;
    for (const auto list : kSurfaceLists)
        dropInvalid(this->*list);
    mSurfaceMaterialStyle.validate();
    return true;
}

void Room::group()
{
    forEachSurface(*this, [](Surface& surface) { surface.group(); });
}

void Room::totalize(bool full)
{
    forEachSurface(*this, [&](Surface& surface) { surface.totalize(full); });
}

std::unique_ptr<VyrRbkSubFaceData> Room::getTotal(eSurfaceType type) const
{
    const CsArray<Surface>* surfaces = getSurfaces(type);
    auto total =
        surfaces ? VyrDbRbkStandardManager::instance().createSubFaceData(type, eLevelType::roomTotal) : nullptr;
    // Adds up the surfaces' totals rather than their pieces, so totalize(true) must have run after
    // the last change.
    if (total)
        total->totalize(totalsOf(*surfaces));
    return total;
}

void Room::getTotalPerMaterial(eFinishSymbolType type, TotalsPerMaterial& totals) const
{
    // Thresholds are kept among the floor surfaces; the other symbol types share their value with
    // the surface type. The surfaces still receive the original type, so they can tell a threshold
    // from a floor. A value that matches no kind adds nothing.
    const auto surfaceType =
        type == eFinishSymbolType::threshold ? eSurfaceType::floor : static_cast<eSurfaceType>(type);
    if (const CsArray<Surface>* surfaces = getSurfaces(surfaceType))
        for (const Surface& surface : *surfaces)
            surface.getTotalPerMaterial(type, totals);
}

void Room::formatDescription()
{
    for (const eSurfaceType type : kSurfaceTypes) {
        CsArray<Surface>& surfaces = *getSurfaces(type);
        for (std::size_t i = 0; i < surfaces.size(); ++i)
            surfaces[i].formatDescription(classToIndexMap(type), i == 0);
        // Emptied once the kind is done, so the next pass does not continue these numbers.
        classToIndexMap(type).clear();
    }
}

void Room::resetClassToIndexMap()
{
    for (const eSurfaceType type : kSurfaceTypes) {
        // Emptied before counting, or a second call would count the same names twice.
        classToIndexMap(type).clear();
        for (Surface& surface : *getSurfaces(type))
            surface.resetClassToIndexMap(classToIndexMap(type));
    }
}
