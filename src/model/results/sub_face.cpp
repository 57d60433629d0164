/*
 * Carries a finish piece from one calculation to the next, merges equal pieces and adds them to
 * totals. Matching goes by object: succeeds decides whether a stored piece is the predecessor, and
 * update then copies the edits and takes over the quantity ids. Merged pieces rest on two parallel
 * lists, mMemberIds and mQuantityIds, where an id of 0 marks a place that has none or whose id was
 * already claimed. Pieces must be numbered before group runs, because it absorbs only a piece with
 * exactly one id. Extended records are scaled, updated, grouped and totalled together with their
 * piece.
 */
#include "model/results/sub_face.hpp"

#include "family/base/names.hpp"
#include "frame/owned_records.hpp"
#include "frame/standard_manager.hpp"
#include "framework/room_book_utils.hpp"
#include "geometry/face_manager.hpp"
#include "model/id_lists.hpp"
#include "model/results/ceiling_sub_face.hpp"
#include "model/results/filing.hpp"
#include "model/results/floor_sub_face.hpp"
#include "model/results/furnishing_sub_face.hpp"
#include "model/results/perimeter_sub_face.hpp"
#include "model/results/side_sub_face.hpp"
#include "tags/tag_manager.hpp"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

std::unique_ptr<VyrRbkSubFaceData> makeSubFace(eSurfaceType type)
{
    switch (type) {
    case eSurfaceType::side: return std::make_unique<VyrRbkSubFaceSideData>();
    case eSurfaceType::floor: return std::make_unique<VyrRbkSubFaceFloorData>();
    case eSurfaceType::ceiling: return std::make_unique<VyrRbkSubFaceCeilingData>();
    case eSurfaceType::circumference: return std::make_unique<VyrRbkSubFaceCircumferenceData>();
    case eSurfaceType::furnishing: return std::make_unique<VyrRbkSubFaceFurnishingData>();
    default: return nullptr;
    }
}

void writeMaterials(KxDbDwgFiler& filer, const KxDbObjectIdArray& materials)
{
    writeIds(filer, {materials.begin(), materials.end()});
}

KxDbObjectIdArray readMaterials(KxDbDwgFiler& filer)
{
    const auto ids = readIds(filer);
    return {ids.begin(), ids.end()};
}

// Records pair up by mTypeId, not by position, and the first match counts. Null means that the
// other piece has no such record, which update skips and group takes as agreement.
const VyrRbkExtendedDataFace* counterpartOf(const VyrRbkExtendedDataFace& record, const VyrRbkSubFaceData& other)
{
    const auto* found = other.mExtendedData.findIf([&](const auto& its) { return its->mTypeId == record.mTypeId; });
    return found ? found->get() : nullptr;
}

/// Each of its objects has a quantity id of its own, at the same position.
bool hasIdPerMember(const VyrRbkSubFaceData& piece)
{
    // A single piece with one id has an empty member list, so 0 against 1 gives false, and callers
    // fall back on mObjectId.
    return piece.mMemberIds.size() == piece.mQuantityIds.size();
}

/// Where a merged piece still holds a quantity id of the object, which may be among its members several times.
std::optional<std::size_t> unclaimedMember(const VyrRbkSubFaceData& merged, const VyrDbObjectId& object)
{
    for (std::size_t i = 0; hasIdPerMember(merged) && i < merged.mMemberIds.size(); ++i)
        if (merged.mMemberIds[i] == object && merged.mQuantityIds[i] != 0)
            return i;
    return std::nullopt;
}

} // namespace

std::unique_ptr<VyrRbkSubFaceData> VyrRbkSubFaceData::create(eSurfaceType surfaceType, eLevelType levelType)
{
    auto subFace = makeSubFace(surfaceType);
    if (subFace)
        subFace->mLevelType = levelType;
    return subFace;
}

bool VyrRbkSubFaceData::operator==(const VyrRbkSubFaceData& other) const
{
    const auto values = [](const VyrRbkSubFaceData& s) {
        return std::tie(s.mObjectId, s.mSurfaceType, s.mCalculationType, s.mSubAreaType, s.mModifications, s.mCount,
                        s.mName, s.mMemberIds, s.mMaterialIds, s.mSecondMaterialIds, s.mTouchingFaces, s.mQuantityIds,
                        s.mSign, s.mIgnore, s.mExtendedData);
    };
    return values(*this) == values(other);
}

