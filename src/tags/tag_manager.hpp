#pragma once

#include "family/annotation/property.hpp"
#include "family/annotation/speciality.hpp"
#include "family/base/object_id.hpp"
#include "framework/array.hpp"
#include "framework/enums.hpp"
#include "framework/singleton.hpp"
#include "host/database/opened.hpp"
#include "host/geometry/primitives.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_set>

class KxDbDictionary;
class VyrRbkFaceData;
class VyrRbkRoomQuantityData;
class VyrRbkSubFaceData;
class VyrRbkSubFaceGroupData;
class VyrRbkSurfaceData;
struct TagSpot;

/// Names a room, a measured piece or a piece of furniture within its drawing; 0 is none.
using QuantityId = std::uint32_t;

inline constexpr const char* kQuantityMarkerKey = "VYR_ROOMBOOK_QUANTITYID_DATA";
inline constexpr const char* kFinishMarkerKey = "VYR_ROOMBOOK_FINISHID_DATA";
inline constexpr const char* kQuantityLayerKey = "RBQUANTITYID";
inline constexpr const char* kFinishLayerKey = "RBFINISHID";

/// The finish types that have a classification and a property set definition of their own.
inline constexpr std::array kTaggedFinishTypes{eFinishSymbolType::side,       eFinishSymbolType::floor,
                                               eFinishSymbolType::ceiling,    eFinishSymbolType::circumference,
                                               eFinishSymbolType::furnishing, eFinishSymbolType::totals};

/// What the marker of a finish tag says. Both numbers are 0 on the objects that tags are made from.
struct FinishMarker {
    static constexpr std::int32_t kTotal = -2;

    QuantityId quantityId = 0;
    std::int32_t materialIndex = 0; ///< counted from 1, or `kTotal`

    [[nodiscard]] bool isTotal() const { return materialIndex == kTotal; }
    [[nodiscard]] bool isOfPiece() const { return !isTotal(); }
    bool operator==(const FinishMarker&) const = default;
};

/// Numbers what a calculation has measured, and shows the numbers in the working drawing.
///
/// A *quantity tag* shows one quantity id; it is anchored to the object that the piece comes from, and a leader joins
/// it to the piece. *Finish tags*, one for each material of the piece, stack beside it and carry the piece's figures
/// as a property set. *Total tags* form a table beside the building, a column for each room. All are recognised by
/// their markers, never by layer or name.
///
/// Quantity tags outlast a recalculation: each piece claims the tag of the id that it has kept, or else the nearest
/// free one of its object, and those left unclaimed go when the session ends. Finish and total tags are made anew.
///
/// A point that is handed in with an object lies in the object's own coordinates when that is a family entity, and in
/// world coordinates otherwise. Normals are always in world coordinates.
class VyrDbRbkIDtagManager : public CsReplaceable<VyrDbRbkIDtagManager> {
public:
    /// One property of a tag, on its way into a definition or a set.
    struct PropData {
        CString mName;
        std::int32_t mPosition = 0; ///< in its list, and thus its id in definition and set
        VyrPropertyValue mValue;
        VyrPropertyValue mDefault;
        VyrPropertyType mDataType{};
    };
    using PropDataList = CsArray<PropData>;

    /// The place in the results that a tag's properties are taken from. Any part may be null.
    struct Context {
        const VyrRbkRoomQuantityData* mpRoom = nullptr;
        const VyrRbkSurfaceData* mpSurface = nullptr;
        const VyrRbkFaceData* mpFace = nullptr;
        const VyrRbkSubFaceGroupData* mpSubFaceGroup = nullptr;
        const VyrRbkSubFaceData* mpSubFace = nullptr;
    };

    static constexpr std::size_t kPropertyCount = 34;

    VyrDbRbkIDtagManager();
    VyrDbRbkIDtagManager(const VyrDbRbkIDtagManager&) = default;
    VyrDbRbkIDtagManager& operator=(const VyrDbRbkIDtagManager&) = default;
    virtual ~VyrDbRbkIDtagManager() = default;

    // The brackets of a calculation. They always succeed: what cannot be opened is passed over.

