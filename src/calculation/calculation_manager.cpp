/*
 * Carries a calculation from command to stored result. The command switches the shared caches on
 * and off, and within it a session builds one algorithm for each surface type that the working
 * style asks for. A run then sets up the selected rooms in mCalculatedData, passes them through
 * detection, measuring, update and tagging in that order, and copies the finished rooms into
 * mWorkingData, which is what gets edited and saved. The style has to be set before the session
 * starts, since it decides which algorithms exist. Room caches and element shapes are shared by
 * the algorithms and dropped between runs, while the entity caches last until caching stops.
 */
#include "calculation/calculation_manager.hpp"

#include "calculation/caches/element_shape.hpp"
#include "calculation/detection/detect_room_elements.hpp"
#include "calculation/manual/update_calculation.hpp"
#include "calculation/material_manager.hpp"
#include "calculation/surfaces/ceiling_surfaces.hpp"
#include "calculation/surfaces/floor_surfaces.hpp"
#include "calculation/surfaces/furnishing_objects.hpp"
#include "calculation/surfaces/room_perimeter.hpp"
#include "calculation/surfaces/side_surfaces.hpp"
#include "calculation/working_style.hpp"
#include "framework/cache_manager.hpp"
#include "geometry/geometry_manager.hpp"
#include "host/runtime/application.hpp"
#include "model/styles/calculation_style.hpp"
#include "model/styles/dictionaries.hpp"
#include "model/styles/variables.hpp"
#include "tags/tag_manager.hpp"
#include "tags/tag_pass.hpp"

#include <unordered_map>
#include <unordered_set>

namespace {

using Algorithms = CsArray<std::unique_ptr<CsAlgorithm>>;

// A type without a case of its own falls to the furnishing algorithm, so a new surface type needs
// a case here before its bit may be set in a style.
std::unique_ptr<CsAlgorithm> algorithmFor(eSurfaceType type)
{
    switch (type) {
    case eSurfaceType::side: return std::make_unique<RbkAlgorithmComputeSideSurfaces>();
    case eSurfaceType::floor: return std::make_unique<RbkAlgorithmComputeFloorSurfaces>();
    case eSurfaceType::ceiling: return std::make_unique<RbkAlgorithmComputeCeilingSurfaces>();
    case eSurfaceType::circumference: return std::make_unique<RbkAlgorithmComputeRoomCircumference>();
    default: return std::make_unique<RbkAlgorithmComputeFurnishingObjects>();
    }
}

// The result still belongs to the list. It must not be kept beyond the session, as both starting
// and finishing one clear the list.
template <class Algorithm>
Algorithm* firstOfClass(const Algorithms& algorithms)
{
    for (const auto& algorithm : algorithms)
        if (auto* found = dynamic_cast<Algorithm*>(algorithm.get()))
            return found;
    return nullptr;
}

void switchServices(bool active)
{
    CsDbCacheManager::instance().setActive(active, true);
    VyrDbRbkGeometryManager::instance().setActive(active);
    CsDbGeoFace3dManager::instance().setActive(active, true);
}

VyrDbRbkIDtagManager& tags()
{
    return VyrDbRbkIDtagManager::instance();
}

} // namespace

VyrDbRbkCalculationManager::VyrDbRbkCalculationManager()
{
    // Virtual dispatch does not reach a derived class from a constructor, and the qualified name
    // makes that plain.
    VyrDbRbkCalculationManager::getDefaults();
}

// Defaulted here because the header only declares the tag algorithm, and its unique_ptr needs the
// complete type to delete it.
VyrDbRbkCalculationManager::~VyrDbRbkCalculationManager() = default;

ErrorStatus VyrDbRbkCalculationManager::initCalculationCommand()
{
    startCaching();
    return ErrorStatus::ok;
}

