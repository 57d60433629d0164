#include "tags/tag_pass.hpp"

#include "calculation/current_calculation.hpp"
#include "model/styles/calculation_style.hpp"
#include "tags/markers.hpp"
#include "tags/pieces.hpp"
#include "tags/placement.hpp"
#include "tags/tag_manager.hpp"

#include <unordered_set>

namespace {

using Context = VyrDbRbkIDtagManager::Context;
using Rooms = CsArray<VyrRbkRoomQuantityData>;
using TagsById = std::map<QuantityId, KxDbObjectIdArray>;

// On the progress scale.
constexpr int kNumberingStart = 950;
constexpr int kNumberingEnd = 970;

Rooms& workingRooms()
{
    return VyrDbRbkCalculationManager::instance().getWorkingCalculationStyleData().mRoomQuantityData;
}

/// A numerical entry has no place of its own. For as long as this lives, it has the faces of its face's main piece.
class BorrowedFaces {
public:
    BorrowedFaces(VyrRbkSubFaceData& piece, const Context& context)
    {
        const bool isEntry = piece.mCalculationType == eCalculationType::numerical && context.mpFace &&
                             context.mpSubFaceGroup->mMembers.empty();
        const VyrRbkSubFaceData* main = isEntry ? context.mpFace->getMainSubFace() : nullptr;
        if (main && main != &piece) {
            mBorrower = &piece;
            mOwnFaces = std::exchange(piece.mTouchingFaces, main->mTouchingFaces);
        }
    }
    BorrowedFaces(const BorrowedFaces&) = delete;
    BorrowedFaces& operator=(const BorrowedFaces&) = delete;
    ~BorrowedFaces()
    {
        if (mBorrower)
            mBorrower->mTouchingFaces = std::move(mOwnFaces);
    }

private:
    VyrRbkSubFaceData* mBorrower = nullptr;
    VyrGeoFaces mOwnFaces;
};

void reserveIdsOf(const VyrRbkRoomQuantityData& room)
{
    forEachHeldId(room, [](QuantityId id) { VyrDbRbkIDtagManager::instance().reserveQuantityId(id); });
}

/// No new piece may take over the tag of an id that is held: by a piece that comes later in the pass, or by a room
/// that is left out this time and stays in the stored results.
void reserveHeldIds(const Rooms& rooms)
{
    std::unordered_set<VyrDbObjectId> calculated;
    for (const VyrRbkRoomQuantityData& room : rooms) {
        calculated.insert(room.mSpaceId);
        reserveIdsOf(room);
    }
    const KxDbObjectId styleId = VyrDbRbkCalculationManager::instance().getWorkingCalculationStyle();
    if (const auto stored = openForRead<VyrDbRbkCalculationStyle>(styleId))
        for (const VyrRbkRoomQuantityData& room : stored->getStyleData().mRoomQuantityData)
            if (!calculated.contains(room.mSpaceId))
                reserveIdsOf(room);
}

void numberFurniture(VyrRbkSubFaceData& total)
{
    const auto& members = total.mMemberIds;
    total.mQuantityIds.resize(std::max(total.mQuantityIds.size(), members.size()));
    for (std::size_t index = 0; index < members.size(); ++index)
        VyrDbRbkIDtagManager::instance().getQuantityID(&total, spotOf(members[index]).objectPoint(),
                                                       static_cast<std::int64_t>(index));
}

/// A hidden piece goes by the ids of the pieces that hide it.
void numberHiddenPieces(VyrRbkFaceData& face)
{
    if (face.mGroups.empty())
        return;
    for (auto& hidden : face.mGroups.front().mMembers) {
        if (!hidden || hidden->mCalculationType != eCalculationType::hidden)
            continue;
        for (std::size_t later = 1; later < face.mGroups.size(); ++later)
            for (const auto& visible : face.mGroups[later].mMembers)
                if (visible && visible->mCalculationType == eCalculationType::computed &&
                    visible->mObjectId == hidden->mObjectId)
                    hidden->mQuantityIds.appendAll(visible->mQuantityIds);
    }
}

void numberRoom(VyrRbkRoomQuantityData& room)
{
    auto& tags = VyrDbRbkIDtagManager::instance();
    tags.claimRoomTag(room.mSpaceId, room.mRoomQuantityId);
    forEachPiece(room, [&](VyrRbkSubFaceData& piece, const Context& context) {
        const BorrowedFaces borrowed(piece, context);
        if (!context.mpFace && piece.mSurfaceType == eSurfaceType::furnishing)
            numberFurniture(piece);
        else
            tags.getQuantityID(&piece);
    });
    for (const eSurfaceType type : kSurfaceTypes)
        for (VyrRbkSurfaceData& surface : *room.getSurfaces(type))
            for (VyrRbkFaceData& face : surface.mFaces)
                numberHiddenPieces(face);
}

/// The user can leave out a piece, or anything that it is part of.
bool isLeftOut(const Context& context)
{
    const auto ignores = [](const auto* container) { return container && isIgnored(*container); };
    return context.mpSubFace->mIgnore || ignores(context.mpSubFaceGroup) || ignores(context.mpFace) ||
           ignores(context.mpSurface);
}

TagsById standingFinishTags()
{
    TagsById standing;
    for (const MarkedEntity& tag : findFinishTags(&FinishMarker::isOfPiece))
        standing[tag.quantityId].push_back(tag.id);
    return standing;
}

/// One tag for each id and material; a piece without materials still gets one. After an edit session the tags of the
/// untouched ids are still standing, and only get fresh values: a deduction changes the area on its face's tag too.
void tagFinishes(VyrRbkSubFaceData& piece, const Context& context, const TagsById* standing)
{
    auto& tags = VyrDbRbkIDtagManager::instance();
    const BorrowedFaces borrowed(piece, context);
    const auto materials = static_cast<std::int32_t>(std::max<std::size_t>(piece.mMaterialIds.size(), 1));
    KxDbObjectIdArray finishTags;
    for (const QuantityId id : piece.mQuantityIds) {
        if (standing && !tags.isIdToUpdate(id)) {
            if (const auto found = standing->find(id); found != standing->end())
                finishTags.appendAll(found->second);
        } else if (id != 0) {
            for (std::int32_t material = 1; material <= materials; ++material)
                tags.createMaterialIDtag(piece, id, material, finishTags);
        }
    }
    tags.updateMaterialIDtagData(finishTags, context);
}

ErrorStatus definePropertySets(std::uint16_t finishTypes)
{
    const auto& tags = VyrDbRbkIDtagManager::instance();
    ErrorStatus status = ErrorStatus::ok;
    for (const eSurfaceType surfaceType : kSurfaceTypes)
        if (const eFinishSymbolType type = finishSymbolTypeOf(surfaceType); hasBit(finishTypes, type)) {
            KxDbObjectId definition;
            status = tags.getPropertySetDefinition(type, tags.getPropertyDefData(type), definition, true, false);
        }
    return status;
}

} // namespace