    /// Takes stock of the drawing's quantity tags and leaders, and reads its area unit.
    ErrorStatus initCalculationCommand();
    /// Erases the leaders that have no tag, and shows or hides the tags as the drawing's switches say.
    ErrorStatus finishCalculationCommand();
    ErrorStatus initCalculationSession();
    /// Erases the unclaimed quantity tags and all finish tags, and stores the last id.
    ErrorStatus finishCalculationSession();
    ErrorStatus initEditSession();
    /// Erases the finish tags of the ids to update.
    ErrorStatus finishEditSession();

    // Numbering. Ids are given whether or not the working style wants quantity tags.

    /// Confirms the id that the piece has, or gives it one.
    void getQuantityID(VyrRbkSubFaceData* subFace);
    /// The same for one piece of furniture, which stands at the point. Throws for a negative index.
    void getQuantityID(VyrRbkSubFaceData* subFace, const KxGePoint3d& point, std::int64_t memberIndex);
    /// An id for a room that has none.
    QuantityId getQuantityID(const VyrDbObjectId& object);
    /// Appends an id that was never given before, and stores it in the drawing at once.
    void getQuantityIDNew(VyrRbkSubFaceData* subFace);
    void getQuantityIDNew(VyrRbkSubFaceData* subFace, const KxGePoint3d& point);
    /// Claims the tag of a room's id, and makes it again if it has been deleted.
    void claimRoomTag(const VyrDbObjectId& space, QuantityId id);
    /// Keeps an id that something holds, and its tag, from going to anything else in this session.
    void reserveQuantityId(QuantityId id);

    [[nodiscard]] bool hasQuantityIDtag(const VyrDbObjectId& object, QuantityId id) const;
    /// Claims the nearest free tag of the object. Here the point is in world coordinates.
    std::optional<QuantityId> findQuantityIDtag(const VyrDbObjectId& object, const KxGePoint3d& point);
    std::optional<QuantityId> findQuantityIDtag(const VyrRbkSubFaceData& subFace);
    /// Claims the id's tag for the object, unless it is claimed already.
    void addQuantityId(const VyrDbObjectId& object, QuantityId id);
    /// The object's claimed tag of that id, or null.
    [[nodiscard]] KxDbObjectId getQuantityId(const VyrDbObjectId& object, QuantityId id) const;
    /// Erases the tag and leader of a piece that is discarded. A null object stands for the piece's room.
    void removeQuantityId(const VyrDbObjectId& object, QuantityId id);

    /// The ids whose finish tags are made anew when an edit session ends, in the order in which they were entered.
    [[nodiscard]] const CsArray<QuantityId>& getMIdsToUpdate() const { return mIdsToUpdate; }
    [[nodiscard]] bool isIdToUpdate(QuantityId id) const { return mIdsToUpdateIndex.contains(id); }
    void addQuantityIDToUpdate(QuantityId id);
    void addQuantityIDsToUpdate(const CsArray<QuantityId>& ids);
    void clearIdsToUpdate();

    // Making tags. One that cannot be made is simply missing.

    void createQuantityIDtag(const VyrDbObjectId& object, const KxGePoint3d& point, const KxGeVector3d& normal,
                             QuantityId id);
    void createQuantityIDtag(const VyrRbkSubFaceData& subFace, QuantityId id);
    void createMaterialIDtag(const VyrDbObjectId& object, const KxGePoint3d& point, const KxGeVector3d& normal,
                             QuantityId id, eFinishSymbolType type, std::int32_t materialIndex,
                             KxDbObjectIdArray& created);
    /// A base object that is not null takes the place of the piece's own.
    void createMaterialIDtag(const VyrRbkSubFaceData& subFace, QuantityId id, std::int32_t materialIndex,
                             KxDbObjectIdArray& created, const VyrDbObjectId& baseObject = {});
    /// Writes the property sets of those finish tags that belong to the context's sub-face.
    void updateMaterialIDtagData(const KxDbObjectIdArray& tags, const Context& context);
    /// Moves the start of the id's leader to where the piece now is.
    void updateLeader(const VyrRbkSubFaceData& subFace, QuantityId id);

    /// Erases the table of totals and, if the working style asks for one, builds it from the working results.
    void updateMaterialIDtagDataTotal();
    /// Row 0 is the head of the column. Null when no tag was made.
    KxDbObjectId createMaterialIDtagTotal(const VyrRmCString& label, QuantityId id, std::int32_t row,
                                          const KxGeVector3d& column, double width);

