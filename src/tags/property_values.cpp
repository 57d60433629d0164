/*
 * Finds the value of each property that a tag shows, and the defaults for their definitions.
 * TagValues::valueOf asks a chain of sources, from the most specific to the most general: the
 * total, the tag itself, its piece, its surface and its room. A source that does not know a
 * property returns nullopt, which hands the question on, while any value, even an empty text, ends
 * the search. The context supplies the pointers, each of which may be null, and a source is
 * skipped or falls back when its pointer is.
 */
#include "tags/property_values.hpp"

#include "family/base/material.hpp"
#include "family/styles/element_styles.hpp"
#include "framework/room_book_utils.hpp"
#include "framework/texts.hpp"
#include "model/results/floor_sub_face.hpp"
#include "model/results/furnishing_sub_face.hpp"
#include "model/results/perimeter_sub_face.hpp"
#include "model/results/room.hpp"
#include "model/results/side_sub_face.hpp"
#include "system/files.hpp"
#include "tags/labels.hpp"

namespace {

using Context = VyrDbRbkIDtagManager::Context;
using Value = std::optional<VyrPropertyValue>;

constexpr TextId kSource{2201};
constexpr TextId kWindows{2210};
constexpr TextId kWindowAssemblies{2211};
constexpr TextId kDoorThresholds{2212};
constexpr TextId kMainPiece{2230};
constexpr TextId kNotGiven{2231};
constexpr TextId kBoundingElement{2232};
constexpr TextId kNumericalEntry{2233};

constexpr const char* kSampleLabel = "-- 0.1";
constexpr const char* kNoHandle = "0000";

/// A measure of a piece; 0 when there is no piece, or one of another kind.
template <class Kind>
double measureOf(const VyrRbkSubFaceData* piece, double Kind::*measure)
{
    // The cast gives null both for a null piece and for one of another kind, so callers need no
    // check of their own.
    const auto* measured = dynamic_cast<const Kind*>(piece);
    return measured ? measured->*measure : 0;
}

double areaOf(const VyrRbkSubFaceData* piece)
{
    return measureOf(piece, &VyrRbkSubFaceAreaData::mArea);
}

std::int32_t asInteger(std::uint32_t number)
{
    // Property values are signed, so ids above 2147483647 turn negative: 4294967295 is shown as
    // -1.
    return static_cast<std::int32_t>(number);
}

CString orNotGiven(const CString& value)
{
    return value.empty() ? text(kNotGiven) : value;
}

CString handleOf(KxDbObjectId object)
{
    return object.handle().toText();
}

template <class Container>
CString nameOfTotal(const Container* container)
{
    // Covers both a tag without this level in its context and a level for which no total was
    // computed.
    return container && container->mTotal ? container->mTotal->mName : text(kNotGiven);
}

/// The first member of the face's first group, which stands for the whole face.
bool isMainPiece(const Context& context)
{
    const VyrRbkFaceData* face = context.mpFace;
    return face && !face->mGroups.empty() && !face->mGroups.front().mMembers.empty() &&
           face->mGroups.front().mMembers.front().get() == context.mpSubFace;
}

bool hasMaterials(const VyrRbkSubFaceData& piece)
{
    // The first entry speaks for the list, which in totals can hold window finishes instead of
    // materials; totalKindOf relies on telling them apart.
    return !piece.mMaterialIds.empty() && piece.mMaterialIds.front().isKindOf(VyrMaterial::desc());
}

CString labelOf(const TagValues& tag)
{
    const VyrRbkRoomQuantityData* room = tag.context.mpRoom;
    // Labels count materials from 1, the index from 0, so index 0 is labelled as material 1.
    if (!tag.total)
        return finishLabel(tag.type, tag.id, tag.materialIndex + 1);
    if (room && tag.type == eFinishSymbolType::totals)
        return columnHeadLabel(*room);
    // Without a room or a piece there is nothing to label, and the tag gets an empty text.
    return room && tag.context.mpSubFace ? totalLabel(tag.type, *room, tag.materialIndex + 1) : CString();
}

CString materialOf(const VyrRbkSubFaceData* piece, std::int32_t materialIndex)
{
    if (!piece || !hasMaterials(*piece))
        return kVyrNoneText;
    // A negative index becomes a huge number here and, like any index past the end, falls back to
    // the first material: with three materials, both -1 and 5 give entry 0.
    const auto index = static_cast<std::size_t>(materialIndex);
    return VyrDbRbkUtils::objectToStyleName(piece->mMaterialIds[index < piece->mMaterialIds.size() ? index : 0]);
}

/// A face's net area is shown once, on its main piece, so what is part of that figure shows none of its own.
double shownAreaOf(const Context& context)
{
    // Needs a piece in the context; valueOf makes sure of that before it calls valueOfPiece, which
    // leads here.
    const VyrRbkSubFaceData& piece = *context.mpSubFace;
    // Comes before the test for the main piece, so a main piece that is itself a sub-area or a
    // numerical entry shows 0 as well.
    if (piece.mSubAreaType != eSubAreaNone || piece.mCalculationType == eCalculationType::numerical)
        return 0;
    if (!isMainPiece(context))
        return piece.mCalculationType == eCalculationType::manual ? 0 : areaOf(&piece);
    // With a main piece of 15, a manual member of 3 and a face total of 12, the main piece shows
    // 12 and the member 0. Without a total the main piece shows its own 15. The face is not null
    // here, as isMainPiece has checked it.
    return areaOf(context.mpFace->mTotal ? context.mpFace->mTotal.get() : &piece);
}

CString pieceNameOf(const Context& context)
{
    const VyrRbkSubFaceData* piece = context.mpSubFace;
    if (!piece || isMainPiece(context))
        return text(kNotGiven);
    // A group without members is represented by its total, and that is a deduction unless it was
    // entered as a number.
    const bool isDeduction = context.mpSubFaceGroup && context.mpSubFaceGroup->mMembers.empty() &&
                             piece->mCalculationType != eCalculationType::numerical;
    // Keeps the part before the first colon, so "Door: 0.9" becomes "Door". A name without a colon
    // stays whole, because substr accepts the npos that find returns.
    return isDeduction ? piece->mName.substr(0, piece->mName.find(':')) : piece->mName;
}

CString elementKindOf(const Context& context)
{
    const VyrRbkSubFaceData& piece = *context.mpSubFace;
    // Perimeters and furniture are settled first, since their surface type already says what they
    // are.
    if (piece.mSurfaceType == eSurfaceType::circumference || piece.mSurfaceType == eSurfaceType::furnishing)
        return VyrDbRbkUtils::enumSurfaceTypeToString(piece.mSurfaceType);
    // Tested before the numerical entry, so the piece that stands for the face is named as the
    // bounding element however it was calculated.
    if (isMainPiece(context))
        return text(kBoundingElement);
    if (piece.mCalculationType == eCalculationType::numerical)
        return text(kNumericalEntry);
    const VyrRbkSubFaceGroupData* group = context.mpSubFaceGroup;
    // What is left is described by the class of the object behind the group's total, or by an
    // empty text when the group has no total.
    return group && group->mTotal ? VyrDbRbkUtils::objectClassToString(group->mTotal->mObjectId.objectClass())
                                  : CString();
}

CString totalKindOf(const VyrRbkSubFaceData* total, eFinishSymbolType type)
{
    // Totals of windows carry a finish style where others carry a material, and its class tells
    // the two kinds of window apart. Furniture is left out and described by its surface type
    // further down.
    if (total && type != eFinishSymbolType::furnishing && !total->mMaterialIds.empty() && !hasMaterials(*total)) {
        const KxDbObjectId entry = total->mMaterialIds.front();
        if (entry.isKindOf(VyrDbWindowStyleFinish::desc()))
            return text(kWindows);
        // An entry that is neither kind of window ends here with an empty text and does not reach
        // the cases below.
        return entry.isKindOf(VyrDbWindowAssemblyStyleFinish::desc()) ? text(kWindowAssemblies) : CString();
    }
    if (type == eFinishSymbolType::threshold)
        return text(kDoorThresholds);
    return total ? VyrDbRbkUtils::enumSurfaceTypeToString(total->mSurfaceType) : CString();
}

Value valueOfPiece(const TagValues& tag, const VyrRbkSubFaceData& piece, TagProperty property)
{
    using Side = VyrRbkSubFaceSideData;
    using Plan = VyrRbkSubFacePlanData;
    const auto thresholds = [&] { return measureOf(&piece, &VyrRbkSubFaceFloorData::mThresholdArea); };

    // A piece is of one kind, so in each sum all measures but one are 0.
    switch (property) {
    case TagProperty::area:
        // A finish tag shows the net figure, so that the areas on the tags of one face are not
        // counted twice.
        if (!tag.total)
            return shownAreaOf(tag.context) * tag.areaFactor;
        // A threshold total reads the threshold area of a floor piece; its plain area would be
        // that of the floor.
        return (tag.type == eFinishSymbolType::threshold ? thresholds() : areaOf(&piece)) * tag.areaFactor;
    case TagProperty::signedArea:
        // Takes the piece's own area and skips the rules of shownAreaOf: a subtracted piece of 3
        // gives -3 here even where its area is shown as 0.
        return (piece.mSign == eOperator::subtract ? -areaOf(&piece) : areaOf(&piece)) * tag.areaFactor;
    case TagProperty::sign: return VyrDbRbkUtils::enumOperatorToStringDesc(piece.mSign);
    // Lengths stay as they are stored; the area factor applies to areas alone.
    case TagProperty::length:
        return measureOf(&piece, &Side::mLength) + measureOf(&piece, &Plan::mWidth) +
               measureOf(&piece, &VyrRbkSubFaceCircumferenceData::mLength);
    // For floors and ceilings the depth takes the place of the height, as the width does for the
    // length.
    case TagProperty::height: return measureOf(&piece, &Side::mHeight) + measureOf(&piece, &Plan::mDepth);
    case TagProperty::diameter: return measureOf(&piece, &Plan::mDiameter);
    case TagProperty::revealsArea: return measureOf(&piece, &Side::mRevealsArea) * tag.areaFactor;
    case TagProperty::thresholdArea: return thresholds() * tag.areaFactor;
    case TagProperty::calculationType: return VyrDbRbkUtils::enumCalculationTypeToString(piece.mCalculationType);
    case TagProperty::surfaceType: return VyrDbRbkUtils::enumSurfaceTypeToString(piece.mSurfaceType);
    case TagProperty::elementKind: return elementKindOf(tag.context);
    // Total tags do not get this far with their handle, since valueOfTotal has answered with the
    // room's space.
    case TagProperty::objectHandle: return handleOf(piece.mObjectId);
    default: return std::nullopt;
    }
}

Value valueOfSurface(const VyrRbkSurfaceData& surface, TagProperty property)
{
    if (property == TagProperty::surfaceHandle)
        return handleOf(surface.mObjectId);
    // The main piece is looked up for this one property; for any other the pointer stays null and
    // the result is nullopt.
    const VyrRbkSubFaceData* main = property == TagProperty::surfaceQuantityId ? surface.getMainSubFace() : nullptr;
    // A merged piece can have several ids, and the first stands for the surface.
    return main && !main->mQuantityIds.empty() ? Value(asInteger(main->mQuantityIds.front())) : std::nullopt;
}

Value valueOfRoom(const VyrRbkRoomQuantityData& room, TagProperty property)
{
    switch (property) {
    // Number and name are shown even when empty, while gaps in the location below are spelled out
    // as not given.
    case TagProperty::roomNumber: return room.mRoomNumber;
    case TagProperty::roomName: return room.mRoomName;
    case TagProperty::level: return orNotGiven(room.mLocation.mLevel);
    case TagProperty::drawing: return orNotGiven(fileNameOf(room.mLocation.mDrawing));
    case TagProperty::zoneNumber: return orNotGiven(room.mLocation.mZoneNumber);
    case TagProperty::zoneName: return orNotGiven(room.mLocation.mZoneName);
    case TagProperty::zoneLevel: return orNotGiven(room.mLocation.mZoneLevel);
    case TagProperty::zoneDrawing: return orNotGiven(fileNameOf(room.mLocation.mZoneDrawing));
    case TagProperty::roomQuantityId: return asInteger(room.mRoomQuantityId);
    default: return std::nullopt;
    }
}

/// The values in which a total tag differs from a finish tag.
Value valueOfTotal(const TagValues& tag, TagProperty property)
{
    // May be null, so each case that reads it has an answer for that too.
    const VyrRbkSubFaceData* total = tag.context.mpSubFace;
    switch (property) {
    // Answers before valueOfTag, whose count is a fixed 1 for a single piece.
    case TagProperty::count: return asInteger(total ? total->mCount : 0);
    case TagProperty::surfaceName:
        // A furniture total belongs to one kind of item and can be named; other totals span
        // several surfaces.
        return total && total->mSurfaceType == eSurfaceType::furnishing ? total->mName : text(kNotGiven);
    case TagProperty::surfaceType: return VyrDbRbkUtils::enumFinishSymbolTypeToString(eFinishSymbolType::totals);
    case TagProperty::elementKind: return totalKindOf(total, tag.type);
    // The empty text counts as a value, so without a room the search stops here and does not go on
    // to the handle of the piece.
    case TagProperty::objectHandle: return tag.context.mpRoom ? handleOf(tag.context.mpRoom->mSpaceId) : CString();
    default: return std::nullopt;
    }
}

/// The values that every tag has, whatever its context lacks.
Value valueOfTag(const TagValues& tag, TagProperty property)
{
    const Context& context = tag.context;
    const auto furniture = [&](VyrRmCString VyrRbkSubFaceFurnishingData::*member) {
        // The cast fails for pieces that are not furniture and for a missing piece, and both are
        // shown as not given.
        const auto* piece = dynamic_cast<const VyrRbkSubFaceFurnishingData*>(context.mpSubFace);
        return piece ? piece->*member : text(kNotGiven);
    };

    switch (property) {
    case TagProperty::quantityId: return asInteger(tag.id);
    case TagProperty::label: return labelOf(tag);
    case TagProperty::material: return materialOf(context.mpSubFace, tag.materialIndex);
    case TagProperty::count: return 1;
    case TagProperty::surfaceName: return nameOfTotal(context.mpSurface);
    case TagProperty::faceName: return nameOfTotal(context.mpFace);
    // The main piece stands for the whole face, so it shows a fixed text and not the name of the
    // group that it happens to lie in.
    case TagProperty::groupName: return isMainPiece(context) ? text(kMainPiece) : nameOfTotal(context.mpSubFaceGroup);
    case TagProperty::pieceName: return pieceNameOf(context);
    case TagProperty::source: return text(kSource);
    case TagProperty::styleDescription: return furniture(&VyrRbkSubFaceFurnishingData::mStyleDescription);
    case TagProperty::notes: return furniture(&VyrRbkSubFaceFurnishingData::mNotes);
    default: return std::nullopt;
    }
}

} // namespace