ErrorStatus RbkAlgorithmCreateIdTags::init()
{
    switch (mMode) {
    case Mode::quantityIds: setWindow(kNumberingStart, kNumberingEnd, calculatedRooms().size()); break;
    case Mode::finishIds: setWindow(kNumberingEnd, CsProgressSink::kScale, workingRooms().size()); break;
    case Mode::finishIdsUpdate: setWindow(0, CsProgressSink::kScale, workingRooms().size()); break;
    }
    return CsAlgorithm::init();
}

ErrorStatus RbkAlgorithmCreateIdTags::run()
{
    switch (mMode) {
    case Mode::quantityIds: return runQuantityIds();
    case Mode::finishIds: return runFinishIds();
    case Mode::finishIdsUpdate: return runFinishIdsUpdate();
    }
    return ErrorStatus::ok;
}

ErrorStatus RbkAlgorithmCreateIdTags::runQuantityIds()
{
    reserveHeldIds(calculatedRooms());
    for (VyrRbkRoomQuantityData& room : calculatedRooms()) {
        numberRoom(room);
        makeStep();
    }
    return ErrorStatus::ok;
}

/// Walks the working rooms, since only they have what the user has edited since the calculation.
ErrorStatus RbkAlgorithmCreateIdTags::runFinishIds()
{
    const VyrRbkCalculationStyleData& style = workingStyle();
    const std::uint16_t finishTypes = style.mFinishSymbols ? style.mFinishSymbolTypes : 0;
    const ErrorStatus status = definePropertySets(finishTypes);
    const bool afterEdits = mMode == Mode::finishIdsUpdate;
    const TagsById standing = afterEdits ? standingFinishTags() : TagsById{};
    for (VyrRbkRoomQuantityData& room : workingRooms()) {
        forEachPiece(room, [&](VyrRbkSubFaceData& piece, const Context& context) {
            if (hasBit(finishTypes, piece.mSurfaceType) && !isLeftOut(context))
                tagFinishes(piece, context, afterEdits ? &standing : nullptr);
        });
        makeStep();
    }
    VyrDbRbkIDtagManager::instance().updateMaterialIDtagDataTotal();
    return status;
}

ErrorStatus RbkAlgorithmCreateIdTags::runFinishIdsUpdate()
{
    auto& tags = VyrDbRbkIDtagManager::instance();
    const ErrorStatus status = tags.getMIdsToUpdate().empty() ? ErrorStatus::ok : runFinishIds();
    tags.clearIdsToUpdate();
    return status;
}
