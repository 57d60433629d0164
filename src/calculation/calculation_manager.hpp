#pragma once

#include "calculation/caches/room_cache.hpp"
#include "framework/algorithm.hpp"
#include "framework/singleton.hpp"
#include "model/styles/calculation_style_data.hpp"

#include <map>
#include <memory>

class RbkAlgorithmComputeCeilingSurfaces;
class RbkAlgorithmComputeFloorSurfaces;
class RbkAlgorithmComputeFurnishingObjects;
class RbkAlgorithmComputeRoomCircumference;
class RbkAlgorithmComputeSideSurfaces;
class RbkAlgorithmCreateIdTags;

/// Drives a calculation. It holds the working copy of a calculation style, the rooms being calculated, the pipeline of
/// algorithms that measure them, and the geometry that those share.
///
/// The user interface calls it in this order, within the standard manager's calculation command:
///
///     setWorkingCalculationStyle
///     initCalculationSession, startCalculation
///     initEditSession, the manual operations of the algorithms, finishEditSession     (optional)
///     saveWorkingCalculationStyle, finishCalculationSession
///
/// An edit session may also run on the stored results, without a calculation.
class VyrDbRbkCalculationManager : public CsReplaceable<VyrDbRbkCalculationManager> {
public:
    /// Reads the detection limits from the configuration file.
    VyrDbRbkCalculationManager();
    VyrDbRbkCalculationManager(const VyrDbRbkCalculationManager&) = delete;
    VyrDbRbkCalculationManager& operator=(const VyrDbRbkCalculationManager&) = delete;
    virtual ~VyrDbRbkCalculationManager();

    virtual ErrorStatus initCalculationCommand();
    virtual ErrorStatus finishCalculationCommand();

    /// An unknown name stands for the standard style.
    virtual void setWorkingCalculationStyle(const VyrRmCString& name);
    virtual void setWorkingCalculationStyle(KxDbObjectId styleId);
    /// Stored rooms that were not calculated stay in the style. Under the name of another style, that one is written.
    virtual ErrorStatus saveWorkingCalculationStyle();

    /// Lists the spaces and zones that are new in the drawing; `full` also builds the rows of their pick lists.
    virtual ErrorStatus updateSelectionData(bool full);
    /// Lists the furniture styles that have come into use.
    virtual ErrorStatus updateFurnitureStyleSelectionData();

    virtual ErrorStatus initCalculationSession();
    /// Measures the selected rooms, which replace those of the working data. `missing` outside a session.
    virtual ErrorStatus startCalculation();
    virtual ErrorStatus finishCalculationSession();

    virtual ErrorStatus initEditSession();
    virtual ErrorStatus finishEditSession();

    [[nodiscard]] KxDbObjectId getWorkingCalculationStyle() const { return mWorkingStyleId; }
    VyrRbkCalculationStyleData& getWorkingCalculationStyleData() { return mWorkingData; }
    VyrRbkCalculationStyleData& getCalculatedData() { return mCalculatedData; }
    /// A blank result for a space that has none: one record for all such spaces, which the user interface may hold on
    /// to. The manual edits refuse to add to it, as nothing would keep what they added.
    VyrRbkRoomQuantityData& getWorkingRoomQuantityDataFor(const VyrDbObjectId& spaceId);
    /// Null for a space that has no result in the working data.
    VyrRbkRoomQuantityData* findWorkingRoomQuantityDataFor(const VyrDbObjectId& spaceId);

    // Null for those that are not part of the session.
    [[nodiscard]] RbkAlgorithmComputeSideSurfaces* sideAlgorithm() const;
    [[nodiscard]] RbkAlgorithmComputeFloorSurfaces* floorAlgorithm() const;
    [[nodiscard]] RbkAlgorithmComputeCeilingSurfaces* ceilingAlgorithm() const;
    [[nodiscard]] RbkAlgorithmComputeRoomCircumference* circumferenceAlgorithm() const;
    [[nodiscard]] RbkAlgorithmComputeFurnishingObjects* furnishingAlgorithm() const;