ErrorStatus VyrDbRbkCalculationManager::finishCalculationCommand()
{
    stopCaching();
    // The id has to go together with the data: if it stayed, choosing the same style in the next
    // command would return early and leave the working data blank.
    mWorkingStyleId = {};
    mWorkingData = {};
    mCalculatedData = {};
    return ErrorStatus::ok;
}

void VyrDbRbkCalculationManager::startCaching()
{
    switchServices(true);
    const auto variables = VyrDbVarsRoombook::get(OpenMode::read, false);
    // A drawing without the variables object gets both flags switched on.
    CsDbGeoFace3dManager::instance().setBodyFlags(!variables || variables->getSettingsData().mInterferenceSubAreas,
                                                  !variables || variables->getSettingsData().mBodyModifierSubAreas);
}

void VyrDbRbkCalculationManager::stopCaching()
{
    switchServices(false);
    forgetRoomGeometry();
    for (auto* caches : {&mEntityCacheMap, &mEntityWallCacheMap, &mEntityFloorCacheMap, &mEntityCeilingCacheMap})
        caches->clear();
}

void VyrDbRbkCalculationManager::forgetRoomGeometry()
{
    mRoomCacheMap.clear();
    mElementShapes.clear();
}

void VyrDbRbkCalculationManager::setWorkingCalculationStyle(const VyrRmCString& name)
{
    setWorkingCalculationStyle(styleNamedOrStandard(VyrDictRbkCalculationStyle(workingDatabase()), name));
}

void VyrDbRbkCalculationManager::setWorkingCalculationStyle(KxDbObjectId styleId)
{
    // The new id is stored and compared with the old one in one step. Choosing the current style
    // again therefore keeps the unsaved changes in the working data.
    if (std::exchange(mWorkingStyleId, styleId) == styleId)
        return;
    if (const auto style = openForRead<VyrDbRbkCalculationStyle>(styleId)) {
        mWorkingData = style->getStyleData();
        mWorkingData.validateStyle();
        updateSelectionData(false);
        updateFurnitureStyleSelectionData();
    }
}

ErrorStatus VyrDbRbkCalculationManager::saveWorkingCalculationStyle()
{
    const auto style =
        openUnderName<VyrDbRbkCalculationStyle, VyrDictRbkCalculationStyle>(mWorkingStyleId, mWorkingData.mName);
    if (!style)
        return style.status();

    const ErrorStatus status = style->setDescription(mWorkingData.mDescription);
    // Takes over the stored rooms that this calculation left out. It has to come before
    // setStyleData, which would otherwise overwrite them.
    mWorkingData.complete(style->getStyleData());
    mWorkingData.updateWrittenPersistentData();
    style->setStyleData(mWorkingData);
    mWorkingData.validateSelected();
    return status;
}

ErrorStatus VyrDbRbkCalculationManager::initCalculationSession()
{
    updateSelectionData(true);
    updateFurnitureStyleSelectionData();

    mpDetectAlgorithm = std::make_unique<RbkAlgorithmDetectRoomElements>();
    // Starting a session again without finishing the last one must not leave its algorithms in the
    // list, or surfaces would be measured twice.
    mAlgorithms.clear();
    // The order of kSurfaceTypes, not that of the style, is the order in which the algorithms run.
    for (const eSurfaceType type : kSurfaceTypes)
        if (hasBit(mWorkingData.mSurfaceTypes, type))
            mAlgorithms.emplace_back(algorithmFor(type))->mpProgress = mpProgress;
    mpUpdateAlgorithm = std::make_unique<RbkAlgorithmUpdateCalculation>();
    mpIdTagAlgorithm = std::make_unique<RbkAlgorithmCreateIdTags>(RbkAlgorithmCreateIdTags::Mode::quantityIds);
    // The sink is copied into each algorithm, so one that is set later reaches them only with the
    // next session.
    mpDetectAlgorithm->mpProgress = mpUpdateAlgorithm->mpProgress = mpIdTagAlgorithm->mpProgress = mpProgress;

    return tags().initCalculationSession();
}

