/*
 * Answers questions about drawings and their objects and makes small changes to them: levels and
 * names, units, ids, coordinates, temporary blocks, layer locks, renovation filters and the
 * template folder. The texts that are looked up by object go through one caching helper, whose
 * cache belongs to the caller. The only state kept here between calls is the list of unlocked
 * layers: unlockLayers fills it when unlocking and empties it when relocking, so the two calls
 * belong in pairs.
 */
#include "framework/drawing_utils.hpp"

#include "family/base/project.hpp"
#include "family/spaces/space.hpp"
#include "framework/application.hpp"
#include "framework/cache_manager.hpp"
#include "host/database/block_record.hpp"
#include "host/database/database.hpp"
#include "host/entities/block_reference.hpp"
#include "host/entities/curve.hpp"
#include "host/runtime/application.hpp"
#include "system/registry.hpp"
#include "system/text.hpp"

namespace {

/// What the next relock has to lock again.
KxDbObjectIdArray gUnlockedLayers;

/// An automatic or temporary copy belongs to a project under the name of its original.
const CString& projectFileName(const KxDbDatabase& database)
{
    const CString& name = database.fileName();
    const bool isCopy = name.find(".sv$") != CString::npos || name.find(".kx$") != CString::npos;
    return isCopy ? database.originalFileName() : name;
}

template <class Compute>
VyrRmCString oncePerDrawing(const VyrDbObjectId& id, CsDbUtils::TextsByDrawing& cache, Compute compute)
{
    // The new entry starts as an empty text and is then filled, so an empty answer is remembered
    // too and the drawing is not asked again. An answer lasts as long as the caller keeps the
    // cache, and a null database is a key like any other.
    const auto [entry, isNew] = cache.try_emplace(id.database());
    if (isNew)
        entry->second = compute(id.database());
    return entry->second;
}

KxGeMatrix3d ownSystemOf(const KxDbEntity& entity)
{
    const auto* reference = KxDbBlockReference::cast(&entity);
    return reference ? reference->blockTransform() : entity.ecs();
}

KxGePoint3d pointInside(const VyrDbSpace& space)
{
    // The rings are reordered in this copy, so the space keeps its own order. With several rings
    // the centroid of the largest is tried first and taken only if it lies inside the whole
    // profile; otherwise, as with a single ring, the centroid of the whole profile is used.
    VyrGeProfile outline = space.profile();
    CsDbUtils::placeLargestRingFirst(outline);
    if (outline.rings().size() > 1) {
        const KxGePoint2d ofFirstRing = VyrGeProfile(outline.rings().front()).centroid();
        // The middle of a room may well be where a column stands.
        if (outline.pointContainment(ofFirstRing) == VyrGeProfile::Containment::inside)
            return atHeight(ofFirstRing, 0);
    }
    return atHeight(outline.centroid(), 0);
}

KxGePoint3d locationInDrawing(const KxDbEntity& entity)
{
    // The first cast that succeeds decides; an entity of none of these kinds is placed at the
    // origin.
    if (const auto* familyEntity = VyrDbEntity::cast(&entity))
        return familyEntity->location();
    if (const auto* reference = KxDbBlockReference::cast(&entity))
        return reference->position();
    const auto* curve = KxDbCurve::cast(&entity);
    return curve ? curve->startPoint() : kOrigin;
}

ErrorStatus unlockLayer(KxDbObjectId layerId)
{
    auto layer = openForRead<KxDbLayerTableRecord>(layerId);
    // A layer that was not locked returns the status of its opening and is not recorded, so the
    // next relock leaves it unlocked.
    if (!layer || !layer->isLocked())
        return layer.status();
    if (const ErrorStatus status = layer.upgrade(); failed(status))
        return status;
    layer->setLocked(false);
    // Recorded only after the upgrade to write access has succeeded, so the list holds just the
    // layers that were really changed here.
    gUnlockedLayers.push_back(layerId);
    return ErrorStatus::ok;
}

ErrorStatus lockLayer(KxDbObjectId layerId)
{
    const auto layer = openForWrite<KxDbLayerTableRecord>(layerId);
    if (layer)
        layer->setLocked(true);
    return layer.status();
}

} // namespace

ErrorStatus CsDbUtils::getLevel(KxDbDatabase* database, CsArray<VyrRmCString>& names)
{
    // Cleared before any check, so the caller finds no old names after a failure.
    names.clear();
    if (!database)
        return ErrorStatus::unsuitable;
    const auto project = VyrProjectManager::instance().currentProject();
    if (!project)
        return ErrorStatus::notApplicable;

    const VyrProject::Drawing* drawing = project->findDrawing(projectFileName(*database));
    // A drawing that the project does not know, or that is a sheet, yields no names and so ends as
    // nothingToDo. The names follow the order of the project's levels.
    if (drawing && drawing->kind != VyrProject::Drawing::Kind::sheet)
        for (const VyrProject::Level& level : project->levels())
            if (drawing->spans(level.id))
                names.push_back(level.name);
    return names.empty() ? ErrorStatus::nothingToDo : ErrorStatus::ok;
}

