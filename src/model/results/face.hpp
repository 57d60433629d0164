#pragma once

#include "model/results/sub_face_group.hpp"

/// One side of a bounding object as the room sees it, with all that changes its area. The first group holds the
/// main piece and, after it, the pieces hidden behind other objects; the further groups add to it or deduct from it.
class VyrRbkFaceData {
public:
    bool operator==(const VyrRbkFaceData& other) const;

    void clear();
    /// The surface kind is not filed: set it before reading.
    ErrorStatus dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner);
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const;
    void scaleBy(double factor);

    /// Appends the sub-faces of each group, then the total.
    void collectAllSubFaces(SubFaceList& subFaces);
    /// That of the first group, or else the total; null when there is none.
    [[nodiscard]] const VyrRbkSubFaceData* getMainSubFace() const;
    [[nodiscard]] VyrRbkSubFaceData* getMainSubFace();

    /// Drops the groups whose objects are gone; false when none is left.
    bool validate();
    /// Takes the user's edits from a face of the previous calculation that covers much the same area; false for any
    /// other. The groups that the user added are taken out of that face, so that no second one receives them.
    bool update(VyrRbkFaceData& previous);
    /// Merges the groups that are single, equal pieces; the first takes no part.
    void group();
    /// Makes sure that the totals exist; `full` also computes them and hands the main piece's materials down.
    void totalize(bool full);
    void getTotalPerMaterial(eFinishSymbolType type, TotalsPerMaterial& totals) const;
    void destroy();

    /// Names the pieces and totals that the user has not named.
    void formatDescription(ClassToIndexMap& surfaceNumbers);
    /// Counts the names given so far, so that pieces added by hand continue their numbering.
    void resetClassToIndexMap(ClassToIndexMap& surfaceNumbers);

    /// The group of an object that the user has picked, appended when it is new; null for a face without a total.
    VyrRbkSubFaceGroupData* getSubFaceGroupDataFor(const VyrDbObjectId& id, eCalculationType calculationType,
                                                   bool noDescription);

    eSurfaceType mSurfaceType{};
    eCalculationType mCalculationType = eCalculationType::computed;
    CsArray<VyrRbkSubFaceGroupData> mGroups;
    CloningPtr<VyrRbkSubFaceData> mTotal;
    ClassToIndexMap mClassToIndexMap; ///< numbers the groups
};