ErrorStatus VyrDbRbkCalculationManager::startCalculation()
{
    // The tag algorithm exists exactly from the start of a session to its end, and so tells
    // whether one is open.
    if (!mpIdTagAlgorithm)
        return ErrorStatus::missing;

    mWorkingData.validate();
    mWorkingData.applyCalculation();
    mWorkingData.totalize(true);

    // This clears the rooms of the last run, so it has to come before the new ones are created.
    forgetEarlierRun();
    createSelectedRooms();
    CsAlgorithm::run(mpDetectAlgorithm.get());
    for (const auto& algorithm : mAlgorithms)
        CsAlgorithm::run(algorithm.get());
    mCalculatedData.totalize(false);

    CsAlgorithm::run(mpUpdateAlgorithm.get());
    // The caller gets the status of the tag pass alone.
    const ErrorStatus status = CsAlgorithm::run(mpIdTagAlgorithm.get());

    mCalculatedData.group();
    mCalculatedData.totalize(true);
    mCalculatedData.formatDescription();
    // Copied last, so that the working data receives the rooms grouped, totalled and described.
    // Room pointers taken from the working data earlier must be looked up again.
    mWorkingData.mRoomQuantityData = mCalculatedData.mRoomQuantityData;
    return status;
}

/// A session may calculate more than once. The tags that its last run claimed are then to be had again.
void VyrDbRbkCalculationManager::forgetEarlierRun()
{
    // Finishing a session empties the rooms, so any that are left come from an earlier run of this
    // session. On the first run the tag session just opened stays as it is.
    if (!mCalculatedData.mRoomQuantityData.empty()) {
        tags().finishCalculationSession();
        tags().initCalculationSession();
    }
    mCalculatedData.mRoomQuantityData.clear();
    forgetRoomGeometry();
}

void VyrDbRbkCalculationManager::createSelectedRooms()
{
    const VyrRbkSelectionData& selection = mWorkingData.mSelection;
    const std::unordered_set<VyrDbObjectId> selected(selection.mSelectedIds.begin(), selection.mSelectedIds.end());
    std::unordered_map<VyrDbObjectId, VyrRmCString> materialStyles;
    // The first row of a space wins: with rows (S, A) and (S, B), S gets material style A.
    for (const auto& row : selection.mSpaceRows)
        materialStyles.try_emplace(row.mId, row.mMaterial);

    // Rooms come in the order of mSpaceIds, whatever the order of selection. A selected id that is
    // not listed there gives no room.
    for (const VyrDbObjectId& spaceId : selection.mSpaceIds) {
        if (!selected.contains(spaceId))
            continue;
        VyrRbkRoomQuantityData room;
        if (failed(VyrRbkRoomQuantityData::create(room, spaceId))) {
            // An id that is no longer valid is passed over without a record, as there is no object
            // to report it against.
            if (spaceId.isObjectIdValid())
                CsAlgorithm::recordFailure(spaceId, "no result could be set up for its space");
            continue;
        }
        // The material manager holds one working style at a time, so each room sets it and copies
        // its data at once. The space's own database is passed because the space may lie in a
        // drawing that the working one refers to. A space without a row keeps what create gave it.
        if (const auto style = materialStyles.find(spaceId); style != materialStyles.end()) {
            auto& materials = VyrDbRbkMaterialManager::instance();
            materials.setWorkingSurfaceMaterialStyle(style->second, spaceId.database());
            room.mSurfaceMaterialStyle = materials.getWorkingSurfaceMaterialStyleData();
        }
        mCalculatedData.mRoomQuantityData.push_back(std::move(room));
    }
}