    // Each is made when it is first asked for. Those of rooms last for the session; those of elements, which are in
    // world coordinates, for the command.
    CsDbCacheDataRoom& getRoomCache(const VyrDbObjectId& spaceId);
    CsDbCacheDataEntity& getEntityCache(const VyrDbObjectId& id) { return cacheIn(mEntityCacheMap, id); }
    CsDbCacheDataEntity& getEntityWallCache(const VyrDbObjectId& id) { return cacheIn(mEntityWallCacheMap, id); }
    CsDbCacheDataEntity& getEntityFloorCache(const VyrDbObjectId& id) { return cacheIn(mEntityFloorCacheMap, id); }
    CsDbCacheDataEntity& getEntityCeilingCache(const VyrDbObjectId& id) { return cacheIn(mEntityCeilingCacheMap, id); }
    EntityCacheMap& getEntityCacheMap() { return mEntityCacheMap; }
    /// Within a session, all who ask for an element get the same shape.
    std::shared_ptr<ElementShape> getElementShape(const VyrDbObjectId& id);

    // In the unit of the working drawing.
    [[nodiscard]] double getFloorCeilingDetectionHeightLimit() const;
    [[nodiscard]] double getDoorThresholdDetectionHeightLimit() const;
    [[nodiscard]] double getCeilingDetectionTopHeightLimit() const;
    /// The percentage that a new calculation style starts with.
    [[nodiscard]] std::uint16_t getTopCeilingFactor() const { return mTopCeilingFactor; }

    // Of the working drawing and the drawings it refers to.
    [[nodiscard]] CsArray<VyrDbObjectId> getSpaces() const;
    [[nodiscard]] CsArray<VyrDbObjectId> getZones() const;

    struct Styles {
        CsArray<VyrDbObjectId> all;
        CsArray<VyrDbObjectId> used; ///< by an object of the reference class
    };
    [[nodiscard]] Styles getStyles(KxRxClass* definitionClass, KxRxClass* referenceClass) const;

    /// Set by the user interface before a session starts; not owned.
    CsProgressSink* mpProgress = nullptr;

protected:
    virtual void startCaching();
    virtual void stopCaching();
    /// A limit that the configuration file lacks keeps its value.
    virtual ErrorStatus getDefaults();

    KxDbObjectId mWorkingStyleId;
    VyrRbkCalculationStyleData mWorkingData;
    VyrRbkCalculationStyleData mCalculatedData; ///< only its rooms are used

    std::unique_ptr<CsAlgorithm> mpDetectAlgorithm;
    CsArray<std::unique_ptr<CsAlgorithm>> mAlgorithms;
    std::unique_ptr<CsAlgorithm> mpUpdateAlgorithm;
    std::unique_ptr<RbkAlgorithmCreateIdTags> mpIdTagAlgorithm;

    std::map<VyrDbObjectId, CsDbCacheDataRoom> mRoomCacheMap;
    EntityCacheMap mEntityCacheMap; ///< of furniture
    EntityCacheMap mEntityWallCacheMap;
    EntityCacheMap mEntityFloorCacheMap;
    EntityCacheMap mEntityCeilingCacheMap;

    // In metres.
    double mFloorCeilingDetectionHeightLimit = 0.5; ///< how far above a room's base a slab's top is still its floor
    double mDoorThresholdDetectionHeightLimit = 0.2;
    double mCeilingDetectionTopHeightLimit = 1000.0;
    std::uint16_t mTopCeilingFactor = 50;

private:
    static CsDbCacheDataEntity& cacheIn(EntityCacheMap& caches, const VyrDbObjectId& id);

    void forgetEarlierRun();
    void createSelectedRooms();
    void forgetRoomGeometry();

    std::map<VyrDbObjectId, std::shared_ptr<ElementShape>> mElementShapes;
    VyrRbkRoomQuantityData mBlankRoom;
};
