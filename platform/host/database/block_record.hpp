#pragma once

#include "host/database/symbol_table.hpp"
#include "system/vectors.hpp"

#include <set>

inline constexpr std::string_view kModelSpaceName = "*Model_Space";
inline constexpr std::string_view kPaperSpaceName = "*Paper_Space";

/// The name to add an anonymous block under.
inline constexpr std::string_view kAnonymousBlockName = "*U";

/// A block: entities in their order, or a reference to another drawing, whose model space it then shows.
class KxDbBlockTableRecord : public KxDbSymbolTableRecord {
    KX_DECLARE_CLASS(KxDbBlockTableRecord, KxDbSymbolTableRecord);

    /// Appends an entity and leaves it open for write. One without a layer gets the current layer.
    template <class T>
    Opened<T> append(std::unique_ptr<T> entity)
    {
        return Opened<T>(appendObject(std::move(entity)));
    }

    /// The block's own entities; an external reference has none.
    [[nodiscard]] KxDbObjectIdArray entityIds(Erased erased = Erased::excluded) const;

    /// The entities that a reference to the block shows: its own, or those of the referenced model space.
    [[nodiscard]] KxDbObjectIdArray shownEntityIds(Erased erased = Erased::excluded) const;

    /// The block references that insert this block directly, from any drawing, in the order of their creation.
    [[nodiscard]] KxDbObjectIdArray blockReferenceIds() const;

    [[nodiscard]] const Point3& origin() const { return mOrigin; }
    void setOrigin(const Point3& point);
    [[nodiscard]] const CString& description() const { return mDescription; }
    void setDescription(CString text);

    /// The model space and the paper spaces.
    [[nodiscard]] bool isLayout() const;
    [[nodiscard]] bool isAnonymous() const;

    /// Makes a block of a drawing an external reference, which owns the drawing it refers to.
    void attachXref(std::unique_ptr<KxDbDatabase> drawing, CString path);
    [[nodiscard]] bool isXref() const { return xrefDatabase() != nullptr; }
    [[nodiscard]] KxDbDatabase* xrefDatabase() const { return mXref.value.get(); }

    /// The path of the referenced drawing, as it was given.
    [[nodiscard]] const CString& pathName() const { return mPathName; }

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

protected:
    void adopt(KxDbObjectId child) override;

private:
    friend class KxDbBlockReference;

    OpenedObject appendObject(std::unique_ptr<KxDbObject> entity);

    Point3 mOrigin;
    CString mDescription;
    CString mPathName;
    Resident<KxDbObjectIdArray> mEntities;
    Resident<std::set<KxDbObjectId>> mReferences; ///< kept by the references themselves
    Resident<std::shared_ptr<KxDbDatabase>> mXref;
};