ErrorStatus VyrDbRbkCalculationManager::finishCalculationSession()
{
    tags().finishCalculationSession();
    auto status = ErrorStatus::ok;
    if (mpIdTagAlgorithm) {
        // The session's algorithm runs once more in another mode, so it may be released only after
        // this pass. Without a session there is no pass, and the status is ok.
        mpIdTagAlgorithm->mMode = RbkAlgorithmCreateIdTags::Mode::finishIds;
        status = CsAlgorithm::run(mpIdTagAlgorithm.get());
    }

    mpDetectAlgorithm.reset();
    mAlgorithms.clear();
    mpUpdateAlgorithm.reset();
    mpIdTagAlgorithm.reset();
    forgetRoomGeometry();
    // Only the calculated rooms go. The working data keeps its copy, on which an edit session can
    // still work.
    mCalculatedData = {};
    return status;
}

ErrorStatus VyrDbRbkCalculationManager::initEditSession()
{
    mWorkingData.resetClassToIndexMap();
    return tags().initEditSession();
}

ErrorStatus VyrDbRbkCalculationManager::finishEditSession()
{
    tags().finishEditSession();
    // A pass of its own, because an edit session may run without a calculation session, when
    // mpIdTagAlgorithm is null.
    RbkAlgorithmCreateIdTags tagPass(RbkAlgorithmCreateIdTags::Mode::finishIdsUpdate);
    return CsAlgorithm::run(&tagPass);
}

VyrRbkRoomQuantityData& VyrDbRbkCalculationManager::getWorkingRoomQuantityDataFor(const VyrDbObjectId& spaceId)
{
    VyrRbkRoomQuantityData* room = findWorkingRoomQuantityDataFor(spaceId);
    return room ? *room : mBlankRoom;
}

VyrRbkRoomQuantityData* VyrDbRbkCalculationManager::findWorkingRoomQuantityDataFor(const VyrDbObjectId& spaceId)
{
    return mWorkingData.mRoomQuantityData.findIf([&](const auto& each) { return each.mSpaceId == spaceId; });
}

RbkAlgorithmComputeSideSurfaces* VyrDbRbkCalculationManager::sideAlgorithm() const
{
    return firstOfClass<RbkAlgorithmComputeSideSurfaces>(mAlgorithms);
}

RbkAlgorithmComputeFloorSurfaces* VyrDbRbkCalculationManager::floorAlgorithm() const
{
    return firstOfClass<RbkAlgorithmComputeFloorSurfaces>(mAlgorithms);
}

RbkAlgorithmComputeCeilingSurfaces* VyrDbRbkCalculationManager::ceilingAlgorithm() const
{
    return firstOfClass<RbkAlgorithmComputeCeilingSurfaces>(mAlgorithms);
}

RbkAlgorithmComputeRoomCircumference* VyrDbRbkCalculationManager::circumferenceAlgorithm() const
{
    return firstOfClass<RbkAlgorithmComputeRoomCircumference>(mAlgorithms);
}

RbkAlgorithmComputeFurnishingObjects* VyrDbRbkCalculationManager::furnishingAlgorithm() const
{
    return firstOfClass<RbkAlgorithmComputeFurnishingObjects>(mAlgorithms);
}

CsDbCacheDataRoom& VyrDbRbkCalculationManager::getRoomCache(const VyrDbObjectId& spaceId)
{
    // The id serves as the key and as the constructor's argument, and a cache is built only if the
    // key is new. References stay valid while other rooms are added, until forgetRoomGeometry
    // clears the map.
    return mRoomCacheMap.try_emplace(spaceId, spaceId).first->second;
}

CsDbCacheDataEntity& VyrDbRbkCalculationManager::cacheIn(EntityCacheMap& caches, const VyrDbObjectId& id)
{
    return caches.try_emplace(id, id).first->second;
}

std::shared_ptr<ElementShape> VyrDbRbkCalculationManager::getElementShape(const VyrDbObjectId& id)
{
    // Outside a session nobody says when the drawing changes.
    if (!mpDetectAlgorithm)
        return std::make_shared<ElementShape>(id);
    // The first request enters a null pointer, which is then filled. If making the shape throws,
    // the null stays and the next request tries again.
    auto& shape = mElementShapes[id];
    if (!shape)
        shape = std::make_shared<ElementShape>(id);
    return shape;
}