Value TagValues::valueOf(TagProperty property) const
{
    // The total must come first, because it overrides properties that later sources know as well:
    // surfaceType and objectHandle would otherwise be taken from the piece.
    Value value = total ? valueOfTotal(*this, property) : std::nullopt;
    if (!value)
        value = valueOfTag(*this, property);
    if (!value && context.mpSubFace)
        value = valueOfPiece(*this, *context.mpSubFace, property);
    if (!value && context.mpSurface)
        value = valueOfSurface(*context.mpSurface, property);
    // The room comes last. A property that it does not know either stays without a value, and
    // getPropertyData then keeps the blank.
    if (!value && context.mpRoom)
        value = valueOfRoom(*context.mpRoom, property);
    return value;
}

Value defaultValueOf(TagProperty property, bool total)
{
    switch (property) {
    case TagProperty::label: return kSampleLabel;
    case TagProperty::material:
    case TagProperty::surfaceType: return kVyrNoneText;
    case TagProperty::sign: return VyrDbRbkUtils::enumOperatorToStringDesc(eOperator::add);
    case TagProperty::surfaceName:
    case TagProperty::faceName:
    case TagProperty::groupName:
    case TagProperty::pieceName:
    case TagProperty::styleDescription:
    // The six names and descriptions above share this default: on totals they start as not given,
    // on finish tags as an empty text.
    case TagProperty::notes: return total ? text(kNotGiven) : CString();
    case TagProperty::source: return text(kSource);
    case TagProperty::calculationType: return VyrDbRbkUtils::enumCalculationTypeToString(eCalculationType::computed);
    case TagProperty::surfaceHandle:
    case TagProperty::objectHandle: return kNoHandle;
    // Mostly numbers and the texts of the room; the definition keeps the blank value of the type
    // for them.
    default: return std::nullopt;
    }
}
