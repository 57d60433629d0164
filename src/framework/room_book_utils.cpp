#include "framework/room_book_utils.hpp"

#include "family/base/material.hpp"
#include "family/elements/grid_assemblies.hpp"
#include "family/elements/mass_element.hpp"
#include "framework/drawing_utils.hpp"
#include "framework/texts.hpp"
#include "geometry/face.hpp"
#include "host/database/block_record.hpp"
#include "host/database/database.hpp"
#include "host/runtime/application.hpp"
#include "system/files.hpp"
#include "system/text.hpp"

#include <fmt/format.h>

namespace {

/// Their display names are the texts from this one on, in this order.
constexpr int kFirstHostClassText = 2500;
constexpr std::array<std::string_view, 30> kHostClasses{"KxDbBlockReference",
                                                        "KxDbMInsertBlock",
                                                        "KxDbTable",
                                                        "KxDb2dPolyline",
                                                        "KxDb3dPolyline",
                                                        "KxDbArc",
                                                        "KxDbCircle",
                                                        "KxDbEllipse",
                                                        "KxDbHelix",
                                                        "KxDbLeader",
                                                        "KxDbLine",
                                                        "KxDbPolyline",
                                                        "KxDbRay",
                                                        "KxDbSpline",
                                                        "KxDbXline",
                                                        "KxDb3dSolid",
                                                        "KxDbBody",
                                                        "KxDbFace",
                                                        "KxDbPolyFaceMesh",
                                                        "KxDbPolygonMesh",
                                                        "KxDbRegion",
                                                        "KxDbSolid",
                                                        "KxDbMLeader",
                                                        "KxDbMline",
                                                        "KxDbMPolygon",
                                                        "KxDbText",
                                                        "KxDbMText",
                                                        "KxDbPoint",
                                                        "KxDbDimension",
                                                        "KxDbHatch"};

VyrRmCString familyNameOf(const KxRxClass& objectClass)
{
    if (const auto entity = objectClass.create<VyrDbStyledEntity>())
        return entity->localizedClassName();
    const auto object = objectClass.create<VyrDbObject>();
    return object ? object->displayName() : VyrRmCString();
}

VyrRmCString displayNameOf(const KxRxClass& objectClass)
{
    if (VyrRmCString name = familyNameOf(objectClass); !name.empty())
        return name;
    const auto host = std::ranges::find(kHostClasses, objectClass.name());
    return host == kHostClasses.end() ? objectClass.name()
                                      : text({kFirstHostClassText + static_cast<int>(host - kHostClasses.begin())});
}

} // namespace

void VyrDbRbkUtils::formatDesc(std::int64_t index, const VyrDbObjectId& id, const VyrRmCString& suffix,
                               VyrRmCString& description, const VyrRmCString& format)
{
    if (description.empty()) {
        description = formatPattern(format.empty() ? "%s" : format, objectClassToString(id.objectClass()));
        if (index >= 0)
            description += std::to_string(index);
    }
    if (!suffix.empty())
        description += ": " + suffix;
}

VyrRmCString VyrDbRbkUtils::objectClassToString(const KxRxClass* objectClass)
{
    // By name, since a class goes with its module and another may take its address.
    static std::map<CString, VyrRmCString> names;

    if (!objectClass || objectClass == KxDbObject::desc())
        return {};
    const auto [entry, isNew] = names.try_emplace(objectClass->name());
    if (isNew)
        entry->second = displayNameOf(*objectClass);
    return entry->second;
}

VyrRmCString VyrDbRbkUtils::objectToStyleName(KxDbObjectId id, bool withXRefName)
{
    const auto object = openForRead(id);
    const auto* entity = KxDbEntity::cast(object.get());
    const auto style = openForRead(entity ? CsDbUtils::getStyleId(entity) : id);

    if (const auto* record = KxDbSymbolTableRecord::cast(style.get()))
        return record->name();
    const auto* record = VyrDbDictRecord::cast(style.get());
    if (!record)
        return {};
    const KxDbObjectId xrefBlockId = id.database() == workingDatabase() ? KxDbObjectId() : id.database()->xrefBlockId();
    return withXRefName && xrefBlockId.isLive() ? xrefBlockId.key() + "|" + record->name() : record->name();
}

VyrRmCString VyrDbRbkUtils::getStyleDescription(KxDbObjectId styleId)
{
    const auto style = openForRead(styleId);
    if (const auto* record = VyrDbDictRecord::cast(style.get()))
        return record->description();
    const auto* block = KxDbBlockTableRecord::cast(style.get());
    return block ? block->description() : VyrRmCString();
}

VyrRmCString VyrDbRbkUtils::objectToTypeName(KxDbObjectId id)
{
    const auto mass = openForRead<VyrDbMassElement>(id);
    return mass ? shapeKindName(mass->shapeKind()) : VyrRmCString();
}

VyrRmCString VyrDbRbkUtils::materialIdsToString(const KxDbObjectIdArray& ids)
{
    CStringArray names;
    for (const KxDbObjectId id : ids)
        names.push_back(materialIdToString(id));
    return ids.empty() ? kVyrNoneText : join(names, "; ");
}

VyrRmCString VyrDbRbkUtils::materialIdToString(KxDbObjectId id)
{
    return id.isLive() && id.isKindOf(VyrMaterial::desc()) ? id.key() : VyrRmCString();
}

VyrRmCString VyrDbRbkUtils::quantityIdsToString(const CsArray<std::uint32_t>& ids)
{
    return fmt::format("{}", fmt::join(ids, ", "));
}

VyrRmCString VyrDbRbkUtils::quantityIdRangesToString(const CsArray<std::uint32_t>& ids)
{
    constexpr std::ptrdiff_t kShortestRange = 3;
    CStringArray parts;
    for (auto first = ids.begin(); first != ids.end();) {
        auto end = std::next(first);
        while (end != ids.end() && *end == *std::prev(end) + 1)
            ++end;
        if (std::distance(first, end) >= kShortestRange)
            parts.push_back(fmt::format("{}-{}", *first, *std::prev(end)));
        else
            std::transform(first, end, std::back_inserter(parts), [](std::uint32_t id) { return std::to_string(id); });
        first = end;
    }
    return join(parts, ", ");
}

bool VyrDbRbkUtils::isFaceGeneratingEntity(const VyrDbObjectId& id, const CsArray<VyrGeoFace3d>& faces)
{
    if (!faces.empty())
        if (const auto& rings = faces.front().mProfile.rings(); rings.empty() || !rings.front().isClosed())
            return false;
    return id.isKindOf(VyrDbEntity::desc());
}

bool VyrDbRbkUtils::isWindow(KxDbObjectId id)
{
    return id.isKindOf(VyrDbWindow::desc());
}

bool VyrDbRbkUtils::isWindowAssembly(KxDbObjectId id)
{
    return id.isKindOf(VyrDbWindowAssembly::desc());
}

void VyrDbRbkUtils::collectFilesFromPath(const CString& folder, const CString& pattern, CStringArray& files)
{
    for (const CString& name : findFiles(folder, pattern))
        files.push_back(folder + name);
}