std::unique_ptr<VyrRbkSubFaceData> VyrRbkSubFaceData::clone() const
{
    return std::make_unique<VyrRbkSubFaceData>(*this);
}

std::unique_ptr<VyrRbkSubFaceData> VyrRbkSubFaceData::cloneForTotal(eLevelType levelType) const
{
    auto total = clone();
    total->mLevelType = levelType;
    total->mCount = 1;
    total->mTouchingFaces.clear();
    return total;
}

void VyrRbkSubFaceData::clear()
{
    mMemberIds.clear();
    mMaterialIds.clear();
    mSecondMaterialIds.clear();
    mTouchingFaces.clear();
    mQuantityIds.clear();
    mExtendedData.clear();
}

ErrorStatus VyrRbkSubFaceData::dwgOutFields(KxDbDwgFiler& filer, const KxDbObject*) const
{
    // dwgInFields reads the same values in the same order, so a change here needs its twin there.
    // mSurfaceType is not written; the reader relies on the one its object already has.
    mObjectId.dwgOut(filer);
    writeEnum(filer, mCalculationType);
    writeEnum(filer, mSubAreaType);
    filer.write(static_cast<std::int64_t>(mModifications), mCount, mName);
    writeIds(filer, mMemberIds);
    writeMaterials(filer, mMaterialIds);
    if (isModified(eSubSurfaceMaterials))
        writeMaterials(filer, mSecondMaterialIds);
    writeItems(filer, mTouchingFaces);
    filer.writeList(mQuantityIds, [&](std::uint32_t id) { filer.writeUInt32(id); });
    writeEnum(filer, mSign);
    filer.writeBool(mIgnore);
    writeRecords(filer, mExtendedData);
    return filer.status();
}

ErrorStatus VyrRbkSubFaceData::dwgInFields(KxDbDwgFiler& filer, const KxDbObject*)
{
    // The quantity ids are appended one by one below, so an object that is read into again must
    // start empty. Second materials also stay empty when their bit is not set.
    clear();
    mObjectId.dwgIn(filer);
    readEnum(filer, mCalculationType);
    readEnum(filer, mSubAreaType);
    mModifications = static_cast<std::uint64_t>(filer.readInt64());
    filer.read(mCount, mName);
    mMemberIds = readIds(filer);
    mMaterialIds = readMaterials(filer);
    // The bits read above tell whether this list is in the file at all. Reading it without the bit
    // would take the data of the touching faces for material ids and shift everything that
    // follows.
    if (isModified(eSubSurfaceMaterials))
        mSecondMaterialIds = readMaterials(filer);
    mTouchingFaces = readItems(filer, VyrGeoFace3d());
    filer.readList([&] { mQuantityIds.push_back(filer.readUInt32()); });
    readEnum(filer, mSign);
    mIgnore = filer.readBool();
    readRecords(filer, mExtendedData, &VyrDbRbkStandardManager::createSubFaceExtendedData);
    for (auto& record : mExtendedData)
        record->mSurfaceType = mSurfaceType;
    return filer.status();
}

void VyrRbkSubFaceData::scaleBy(double factor)
{
    CsDbGeoFace3dManager::scaleTouchingProfile(mTouchingFaces, factor);
    for (auto& record : mExtendedData)
        record->scaleBy(factor);
}

void VyrRbkSubFaceData::calculateFromMembers(bool) {}

bool VyrRbkSubFaceData::validate()
{
    // The others of a merged piece are still there, and still carry the user's edits.
    if (!mObjectId.isObjectIdValid())
        if (const auto* survivor =
                mMemberIds.findIf([](const VyrDbObjectId& member) { return member.isObjectIdValid(); }))
            mObjectId = *survivor;
    if (!mObjectId.isObjectIdValid())
        return false;

    // Lost members are blanked rather than erased, because their position ties them to
    // mQuantityIds. With members {A, B, C} and ids {3, 5, 6}, erasing a lost B would put C beside
    // 5 and make hasIdPerMember false.
    for (VyrDbObjectId& member : mMemberIds)
        if (!member.isObjectIdValid())
            member = {};
    for (auto* materials : {&mMaterialIds, &mSecondMaterialIds})
        materials->removeIf([](KxDbObjectId material) { return !material.isValid(); });
    return true;
}

