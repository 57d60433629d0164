#pragma once

#include "model/results/surface.hpp"
#include "model/styles/surface_material_style_data.hpp"

#include <array>

/// The complete result of one room: what identifies and locates it, how it is measured, and its surfaces by kind.
class VyrRbkRoomQuantityData {
public:
    /// Where the room lies, and its zone, which may be in another drawing.
    struct VyrRbkRoomLocationData {
        VyrRmCString mLevel;
        VyrRmCString mDrawing;
        VyrRmCString mZoneNumber;
        VyrRmCString mZoneName;
        VyrRmCString mZoneLevel;   ///< filed by the calculation style
        VyrRmCString mZoneDrawing; ///< filed by the calculation style

        bool operator==(const VyrRbkRoomLocationData&) const = default;
    };

    /// Resets the room to an empty result with the texts and material settings of the space.
    static ErrorStatus create(VyrRbkRoomQuantityData& room, const VyrDbObjectId& spaceId);

    bool operator==(const VyrRbkRoomQuantityData& other) const;

    /// Drops the surfaces.
    void clear();
    ErrorStatus dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner);
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const;
    void scaleBy(double factor);

    /// The surfaces of a kind; null for a value that is no single kind.
    [[nodiscard]] const CsArray<VyrRbkSurfaceData>* getSurfaces(eSurfaceType type) const;
    [[nodiscard]] CsArray<VyrRbkSurfaceData>* getSurfaces(eSurfaceType type);
    /// Appends a surface for the object, with a total, unless `findExisting` finds one. Null for an unknown kind.
    VyrRbkSurfaceData* getSurfaceDataFor(const VyrDbObjectId& id, eSurfaceType type, eCalculationType calculationType,
                                         bool noDescription, bool findExisting);
    void collectAllSubFaces(SubFaceList& subFaces);

    /// Drops the surfaces whose objects are gone; false when the space is gone or not selected.
    bool validate();
    /// Measures the walls anew with the room's height reduction; their totals are left to `totalize`.
    void applyCalculation();
    void group();
    /// Makes sure that the totals exist; `full` also computes them.
    void totalize(bool full);
    /// The total of all surfaces of a kind; null for an unknown kind.
    [[nodiscard]] std::unique_ptr<VyrRbkSubFaceData> getTotal(eSurfaceType type) const;
    /// Adds the room's share to the totals.
    void getTotalPerMaterial(eFinishSymbolType type, TotalsPerMaterial& totals) const;

    /// Names and numbers everything that the user has not named.
    void formatDescription();
    /// Counts the names given so far, so that pieces added by hand continue their numbering.
    void resetClassToIndexMap();
    /// What numbers the surfaces of a kind.
    ClassToIndexMap& classToIndexMap(eSurfaceType type) { return mClassToIndexMaps.at(indexOf(type)); }

    VyrDbObjectId mSpaceId;
    VyrRmCString mRoomNumber;
    VyrRmCString mRoomName;
    VyrRmCString mDescription;
    VyrRbkRoomLocationData mLocation;
    bool mSelected = true;       ///< false for a result that is only kept from an earlier calculation
    double mHeightReduction = 0; ///< how far below their top the walls' finish ends
    eHeightReductionType mHeightMode = eHeightReductionType::ownTop;
    eMaterialType mMaterialType = eMaterialType::fromElements;
    VyrRbkSurfaceMaterialStyleData mSurfaceMaterialStyle;
    std::uint32_t mRoomQuantityId = 0;
    CsArray<VyrRbkSurfaceData> mSideSurfaces;
    CsArray<VyrRbkSurfaceData> mFloorSurfaces;
    CsArray<VyrRbkSurfaceData> mCeilingSurfaces;
    CsArray<VyrRbkSurfaceData> mCircumferenceSurfaces;
    CsArray<VyrRbkSurfaceData> mFurnishingSurfaces;

private:
    /// The position in `kSurfaceTypes`; its size for an unknown kind.
    static std::size_t indexOf(eSurfaceType type);

    std::array<ClassToIndexMap, kSurfaceTypes.size()> mClassToIndexMaps;
};
