#pragma once

#include "host/database/opened.hpp"

#include <map>
#include <memory>
#include <string_view>
#include <typeindex>

/// A drawing: a tree of objects below its symbol tables and its named-objects dictionary.
/// A new one has a model space, one layout, the layer "0" and the linetype "Continuous".
class KxDbDatabase {
public:
    KxDbDatabase();
    KxDbDatabase(const KxDbDatabase&) = delete;
    KxDbDatabase& operator=(const KxDbDatabase&) = delete;
    ~KxDbDatabase();

    /// A `KxDbDictionary`.
    [[nodiscard]] KxDbObjectId namedObjectsDictionaryId() const { return mNamedObjects; }

    // Each a `KxDbSymbolTable`.
    [[nodiscard]] KxDbObjectId blockTableId() const { return mBlockTable; }
    [[nodiscard]] KxDbObjectId layerTableId() const { return mLayerTable; }
    [[nodiscard]] KxDbObjectId linetypeTableId() const { return mLinetypeTable; }
    [[nodiscard]] KxDbObjectId textStyleTableId() const { return mTextStyleTable; }

    [[nodiscard]] KxDbObjectId modelSpaceId() const { return mModelSpace; }
    [[nodiscard]] KxDbObjectId layerZeroId() const { return mLayerZero; }

    /// The layer of entities that are added without one.
    [[nodiscard]] KxDbObjectId currentLayerId() const { return mCurrentLayer.isLive() ? mCurrentLayer : mLayerZero; }
    void setCurrentLayerId(KxDbObjectId layerId) { mCurrentLayer = layerId; }

    /// Null stands for the default font.
    [[nodiscard]] KxDbObjectId currentTextStyleId() const { return mCurrentTextStyle; }
    void setCurrentTextStyleId(KxDbObjectId styleId) { mCurrentTextStyle = styleId; }

    [[nodiscard]] const CString& fileName() const { return mFileName; }
    void setFileName(CString name) { mFileName = std::move(name); }

    /// The drawing of which this one is an automatic or temporary copy; else its own file name.
    [[nodiscard]] const CString& originalFileName() const { return mOriginal.empty() ? mFileName : mOriginal; }
    void setOriginalFileName(CString name) { mOriginal = std::move(name); }

    /// For a referenced drawing, its block in the drawing that refers to it; else null.
    [[nodiscard]] KxDbObjectId xrefBlockId() const { return mXrefBlock; }

    /// A read-only drawing refuses the document lock.
    void setReadOnly(bool readOnly) { mReadOnly = readOnly; }
    [[nodiscard]] bool isDocumentLocked() const { return mDocumentLocks > 0; }

    /// Adds an object that its owner holds by id, such as an anchor, and leaves it open for write.
    /// Dictionaries, tables and blocks have their own ways of adding.
    template <class T>
    Opened<T> addObject(std::unique_ptr<T> object, KxDbObjectId ownerId)
    {
        return Opened<T>(insert(std::move(object), ownerId, {}));
    }

    /// Appends an entity to the model space, and leaves it open for write.
    template <class T>
    Opened<T> addToModelSpace(std::unique_ptr<T> entity)
    {
        return addObject(std::move(entity), mModelSpace);
    }

    /// What all adding comes down to. The key is for an owner that holds its objects by name, and must be free.
    OpenedObject insert(std::unique_ptr<KxDbObject> object, KxDbObjectId ownerId, CString key);

    /// An id that stands for an object which is no longer there.
    [[nodiscard]] KxDbObjectId makeErasedId();

    /// Every object, in the order of creation.
    [[nodiscard]] KxDbObjectIdArray objectIds(Erased erased = Erased::excluded) const;
    [[nodiscard]] KxDbObjectIdArray openObjectIds() const;

    /// Narrows a list to the objects that no other holds a hard pointer to. Nothing is erased.
    void purge(KxDbObjectIdArray& ids) const;

    ErrorStatus audit(KxDbAuditInfo& info);

    /// The drawing's one `T`, made from the drawing on first use: an index or cache that is neither filed nor undone.
    template <class T>
    T& attachment()
    {
        auto& attached = mAttachments[typeid(T)];
        if (!attached)
            attached = std::make_shared<T>(*this);
        return *static_cast<T*>(attached.get());
    }

private:
    friend class KxAxDocLock;
    friend class KxDbBlockTableRecord;

    std::shared_ptr<KxDbSlot> makeSlot();
    void discard(KxDbObjectId id);

    std::vector<std::shared_ptr<KxDbSlot>> mSlots; ///< by handle
    std::map<std::type_index, std::shared_ptr<void>> mAttachments;
    KxDbObjectId mNamedObjects, mBlockTable, mLayerTable, mLinetypeTable, mTextStyleTable;
    KxDbObjectId mModelSpace, mLayerZero, mCurrentLayer, mCurrentTextStyle, mXrefBlock;
    CString mFileName, mOriginal;
    int mDocumentLocks = 0;
    bool mReadOnly = false;
};