bool VyrRbkSubFaceData::succeeds(const VyrRbkSubFaceData& stored) const
{
    // The outer perimeter shares the room's quantity id from the start. Any other piece that has one has been updated.
    const bool isWaiting = mQuantityIds.empty() || mSurfaceType == eSurfaceType::circumference;
    if (!isWaiting || stored.mQuantityIds.empty() || mCalculationType != stored.mCalculationType)
        return false;

    const auto storedObjects = stored.objectIds();
    // For furniture one shared object is enough, so a piece is still recognised when some of its
    // members have come or gone. Other pieces look for their own mObjectId, in a merged piece at a
    // place whose id is not yet 0.
    if (mSurfaceType == eSurfaceType::furnishing)
        return std::ranges::any_of(objectIds(), [&](const auto& object) { return storedObjects.contains(object); });
    return hasIdPerMember(stored) ? unclaimedMember(stored, mObjectId).has_value() : storedObjects.contains(mObjectId);
}

bool VyrRbkSubFaceData::update(VyrRbkSubFaceData& stored)
{
    if (!succeeds(stored))
        return false;
    takeEdits(stored);
    const bool hasOwnId =
        mCalculationType == eCalculationType::computed || mCalculationType == eCalculationType::manual;
    // An outer perimeter may already hold the room's id and still pass succeeds; the test for an
    // empty list keeps it from getting a second one.
    if (hasOwnId && mQuantityIds.empty())
        takeQuantityIds(stored);
    for (auto& record : mExtendedData)
        if (const auto* storedRecord = counterpartOf(*record, stored))
            record->update(*storedRecord, mModifications);
    return true;
}

CsArray<VyrDbObjectId> VyrRbkSubFaceData::objectIds() const
{
    return mMemberIds.empty() ? CsArray<VyrDbObjectId>{mObjectId} : mMemberIds;
}

void VyrRbkSubFaceData::takeEdits(const VyrRbkSubFaceData& stored)
{
    // The stored bits must replace the new ones first, as isModified below reads them. A value
    // without its bit keeps what this calculation found, so an unedited name may change while an
    // edited sign stays.
    mModifications = stored.mModifications;
    if (isModified(eSubSurfaceName))
        mName = stored.mName;
    if (isModified(eSubSurfaceMaterials)) {
        mMaterialIds = stored.mMaterialIds;
        mSecondMaterialIds = stored.mSecondMaterialIds;
    }
    if (isModified(eSubSurfaceSign))
        mSign = stored.mSign;
    if (isModified(eSubSurfaceIgnore))
        mIgnore = stored.mIgnore;
}

void VyrRbkSubFaceData::takeQuantityIds(VyrRbkSubFaceData& stored)
{
    // Furniture gets its list built in the order of its present members, with 0 for an object that
    // had no number. Stored objects {A, B} with ids {4, 5} and new members {B, C} give {5, 0}, so
    // the lists stay parallel.
    if (mSurfaceType == eSurfaceType::furnishing && !(mMemberIds.empty() && stored.mMemberIds.empty())) {
        const auto storedObjects = stored.objectIds();
        for (const VyrDbObjectId& member : mMemberIds) {
            const auto position = storedObjects.indexOf(member);
            const bool isNumbered = position && *position < stored.mQuantityIds.size();
            mQuantityIds.push_back(isNumbered ? stored.mQuantityIds[*position] : 0);
        }
    } else if (stored.mMemberIds.empty() && stored.mQuantityIds.size() == 1) {
        mQuantityIds = std::exchange(stored.mQuantityIds, {});
    } else if (const auto position = unclaimedMember(stored, mObjectId)) {
        // Writing 0 claims the place but keeps the list's length, on which hasIdPerMember depends.
        // With stored members {A, B, A} and ids {7, 8, 9}, the first new piece of A takes 7 and
        // leaves {0, 8, 9}, the next takes 9, and succeeds refuses a third.
        mQuantityIds.push_back(std::exchange(stored.mQuantityIds[*position], 0));
    }
}

