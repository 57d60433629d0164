#pragma once

#include "model/results/face.hpp"

/// All that one object contributes to one surface kind of a room. Perimeters and furniture have a total only.
class VyrRbkSurfaceData {
public:
    bool operator==(const VyrRbkSurfaceData& other) const;

    void clear();
    ErrorStatus dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner);
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const;
    void scaleBy(double factor);

    /// Appends the sub-faces of each face, then the total.
    void collectAllSubFaces(SubFaceList& subFaces);
    /// That of the first face, or else the total; null when there is none.
    [[nodiscard]] const VyrRbkSubFaceData* getMainSubFace() const;
    [[nodiscard]] VyrRbkSubFaceData* getMainSubFace();

    /// Drops the faces whose objects are gone; false when the surface itself should go.
    bool validate();
    /// Takes the user's edits from the same object's surface of the previous calculation, which is used up by it.
    void update(VyrRbkSurfaceData& previous);
    /// Updates the computed walls, floors or ceilings of a room from the previous ones of the same objects. Where an
    /// object has several surfaces, as a space that is measured on its own shape does, each finds its own.
    static void updateAll(CsArray<VyrRbkSurfaceData>& surfaces, CsArray<VyrRbkSurfaceData>& previous);
    void group();
    /// Makes sure that the totals exist; `full` also computes them.
    void totalize(bool full);
    void getTotalPerMaterial(eFinishSymbolType type, TotalsPerMaterial& totals) const;
    void destroy();

    /// Names the pieces and totals that the user has not named. The `first` perimeter is the room's outer one.
    void formatDescription(ClassToIndexMap& roomNumbers, bool first);
    /// Counts the names given so far, so that pieces added by hand continue their numbering.
    void resetClassToIndexMap(ClassToIndexMap& roomNumbers);

    // Each of these copies a piece into the first face that it belongs to and returns that face, or null.

    /// To the first group of a face whose main piece it overlaps.
    VyrRbkFaceData* addHiddenSubFaceToSurface(const VyrRbkSubFaceData& hidden);
    /// To a face that the group's object hides a part of.
    VyrRbkFaceData* addPositiveSubFaceGroupToSurfaceWithHidden(const VyrRbkSubFaceGroupData& positive);
    /// To a face that the group's object is deducted from.
    VyrRbkFaceData* addPositiveSubFaceGroupToSurfaceWithNegative(const VyrRbkSubFaceGroupData& positive);
    /// To a face whose main piece it overlaps with each of its own faces.
    VyrRbkFaceData* addSubtractiveSubFaceGroupToSurface(const VyrRbkSubFaceGroupData& subtractive);

    VyrDbObjectId mObjectId; ///< the bounding object; the space for a perimeter, the first object for furniture
    eSurfaceType mSurfaceType{};
    eCalculationType mCalculationType = eCalculationType::computed;
    CsArray<VyrRbkFaceData> mFaces;
    CloningPtr<VyrRbkSubFaceData> mTotal;
    ClassToIndexMap mClassToIndexMap; ///< numbers the faces
};
