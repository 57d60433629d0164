#pragma once

#include "model/results/class_to_index_map.hpp"
#include "model/results/sub_face.hpp"

/// The pieces that one object contributes to a face, and their total. A deduction is a total without members.
class VyrRbkSubFaceGroupData {
public:
    /// Members are equal only to themselves, so a copy of a group that has any differs from it.
    bool operator==(const VyrRbkSubFaceGroupData& other) const;

    void clear();
    /// The surface kind is not filed: set it before reading.
    ErrorStatus dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner);
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const;
    void scaleBy(double factor);

    /// Appends the members, then the total.
    void collectAllSubFaces(SubFaceList& subFaces);
    /// The first member, or else the total; null when there is neither.
    [[nodiscard]] const VyrRbkSubFaceData* getMainSubFace() const;
    [[nodiscard]] VyrRbkSubFaceData* getMainSubFace();

    /// Drops the pieces whose objects are gone; false when nothing worth keeping is left.
    bool validate();
    /// Takes the user's edits and the quantity ids from a group of the previous calculation, if it is the same one.
    void update(VyrRbkSubFaceGroupData& stored);
    /// Merges equal members; the first takes no part.
    void group();
    /// Absorbs another computed group when each is a single piece and the two are equal.
    bool absorb(const VyrRbkSubFaceGroupData& other);
    /// Makes sure that members have a total; `full` also computes it.
    void totalize(bool full);
    void getTotalPerMaterial(eFinishSymbolType type, TotalsPerMaterial& totals) const;
    void destroy();

    /// Names the members and the total that the user has not named. The face names its `first` group's main piece.
    void formatDescription(ClassToIndexMap& faceNumbers, bool first, const VyrDbObjectId& faceObjectId);
    /// Counts the names given so far, so that pieces added by hand continue their numbering.
    void resetClassToIndexMap(ClassToIndexMap& faceNumbers, bool first, const VyrDbObjectId& faceObjectId);

    eSurfaceType mSurfaceType{};
    eCalculationType mCalculationType = eCalculationType::computed;
    CsArray<CloningPtr<VyrRbkSubFaceData>> mMembers; ///< never null
    CloningPtr<VyrRbkSubFaceData> mTotal;
    ClassToIndexMap mClassToIndexMap; ///< numbers the members
};
