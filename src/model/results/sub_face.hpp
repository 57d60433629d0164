#pragma once

#include "family/base/object_id.hpp"
#include "framework/array.hpp"
#include "framework/cells.hpp"
#include "framework/enums.hpp"
#include "geometry/face.hpp"
#include "model/results/extended_data_face.hpp"
#include "system/cloning_ptr.hpp"
#include "system/status.hpp"
#include "system/string.hpp"

#include <cstdint>
#include <map>
#include <memory>

class KxDbDwgFiler;
class KxDbObject;
class VyrRbkDataUIContextFace;
class VyrRbkSubFaceData;

/// Sub-faces that something else owns.
using SubFaceList = CsArray<VyrRbkSubFaceData*>;
using ConstSubFaceList = CsArray<const VyrRbkSubFaceData*>;
/// Totals by the name of their material, or of their kind of furniture.
using TotalsPerMaterial = std::map<VyrRmCString, std::unique_ptr<VyrRbkSubFaceData>>;

/// One measured piece of a finish surface, or the total of several: the leaf of a room's result, which runs
/// room, surface, face, group, sub-face. A subclass for each surface kind adds the measures.
///
/// A piece goes through a calculation in this order: it is measured, takes the user's edits from its predecessor
/// (`update`), is numbered, absorbs the pieces equal to it (`group`) and adds itself to its totals (`calculate`).
class VyrRbkSubFaceData {
public:
    /// What the user has edited, and what a recalculation therefore keeps.
    enum eSubSurfaceRange : std::uint64_t {
        eSubSurfaceName = 0x1,
        eSubSurfaceValue = 0x2, ///< the area
        eSubSurfaceMaterials = 0x4,
        eSubSurfaceSign = 0x8,
        eSubSurfaceIgnore = 0x10,
    };

    /// The built-in sub-face of a surface kind; null for a value that is no single kind.
    [[nodiscard]] static std::unique_ptr<VyrRbkSubFaceData> create(eSurfaceType surfaceType, eLevelType levelType);

    VyrRbkSubFaceData() = default;
    VyrRbkSubFaceData(const VyrRbkSubFaceData&) = default;
    VyrRbkSubFaceData(VyrRbkSubFaceData&&) noexcept = default;
    VyrRbkSubFaceData& operator=(const VyrRbkSubFaceData&) = default;
    VyrRbkSubFaceData& operator=(VyrRbkSubFaceData&&) noexcept = default;
    virtual ~VyrRbkSubFaceData() = default;

    /// Compares what is filed, and the surface kind. Extended records are equal only to themselves.
    bool operator==(const VyrRbkSubFaceData& other) const;

    [[nodiscard]] virtual std::unique_ptr<VyrRbkSubFaceData> clone() const;
    /// A copy to start a total from: it counts once and has no faces.
    [[nodiscard]] virtual std::unique_ptr<VyrRbkSubFaceData> cloneForTotal(eLevelType levelType) const;
    /// Empties the lists; the other values stay.
    virtual void clear();