ErrorStatus CsDbUtils::getLevel(KxDbDatabase* database, VyrRmCString& text)
{
    CsArray<VyrRmCString> names;
    const ErrorStatus status = getLevel(database, names);
    // Levels "1" and "2" become "1|2". After a failure the list is empty, and so is the text.
    text = join(names, "|");
    return status;
}

VyrRmCString CsDbUtils::getLevelToMap(const VyrDbObjectId& id, TextsByDrawing& cache)
{
    return oncePerDrawing(id, cache, [](KxDbDatabase* database) {
        // The status is dropped here: a failure reads as an empty text, which is then cached like
        // any other answer.
        VyrRmCString levels;
        getLevel(database, levels);
        return levels;
    });
}

VyrRmCString CsDbUtils::getDrawingName(KxDbDatabase* database)
{
    if (!database)
        return {};
    // The path stored in the reference wins over the file name. A drawing without such a path
    // falls through to the line below, where the working drawing takes its name from the
    // application.
    if (const auto xref = openForRead<KxDbBlockTableRecord>(database->xrefBlockId()); xref && !xref->pathName().empty())
        return xref->pathName();
    return database == workingDatabase() ? VyrCsDbApp::getCurDwgPathAndName() : database->fileName();
}

VyrRmCString CsDbUtils::getXRefToMap(const VyrDbObjectId& id, TextsByDrawing& cache)
{
    return oncePerDrawing(id, cache, [](KxDbDatabase* database) {
        return database && database->xrefBlockId() ? getDrawingName(database) : VyrRmCString();
    });
}

double CsDbUtils::getLinearScale(VyrUnit::BuiltinUnits unit, KxDbDatabase* database)
{
    const VyrUnit::BuiltinUnits drawingUnit = VyrUnit::drawingLinearUnit(database);
    // Equal units give exactly 1.0 without any conversion. Metres in a drawing measured in
    // millimetres give 1000.
    return unit == drawingUnit ? 1.0 : VyrUnit::conversionFactor(unit, drawingUnit);
}

VyrUnit::BuiltinUnits CsDbUtils::toLinearUnit(VyrUnit::BuiltinUnits unit)
{
    return VyrUnit::linearUnitOf(unit);
}

VyrDbObjectId CsDbUtils::copyVyrId(const VyrDbObjectId& id, const VyrDbObjectId& reference)
{
    if (id.isNull() || reference.getPath().empty())
        return id;
    // The path of the reference goes in front: with a reference path of X and an id path of A, B
    // the result is X, A, B. The object itself stays the one that the id names; only the way to it
    // grows.
    KxDbObjectIdArray path = reference.getPath();
    path.appendAll(id.getPath());
    return {id.hostId(), path};
}

KxDbObjectId CsDbUtils::getStyleId(const KxDbEntity* entity)
{
    if (const auto* styled = VyrDbStyledEntity::cast(entity))
        return styled->styleId();
    const auto* reference = KxDbBlockReference::cast(entity);
    return reference ? reference->blockId() : KxDbObjectId();
}

KxGeMatrix3d CsDbUtils::getEcsMat(const VyrDbObjectId& id, bool withXRef)
{
    const auto entity = openForRead<KxDbEntity>(id);
    if (!entity)
        return {};
    KxGeMatrix3d insertion;
    if (withXRef)
        CsDbCacheManager::instance().getXRefMatrixForObject(id, insertion);
    // The right-hand matrix acts first: own coordinates go to the object's drawing, and from there
    // through the insertion to the working drawing. Swapping the factors would give another
    // result.
    return insertion * ownSystemOf(*entity);
}

KxGePoint3d CsDbUtils::getLocation(const VyrDbObjectId& id)
{
    const auto entity = openForRead<KxDbEntity>(id);
    if (!entity)
        return kOrigin;
    // Spaces must be handled first, because their point comes from the profile and is returned
    // without a transformation. Other locations are in drawing coordinates and are taken back
    // through the inverse of the object's own system.
    if (const auto* space = VyrDbSpace::cast(entity.get()))
        return pointInside(*space);
    return ownSystemOf(*entity).inverse() * locationInDrawing(*entity);
}

void CsDbUtils::placeLargestRingFirst(VyrGeProfile& profile)
{
    const auto& rings = profile.rings();
    // Areas are compared with their sign, so holes with a negative area lose: for areas 4, 100 and
    // -9 the ring at index 1 moves to index 0. Of equal areas the first wins. With fewer than two
    // rings there is nothing to move.
    if (rings.size() > 1)
        profile.placeRingAt(std::ranges::max_element(rings, {}, &VyrGeRing::area) - rings.begin(), 0);
}

ErrorStatus CsDbUtils::createTmpBTRec(KxDbDatabase* database, KxDbObjectId& blockId)
{
    // Reset first, so that an early return leaves a null id and not one from an earlier call.
    blockId = {};
    // A null database is turned into a failed result, so one check covers both this case and a
    // table that cannot be opened.
    const auto table = database ? openForWrite<KxDbSymbolTable>(database->blockTableId()) : ErrorStatus::noDatabase;
    if (!table)
        return table.status();
    const auto block = table->add(kAnonymousBlockName, std::make_unique<KxDbBlockTableRecord>());
    blockId = block.id();
    return block.status();
}