bool VyrRbkSubFaceData::group(const VyrRbkSubFaceData& other)
{
    const auto traits = [](const VyrRbkSubFaceData& s) {
        return std::tie(s.mCalculationType, s.mSubAreaType, s.mMaterialIds, s.mSign, s.mStyleName);
    };
    const auto recordAgrees = [&](CloningPtr<VyrRbkExtendedDataFace>& record) {
        const auto* otherRecord = counterpartOf(*record, other);
        return !otherRecord || record->group(*otherRecord);
    };
    if (other.mQuantityIds.size() != 1 || traits(*this) != traits(other) || !editsAgreeWith(other) ||
        mObjectId.objectClass() != other.mObjectId.objectClass() || !std::ranges::all_of(mExtendedData, recordAgrees))
        return false;

    ++mCount;
    // objectIds turns a single piece into a list that begins with its own object, before the other
    // is added. A with id 3 absorbing B with id 5 ends with members {A, B}, ids {3, 5} and a count
    // of 2.
    mMemberIds = objectIds();
    mMemberIds.push_back(other.mObjectId);
    mQuantityIds.appendAll(other.mQuantityIds);
    mTouchingFaces.appendAll(other.mTouchingFaces);
    adoptEditsOf(other);
    return true;
}

bool VyrRbkSubFaceData::editsAgreeWith(const VyrRbkSubFaceData& other) const
{
    // A name set by the user on one side only is no conflict; adoptEditsOf then gives it to the
    // merged piece.
    const bool bothNamed = isModified(eSubSurfaceName) && other.isModified(eSubSurfaceName);
    return mIgnore == other.mIgnore && (!bothNamed || mName == other.mName);
}

void VyrRbkSubFaceData::adoptEditsOf(const VyrRbkSubFaceData& other)
{
    if (other.isModified(eSubSurfaceName))
        mName = other.mName;
    setIsModified(other.mModifications);
}

void VyrRbkSubFaceData::totalize(const ConstSubFaceList& members)
{
    for (const VyrRbkSubFaceData* member : members)
        member->calculate(*this);
}

void VyrRbkSubFaceData::calculate(VyrRbkSubFaceData& total) const
{
    for (const auto& record : mExtendedData)
        record->calculate(*this, total);
}

double VyrRbkSubFaceData::withSign(double value) const
{
    if (mIgnore)
        return 0;
    // A value of 2.5 enters as 2.5 for add and as -2.5 for subtract; another operator gives 0,
    // like an ignored piece.
    return mSign == eOperator::add ? value : mSign == eOperator::subtract ? -value : 0;
}

void VyrRbkSubFaceData::getTotalPerMaterial(eFinishSymbolType, TotalsPerMaterial& totals) const
{
    if (mIgnore)
        return;
    // A piece without materials passes through the loop once with a null id and lands in the total
    // for none. One with two materials adds its whole amount to both, so these totals may sum to
    // more than the pieces do.
    for (const KxDbObjectId material : mMaterialIds.empty() ? KxArray<KxDbObjectId>(1) : mMaterialIds)
        if (auto* total = totalOfMaterial(material, totals))
            calculate(*total);
}

VyrRbkSubFaceData* VyrRbkSubFaceData::totalOfMaterial(KxDbObjectId material, TotalsPerMaterial& totals) const
{
    const VyrRmCString name = material ? VyrDbRbkUtils::objectToStyleName(material, false) : kVyrNoneText;
    if (const auto found = totals.find(name); found != totals.end())
        return found->second.get();

    auto total = VyrDbRbkStandardManager::instance().createSubFaceData(mSurfaceType, eLevelType::materialTotal);
    if (!total)
        return nullptr;
    if (material)
        total->mMaterialIds.push_back(material);
    // The entry is made only after the null test, so the map gets no empty total that a later
    // lookup would return.
    return (totals[name] = std::move(total)).get();
}

void VyrRbkSubFaceData::destroy()
{
    for (std::size_t i = 0; i < mQuantityIds.size(); ++i)
        VyrDbRbkIDtagManager::instance().removeQuantityId(hasIdPerMember(*this) ? mMemberIds[i] : mObjectId,
                                                          mQuantityIds[i]);
}