    virtual ErrorStatus dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner);
    virtual ErrorStatus dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const;
    virtual void scaleBy(double factor);

    void setIsModified(std::uint64_t bits) { mModifications |= bits; }
    void resetModified(std::uint64_t bits) { mModifications &= ~bits; }
    [[nodiscard]] bool isModified(std::uint64_t bits) const { return (mModifications & bits) == bits; }

    /// Measures the piece from its faces. Only floors and ceilings heed `skipCircle`; furniture is not measured.
    virtual void calculateFromMembers(bool skipCircle = false);

    /// Forgets the objects and materials that are gone; false when none of the piece's objects is left.
    virtual bool validate();
    /// Whether `update` would take the stored piece for this one's predecessor.
    [[nodiscard]] bool succeeds(const VyrRbkSubFaceData& stored) const;
    /// Takes the user's edits and the quantity id from the same piece of the previous calculation. The id moves, so
    /// that no second piece can claim it. False, with nothing changed, for any other piece.
    virtual bool update(VyrRbkSubFaceData& stored);
    /// Absorbs an equal piece; false, with nothing changed, for one that differs.
    virtual bool group(const VyrRbkSubFaceData& other);
    /// Whether one piece could carry the user's edits of both.
    [[nodiscard]] bool editsAgreeWith(const VyrRbkSubFaceData& other) const;
    /// Takes on the edits of a piece that is absorbed.
    void adoptEditsOf(const VyrRbkSubFaceData& other);

    /// Becomes the total of the members.
    virtual void totalize(const ConstSubFaceList& members);
    /// Adds this piece to a total of its kind.
    virtual void calculate(VyrRbkSubFaceData& total) const;
    /// Adds this piece, in full, to the total of each of its materials.
    virtual void getTotalPerMaterial(eFinishSymbolType type, TotalsPerMaterial& totals) const;

    /// Removes the piece's quantity tags from the drawing, before it is discarded.
    virtual void destroy();

    /// Appends the cells of the context's row: of the room grid for surface and face totals, of the face grid for
    /// group totals and members. Row 0 is the header. The columns are those of `sub_face_columns.hpp`.
    virtual void displayDataRoom(CsArray<CsCellData>& cells, VyrRbkDataUIContextFace* context);
    virtual void displayDataFace(CsArray<CsCellData>& cells, VyrRbkDataUIContextFace* context);
    /// Takes an edited cell. A check box comes as it was displayed, and stands for one click on it.
    virtual void saveDataRoom(const CsCellData& cell, VyrRbkDataUIContextFace* context);
    virtual void saveDataFace(const CsCellData& cell, VyrRbkDataUIContextFace* context);
    virtual std::uint32_t getDataType(int column);
    virtual void getComboBoxItems(int column, CStringArray& items);
    virtual int callButtonDialog(int column);

    VyrDbObjectId mObjectId; ///< the object that the piece comes from
    eSurfaceType mSurfaceType{};
    eCalculationType mCalculationType = eCalculationType::computed;
    eSubAreaType mSubAreaType{};      ///< the part of the bounding element; none for the element itself
    std::uint64_t mModifications = 0; ///< `eSubSurfaceRange` bits
    std::uint32_t mCount = 1;         ///< how many equal pieces this stands for
    VyrRmCString mName;
    CsArray<VyrDbObjectId> mMemberIds; ///< the objects of all merged pieces; empty for a single piece
    KxArray<KxDbObjectId> mMaterialIds;
    KxArray<KxDbObjectId> mSecondMaterialIds; ///< the materials of the surface that the piece lies in
    CsArray<VyrGeoFace3d> mTouchingFaces;
    CsArray<std::uint32_t> mQuantityIds; ///< one for each merged piece; 0 for one that has none (yet)
    eOperator mSign{};
    bool mIgnore = false; ///< listed, but not counted
    CsArray<CloningPtr<VyrRbkExtendedDataFace>> mExtendedData;

    // Not filed.
    VyrDbObjectId mRoomId;
    eLevelType mLevelType{};
    VyrRmCString mSurfaceTypeText;
    VyrRmCString mStyleName;
    int mSourceCacheId = 0;

protected:
    explicit VyrRbkSubFaceData(eSurfaceType surfaceType) : mSurfaceType(surfaceType) {}

    /// The other sub-face as a `Kind`, if it is of this one's surface kind; else null.
    template <class Kind, class SubFace>
    [[nodiscard]] Kind* sameKind(SubFace& other) const
    {
        return other.mSurfaceType == mSurfaceType ? dynamic_cast<Kind*>(&other) : nullptr;
    }

    /// The value as it enters a total: positive, negative or not at all.
    [[nodiscard]] double withSign(double value) const;
    /// The total of a material, or of none for the null id. It is made on first use; null if the standard makes none.
    VyrRbkSubFaceData* totalOfMaterial(KxDbObjectId material, TotalsPerMaterial& totals) const;

private:
    [[nodiscard]] CsArray<VyrDbObjectId> objectIds() const;
    void takeEdits(const VyrRbkSubFaceData& stored);
    void takeQuantityIds(VyrRbkSubFaceData& stored);
};