ErrorStatus CsDbUtils::createTmpEntityFor(KxDbObjectId entityId, KxDbObjectId blockId, KxDbObjectId& copyId)
{
    copyId = {};
    const auto block = openForWrite<KxDbBlockTableRecord>(blockId);
    const auto source = openForRead<KxDbEntity>(entityId);
    // If either the block or the source cannot be opened, copyId stays null and the call returns
    // nullId.
    if (block && source) {
        auto copy = cloneOf(*source);
        // The anchor is removed from the clone before it is appended, so the block never receives
        // an anchored copy; the source keeps its own anchor.
        if (auto* familyEntity = VyrDbEntity::cast(copy.get()); familyEntity && familyEntity->anchor())
            familyEntity->setAnchor(nullptr);
        copyId = block->append(std::move(copy)).id();
    }
    return copyId ? ErrorStatus::ok : ErrorStatus::nullId;
}

ErrorStatus CsDbUtils::eraseObject(KxDbObjectId id)
{
    const auto object = openForWrite(id);
    return object ? object->erase() : object.status();
}

ErrorStatus CsDbUtils::unlockLayers(bool unlock, KxDbObjectId layerId)
{
    // Relocking with nothing recorded ends here, even when there is no working drawing.
    if (!unlock && gUnlockedLayers.empty())
        return ErrorStatus::nothingToDo;
    if (!workingDatabase())
        return ErrorStatus::noDatabase;

    // Relocking ignores layerId and takes the whole list, which std::exchange empties in the same
    // step, so a second relock finds nothing to do. Several unlocks in a row add to the list until
    // then.
    const KxDbObjectIdArray layerIds = !unlock ? std::exchange(gUnlockedLayers, {})
                                       : layerId
                                           ? KxDbObjectIdArray{layerId}
                                           : openForRead<KxDbSymbolTable>(workingDatabase()->layerTableId())->ids();
    ErrorStatus status = ErrorStatus::ok;
    for (const KxDbObjectId id : layerIds)
        status = unlock ? unlockLayer(id) : lockLayer(id);
    return status;
}

NeRefMarker::Type CsDbUtils::droppedCategory(eRenovationFilter filter)
{
    // Both dropNothing and none lead to the category none, for which
    // filterObjectByRenovationAssignment matches no object.
    switch (filter) {
    case eRenovationFilter::dropDemolished: return NeRefMarker::Type::demolished;
    case eRenovationFilter::dropNew: return NeRefMarker::Type::added;
    default: return NeRefMarker::Type::none;
    }
}

bool CsDbUtils::filterObjectByRenovationAssignment(KxDbObjectId id, NeRefMarker::Type category)
{
    // For the category none the extension is not even fetched. A null extension gives false, so
    // the list filters below then remove nothing.
    const VyrMeridIfRefurbish* renovation = category == NeRefMarker::Type::none ? nullptr : getRenovationExtension();
    return renovation && renovation->renovationCategory(id, 0) == category;
}

void CsDbUtils::filterObjectsByRenovationAssignment(CsArray<VyrDbObjectId>& ids, NeRefMarker::Type category)
{
    // Objects of the given category are removed and the others stay.
    ids.removeIf([&](const VyrDbObjectId& id) { return filterObjectByRenovationAssignment(id, category); });
}

void CsDbUtils::filterObjectsByRenovationAssignment(KxDbObjectIdArray& ids, NeRefMarker::Type category)
{
    ids.removeIf([&](KxDbObjectId id) { return filterObjectByRenovationAssignment(id, category); });
}

VyrRmCString CsDbUtils::getPlaTemplatePath()
{
    constexpr const char* kProfileVariable = "CPROFILE";

    CsDbDwgManager* manager = VyrCsDbApp::getDwgManager();
    // The drawing manager is asked for the profile when there is one; the host application answers
    // only in its absence.
    const auto profile =
        manager ? manager->getSystemVariable(kProfileVariable) : hostApplication().systemVariable(kProfileVariable);
    const CString key =
        hostApplication().productKey() + "\\Profiles\\" + profile.value_or(resbuf()).as<CString>() + "\\General";

    VyrRmCString path = Registry::currentUser().readText(key, "TemplatePath").value_or("");
    // One separator at most is removed, so "C:\Templates\" becomes "C:\Templates". A path that is
    // just one separator is kept, and a missing registry value gives an empty path.
    if (path.size() > 1 && (path.ends_with('\\') || path.ends_with('/')))
        path.pop_back();
    return path;
}

CsArray<std::int16_t> CsDbUtils::stringToInts(const CString& text)
{
    // A character beyond the 16-bit range takes two entries. Units above 0x7FFF turn negative,
    // such as 0xFFFD into -3, and intsToString turns them back into the same units.
    const std::u16string units = toUtf16(text);
    return {units.begin(), units.end()};
}

CString CsDbUtils::intsToString(const CsArray<std::int16_t>& codes)
{
    return fromUtf16(std::u16string(codes.begin(), codes.end()));
}
