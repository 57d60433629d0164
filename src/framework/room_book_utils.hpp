#pragma once

#include "family/base/object_id.hpp"
#include "framework/array.hpp"
#include "framework/enums.hpp"
#include "system/string.hpp"

class VyrGeoFace3d;

namespace VyrSpaceEnums {
enum class SurfaceType : int;
}

/// The room book's values as the texts that the user sees, and back. A value without a text gives an empty one, and
/// a text that matches nothing exactly gives `none`.
class VyrDbRbkUtils {
public:
    static constexpr std::int64_t kNoIndex = -1;

    VyrDbRbkUtils() = delete;

    /// An empty description becomes the object's class name in the format (by default "%s"), then the index.
    /// In any case a suffix is appended after ": ".
    static void formatDesc(std::int64_t index, const VyrDbObjectId& id, const VyrRmCString& suffix,
                           VyrRmCString& description, const VyrRmCString& format = {});

    static VyrRmCString objectClassToString(const KxRxClass* objectClass);
    /// The name of a style, of an entity's style, of a table record or of a reference's block. A family style of a
    /// referenced drawing can have the name of that drawing before it.
    static VyrRmCString objectToStyleName(KxDbObjectId id, bool withXRefName = false);
    static VyrRmCString getStyleDescription(KxDbObjectId styleId);
    /// The shape of a mass element; nothing else has a type name.
    static VyrRmCString objectToTypeName(KxDbObjectId id);

    /// Joined with "; "; the family's placeholder for an empty list.
    static VyrRmCString materialIdsToString(const KxDbObjectIdArray& ids);
    static VyrRmCString materialIdToString(KxDbObjectId id);
    static VyrRmCString quantityIdsToString(const CsArray<std::uint32_t>& ids);
    /// The same, shorter: a run of three or more ids that follow one another is given as its first and last.
    static VyrRmCString quantityIdRangesToString(const CsArray<std::uint32_t>& ids);

    /// A family entity, unless the first of the faces is open.
    static bool isFaceGeneratingEntity(const VyrDbObjectId& id, const CsArray<VyrGeoFace3d>& faces);
    static bool isWindow(KxDbObjectId id);
    static bool isWindowAssembly(KxDbObjectId id);

    /// Appends the paths of the matching files; the folder ends in its separator.
    static void collectFilesFromPath(const CString& folder, const CString& pattern, CStringArray& files);

    static VyrRmCString enumSurfaceTypeToString(eSurfaceType value);
    static eSurfaceType enumStringToSurfaceType(const VyrRmCString& name);

    static VyrRmCString enumFinishSymbolTypeToString(eFinishSymbolType value);
    static eFinishSymbolType enumStringToFinishSymbolType(const VyrRmCString& name);
    static VyrRmCString enumFinishSymbolTypeToStringShort(eFinishSymbolType value);
    static VyrRmCString enumFinishSymbolTypeToStringProperty(eFinishSymbolType value);
    static VyrRmCString enumFinishSymbolTypeToStringPropertyDesc(eFinishSymbolType value);
    static VyrRmCString enumFinishSymbolTypeToStringPropertyTotal(eFinishSymbolType value);
    static VyrRmCString enumFinishSymbolTypeToStringClassification(eFinishSymbolType value);

    static VyrRmCString enumSubAreaTypeToString(eSubAreaType value);
    static eSubAreaType enumStringToSubAreaType(const VyrRmCString& name);
    static VyrRmCString enumCalculationTypeToString(eCalculationType value);

    static VyrRmCString enumOperatorToString(eOperator value);
    static eOperator enumStringToOperator(const VyrRmCString& name);
    static VyrRmCString enumOperatorToStringDesc(eOperator value);

    static VyrRmCString enumMaterialTypeToString(eMaterialType value);
    static eMaterialType enumStringToMaterialType(const VyrRmCString& name);
    static VyrRmCString enumCollectMaterialToString(eCollectMaterial value);
    static eCollectMaterial enumStringToCollectMaterial(const VyrRmCString& name);
    static VyrRmCString enumRenovationFilterToString(eRenovationFilter value);
    static eRenovationFilter enumStringToRenovationFilter(const VyrRmCString& name);
    static VyrRmCString enumHeightReductionTypeToString(eHeightReductionType value);
    static eHeightReductionType enumStringToHeightReductionType(const VyrRmCString& name);
    static VyrRmCString enumExportTypeToString(eExportType value);
    static eExportType enumStringToExportType(const VyrRmCString& name);

    static VyrRmCString enumVyrSpaceSurfaceTypeToString(VyrSpaceEnums::SurfaceType value);

    static VyrRmCString yesNoBooleanToString(bool value);
    static bool yesNoStringToBoolean(const VyrRmCString& name);
};