    /// From a piece to the centre of its quantity tag.
    [[nodiscard]] static KxGeVector3d getQuantityIdOffsetVector(double halfWidth, const KxGeVector3d& normal);
    /// To the centre of a finish tag: from that of the quantity tag, or without one from the piece.
    [[nodiscard]] static KxGeVector3d getMaterialIdOffsetVector(KxDbObjectId quantityTag, double quantityHalfWidth,
                                                                double finishHalfWidth, const KxGeVector3d& normal,
                                                                std::int32_t materialIndex);

    // Markers. An object outside a drawing gets none.

    static void setQuantityIdXRecord(KxDbObject& object, QuantityId id);
    static void setMaterialIdXRecord(KxDbObject& object, QuantityId id, std::int32_t materialIndex);
    [[nodiscard]] static std::optional<QuantityId> getQuantityIdXRecord(const KxDbObject& object);
    [[nodiscard]] static std::optional<QuantityId> getQuantityIdXRecord(KxDbObjectId object);
    [[nodiscard]] static std::optional<FinishMarker> getMaterialIdXRecord(const KxDbObject& object);
    [[nodiscard]] static std::optional<FinishMarker> getMaterialIdXRecord(KxDbObjectId object);
    [[nodiscard]] static bool hasQuantityIdMark(KxDbObjectId object);
    [[nodiscard]] static bool hasMaterialIdMark(KxDbObjectId object);

    // What tags are made from: found by name and used as it is, or else created and marked.

    /// Null when there is none and none can be made.
    KxDbObjectId getIdMvBlockDef(std::string_view markerKey, const VyrRmCString& name, const VyrRmCString& prefix,
                                 KxDbObjectId layer) const;
    /// Falls back on the current text style.
    KxDbObjectId getIdTextStyleRec(const VyrRmCString& name) const;
    /// The layer that the drawing's layer key style gives the key, or else that of the name. Falls back on layer "0".
    static KxDbObjectId getIdLayerRec(std::string_view layerKey, const VyrRmCString& defaultName);
    /// Null for a name that the definition does not have.
    static KxDbObjectId getIdClassificationDef(const VyrRmCString& definitionName, const VyrRmCString& name);

    // The catalogue of properties, which a regional standard may replace.

    virtual PropDataList getPropertyDefData(eFinishSymbolType type) const;
    virtual PropDataList getPropertyDefDataTotal(eFinishSymbolType type) const;
    /// The values for the present context. Here the material index counts from 0.
    virtual PropDataList getPropertyData(eFinishSymbolType type, QuantityId id, std::int32_t materialIndex,
                                         bool total) const;

    /// Finds the definition of a finish type, or that of the totals; `create` makes a missing one of the properties.
    ErrorStatus getPropertySetDefinition(eFinishSymbolType type, const PropDataList& properties,
                                         KxDbObjectId& definition, bool create, bool totals) const;
    /// The dictionary of an object's property sets, created when missing and open for write.
    static Opened<KxDbDictionary> getVyrPropertySetsDictId(KxDbObjectId object);
    /// Properties of an existing set that are not in the list stay as they are.
    static ErrorStatus setDataToPropertySet(KxDbObjectId object, const PropDataList& properties,
                                            KxDbObjectId definition);
    /// Append a property whose default, or whose value, is the blank one of the type.
    static PropData& createNodePropertyDef(PropDataList& properties, VyrPropertyType type);
    static PropData& createNodeProperty(PropDataList& properties, VyrPropertyType type);
    [[nodiscard]] static VyrPropertyDef createPropertyDef(const PropData& property);
    [[nodiscard]] static VyrProperty createProperty(const PropData& property);

    // Visibility. Each applies its switch of the drawing's variables, which `toggle` first turns over.

    static void quantityIdVisibility(bool toggle);
    static void materialIdVisibility(bool toggle);
    void materialIdModelVisibility(bool toggle) const;

    /// A finish tag is special when it hangs on its object rather than on a quantity tag.
    static VyrMvBlockSpeciality parseMvBlockSpeicality(const VyrDbMvBlockRef* reference);
    /// Takes tags, and the objects that they are made from, out of a list.
    static void filterMarkedObjects(CsArray<VyrDbObjectId>& ids);
    /// Erases all tags and leaders, and the tags' property set definitions that nothing else uses.
    void deleteIds() const;

protected:
    /// Reads the font file from the configuration.
    ErrorStatus getDefaults();

    Context mContext; ///< set while the properties of a tag are taken

    VyrRmCString mQuantityIdName;
    VyrRmCString mFinishIdName;
    VyrRmCString mTextStyleName;
    VyrRmCString mQuantityIdLayerName;
    VyrRmCString mFinishIdLayerName;
    VyrRmCString mClassificationDefName;
    VyrRmCString mPropertySetDefSuffix;
    CString mFontFile;

    CsArray<CString> mPropertyNames; ///< by property id
    CsArray<int> mSideProperties;
    CsArray<int> mFloorProperties;
    CsArray<int> mCeilingProperties;
    CsArray<int> mPerimeterProperties;
    CsArray<int> mFurnishingProperties;
    CsArray<int> mTotalProperties;
    std::array<int, kPropertyCount> mPropertyIds{}; ///< the id of each property of the catalogue
    CsArray<int> mActiveProperties;

    std::uint32_t mAreaUnit = 0;
    double mAreaFactor = 0; ///< from square drawing units to the area unit

private:
    enum class TagKind { quantity, finish };

    struct KnownTag {
        KxDbObjectId id;
        bool used = false;
        bool reserved = false;
    };

    /// What the tags of one kind are made from.
    struct Kit {
        VyrRmCString name;
        KxDbObjectId layer;
        KxDbObjectId definition;
        KxDbObjectId textStyle;
        std::map<eFinishSymbolType, KxDbObjectId> classifications;

        /// Null for a type that has none.
        [[nodiscard]] KxDbObjectId classificationOf(eFinishSymbolType type) const;
    };

    void initCatalogue();
    void eraseUnusedPropertySetDefinitions() const;
    [[nodiscard]] const CsArray<int>& propertiesOf(eFinishSymbolType type) const;
    template <class Append>
    PropDataList listProperties(const CsArray<int>& ids, Append append) const;
    [[nodiscard]] VyrRmCString propertySetName(eFinishSymbolType type) const;
    void writeProperties(KxDbObjectId tag, const Context& context, eFinishSymbolType type, QuantityId id,
                         std::int32_t materialIndex, bool total);

    void collectTags();
    void groupTagsByObject();
    void readAreaUnit();
    void forgetTags();
    void eraseTag(QuantityId id);
    void eraseLeader(QuantityId id);

    QuantityId nextQuantityId();
    void loadLastQuantityId();
    void storeLastQuantityId() const;
    [[nodiscard]] KxDbObjectId liveTagOf(const VyrDbObjectId& object, QuantityId id) const;
    bool clearWayForTag(const VyrDbObjectId& object, QuantityId id);
    QuantityId freeIdAt(const TagSpot& spot);
    void appendNewId(VyrRbkSubFaceData& subFace, const TagSpot& spot);
    void confirm(const VyrRbkSubFaceData& subFace, const VyrDbObjectId& object, QuantityId id);

    [[nodiscard]] KxDbObjectId layerOf(TagKind kind) const;
    const Kit& kitOf(TagKind kind);
    static Opened<VyrDbMvBlockRef> appendTag(const Kit& kit, const VyrRmCString& label, const KxGeScale3d& scale);
    void placeQuantityTag(const TagSpot& spot, QuantityId id);
    void placeFinishTag(const TagSpot& spot, const FinishMarker& marker, eFinishSymbolType type,
                        KxDbObjectIdArray& created);
    void appendTotalsColumn(const VyrRbkRoomQuantityData& room, const CsArray<eFinishSymbolType>& kinds,
                            const KxGeVector3d& column, double width);

    // Known for the length of a command.
    std::map<QuantityId, KnownTag> mQuantityIdTags;
    std::map<VyrDbObjectId, std::map<QuantityId, KxDbObjectId>> mObjectQuantityIdTags;
    std::map<QuantityId, KxDbObjectId> mQuantityIdLeaders;
    std::map<TagKind, Kit> mKits;
    bool mInCommand = false;
    QuantityId mLastQuantityId = 0;
    CsArray<QuantityId> mIdsToUpdate;
    std::unordered_set<QuantityId> mIdsToUpdateIndex;
};
