/*
 * Supplies the solid bodies of building elements and the modifiers that add to or cut them. A body
 * is chosen by the kind of entity, and where that gives nothing, the body shown by the model
 * display set stands in. For a clean body, the shared flags decide which modifiers are worked into
 * it and which are handed out separately as sub areas, so body and modifiers must be fetched under
 * the same flags. The flags and the cached display set stay in the manager until the cache is
 * cleared.
 */
#include "geometry/face_manager.hpp"

#include "family/base/services.hpp"
#include "family/display/capture.hpp"
#include "family/display/door_display.hpp"
#include "family/elements/grid_assemblies.hpp"
#include "family/elements/member.hpp"
#include "family/elements/slabs.hpp"
#include "family/elements/wall.hpp"
#include "framework/drawing_utils.hpp"
#include "host/database/transaction.hpp"
#include "host/runtime/application.hpp"

namespace {

using Tessor::Body;
using Tessor::BoolOperType;

constexpr KxGeVector3d kModelView{1, 1, 1};

void apply(Body& body, BoolOperType operation, const Body& other)
{
    CsDbGeoFace3dManager::instance().safeBodyBoolOperation(body, other, operation);
}

void apply(Body& body, BoolOperType operation, const CsArray<CsDbModifiers::Modifier>& modifiers)
{
    for (const auto& modifier : modifiers)
        apply(body, operation, modifier.mBody);
}

KxDbObjectId modelDisplaySetOf(KxDbDatabase* drawing)
{
    const VyrDisplayManager* manager = VyrDbServices::instance().displayManager(drawing);
    // Without a manager or a configuration the id is null; closedBodyOf then uses the door's body
    // as it is.
    if (!manager)
        return {};
    const auto configuration = manager->openDisplayConfiguration();
    return configuration ? configuration->displaySetForView(kModelView) : KxDbObjectId();
}

/// A door is measured closed, however its drawing shows it.
Body closedBodyOf(const VyrDbDoorBase& insert)
{
    // Compares the exact class, so a class derived from VyrDbDoor also returns its body unchanged.
    if (insert.isA() != VyrDbDoor::desc())
        return insert.body();
    const auto displaySet = openForRead<VyrDisplaySet>(modelDisplaySetOf(insert.database()));
    if (!displaySet)
        return insert.body();

    // The ids are collected first, so that each representation is closed again before any
    // properties are opened for writing.
    KxDbObjectIdArray propertyIds;
    for (const KxDbObjectId repId : displaySet->displayRepIds(insert.isA()))
        if (const auto rep = openForRead<VyrDbDoorModelDisplayRep>(repId))
            propertyIds.push_back(rep->displayPropsId());

    // The settings change under this transaction, which nothing here commits. The returned body is
    // computed before the transaction is destroyed, so it still sees the changed settings.
    const KxDbTransaction undone;
    for (const KxDbObjectId id : propertyIds)
        if (const auto properties = openForWrite<VyrDbDoorModelDisplayProps>(id))
            properties->setComponentSetting(false);
    return insert.body();
}

Body frameBodyOf(const VyrDbGridAssembly& assembly)
{
    // A height of zero or less can't be extruded, so the assembly's own body is used, as it is
    // when the profile yields nothing.
    const Body frame = assembly.height() > 0 ? assembly.profile().extrude(kZAxis * assembly.height()) : Body();
    return frame.isEmpty() ? assembly.body() : frame;
}

Body realBodyOf(const KxDbEntity& entity)
{
    // The special kinds are tested before the general one. The convex hull fills the recesses of a
    // door or other insert; plainBodyOf leaves them.
    if (const auto* insert = VyrDbDoorBase::cast(&entity))
        return closedBodyOf(*insert).convexHull();
    if (const auto* assembly = VyrDbGridAssembly::cast(&entity))
        return frameBodyOf(*assembly);
    const auto* familyEntity = VyrDbEntity::cast(&entity);
    // An empty body tells getEntityBodyReal to use the displayed one.
    return familyEntity ? familyEntity->body() : Body();
}

/// Without openings, holes and any modifiers.
Body plainBodyOf(const KxDbEntity& entity)
{
    if (const auto* wall = VyrDbWall::cast(&entity))
        return wall->getBody({.envelope = true, .joints = true});
    if (const auto* insert = VyrDbDoorBase::cast(&entity))
        return closedBodyOf(*insert);
    if (entity.isKindOf(VyrDbStructuralMember::desc()) || entity.isKindOf(VyrDbSlabBase::desc()))
        return VyrDbElement::cast(&entity)->getBody({});
    return realBodyOf(entity);
}

CsBodies componentsOf(const KxDbEntity& entity)
{
    if (const auto* member = VyrDbStructuralMember::cast(&entity))
        return member->getComponentBodies({});
    if (entity.isKindOf(VyrDbWall::desc()) || entity.isKindOf(VyrDbSlabBase::desc()))
        return VyrDbElement::cast(&entity)->getComponentBodies(VyrBodyDetail::all());
    const auto* familyEntity = VyrDbEntity::cast(&entity);
    return familyEntity ? CsBodies{familyEntity->body()} : CsBodies();
}

void addBodyModifiers(const VyrDbElement& element, CsDbModifiers& modifiers)
{
    for (const auto& [kind, body] : element.bodyModifiers()) {
        // A kind that is neither subtractive nor merging counts as additive.
        auto& list = kind == VyrBodyModifier::Kind::subtractive ? modifiers.mSubtractive
                     : kind == VyrBodyModifier::Kind::merging   ? modifiers.mMerging
                                                                : modifiers.mAdditive;
        // Body modifiers have no source object, so that field stays empty, unlike for
        // interferences.
        list.push_back({body, {}});
    }
}

void addInterferences(const VyrDbElement& element, CsDbModifiers& modifiers)
{
    for (const VyrInterference& entry : element.interferences()) {
        auto& list = entry.kind == VyrInterference::Kind::additive ? modifiers.mAdditive : modifiers.mSubtractive;
        list.push_back({element.interferenceBody(entry), entry.object});
    }
}

/// Whatever interferes with a frame is a part of it.
void addFrameParts(const VyrDbGridAssembly& assembly, CsDbModifiers& modifiers)
{
    for (const VyrInterference& entry : assembly.interferences()) {
        const Body body = CsDbGeoFace3dManager::instance().getEntityBodyReal(entry.object);
        // Goes from the part's own coordinates to world and from there into the assembly's. For
        // unrotated axes, a part at x = 12 and an assembly at x = 10 put it at x = 2.
        const KxGeMatrix3d intoFrame = assembly.ecs().inverse() * CsDbUtils::getEcsMat(entry.object, false);
        modifiers.mAdditive.push_back({body.transformed(intoFrame), entry.object});
    }
}

/// An addition that does not reach the element has no face of it to be a sub area of.
void addDetachedPieces(Body& body, const CsArray<CsDbModifiers::Modifier>& additions)
{
    if (additions.empty())
        return;
    // Uniting first lets additions that touch each other count as one lump. If one of them reaches
    // the body, the whole lump is left out here; only lumps wholly apart from the body are joined
    // to it.
    Body extended = body;
    apply(extended, BoolOperType::unite, additions);
    for (const Body& lump : extended.decomposeIntoLumps())
        if (lump.interfere(body) == Tessor::BodyInterferenceType::apart)
            apply(body, BoolOperType::unite, lump);
}

void makeDisjoint(CsArray<CsDbModifiers::Modifier>& modifiers)
{
    // The earlier modifier keeps the overlap. For spans 0 to 4 and 3 to 6, the second becomes 4 to
    // 6, so the order of the list affects the result.
    for (auto earlier = modifiers.begin(); earlier != modifiers.end(); ++earlier)
        for (auto later = earlier + 1; later != modifiers.end(); ++later)
            apply(later->mBody, BoolOperType::subtract, earlier->mBody);
}

} // namespace

void CsDbGeoFace3dManager::setActive(bool active, bool clear)
{
    mActive = active;
    if (clear)
        clearCache();
}

void CsDbGeoFace3dManager::clearCache()
{
    // The flags are reset along with the display set, so a caller that needs particular flags must
    // set them again afterwards.
    mDisplaySetId = {};
    mFlags = {};
}

KxDbObjectId CsDbGeoFace3dManager::displaySetId()
{
    // The lookup is repeated only when the cached id is no longer live.
    if (!mDisplaySetId.isLive())
        mDisplaySetId = modelDisplaySetOf(workingDatabase());
    return mDisplaySetId;
}

Body CsDbGeoFace3dManager::getEntityBodyDisplayed(const VyrDbObjectId& id)
{
    const auto entity = openForRead<KxDbEntity>(id);
    return entity ? VyrCapture(displaySetId()).bodyOf(*entity) : Body();
}

Box3 CsDbGeoFace3dManager::getEntityBoxDisplayed(const VyrDbObjectId& id, const KxGeMatrix3d& matrix)
{
    const auto entity = openForRead<KxDbEntity>(id);
    return entity ? VyrCapture(displaySetId()).extentsOf(*entity, matrix) : Box3();
}

Body CsDbGeoFace3dManager::getEntityBodyReal(const VyrDbObjectId& id)
{
    const auto entity = openForRead<KxDbEntity>(id);
    const Body body = entity ? realBodyOf(*entity) : Body();
    return body.isEmpty() ? getEntityBodyDisplayed(id) : body;
}

CsBodies CsDbGeoFace3dManager::getEntityBodyRealComponents(const VyrDbObjectId& id)
{
    const auto entity = openForRead<KxDbEntity>(id);
    if (!entity)
        return {};
    CsBodies components = componentsOf(*entity);
    // Entities outside the family have no components and are given as one displayed body.
    return components.empty() ? CsBodies{getEntityBodyDisplayed(id)} : components;
}

Body CsDbGeoFace3dManager::getEntityBodyRealClean(const VyrDbObjectId& id)
{
    return cleanBody(id, mFlags);
}

Body CsDbGeoFace3dManager::getEntityBodyRealCleanNoFlags(const VyrDbObjectId& id)
{
    // With both flags set, no modifier kind is folded in as included, whatever mFlags holds.
    return cleanBody(id, {.interference = true, .bodyModifiers = true});
}

Body CsDbGeoFace3dManager::cleanBody(const VyrDbObjectId& id, BodyFlags flags)
{
    const auto entity = openForRead<KxDbEntity>(id);
    Body body = entity ? plainBodyOf(*entity) : Body();
    if (body.isEmpty())
        body = getEntityBodyDisplayed(id);

    // The flags are negated: a kind not wanted as a sub area belongs to the body. With
    // interference set and bodyModifiers not, the body modifiers are worked in here and the
    // interferences are fetched below.
    const CsDbModifiers included = modifiersOf(id, {!flags.interference, !flags.bodyModifiers});
    apply(body, BoolOperType::unite, included.mAdditive);
    apply(body, BoolOperType::unite, included.mMerging);
    // Subtracting last lets the cuts go through the additions as well.
    apply(body, BoolOperType::subtract, included.mSubtractive);

    const CsDbModifiers subAreas = modifiersOf(id, flags);
    // Merging pieces join the body under either setting. The subtractive sub areas are not
    // applied, so the clean body is still whole where they cut.
    apply(body, BoolOperType::unite, subAreas.mMerging);
    addDetachedPieces(body, subAreas.mAdditive);
    return body;
}

CsDbModifiers CsDbGeoFace3dManager::getEntityModifiers(const VyrDbObjectId& id, bool asSubAreas)
{
    // False asks for the kinds whose flags are set, true for the others. With interference set and
    // bodyModifiers not, false gives the interferences and true the body modifiers.
    return modifiersOf(id, {mFlags.interference != asSubAreas, mFlags.bodyModifiers != asSubAreas});
}

CsDbModifiers CsDbGeoFace3dManager::modifiersOf(const VyrDbObjectId& id, BodyFlags wanted)
{
    CsDbModifiers modifiers;
    const auto element = openForRead<VyrDbElement>(id);
    if (const auto* assembly = VyrDbGridAssembly::cast(element.get())) {
        // For a grid assembly only interferences count, and only if it includes them; its body
        // modifiers are not collected.
        if (wanted.interference && assembly->includesInterferences())
            addFrameParts(*assembly, modifiers);
    } else if (element) {
        if (wanted.bodyModifiers)
            addBodyModifiers(*element, modifiers);
        if (wanted.interference)
            addInterferences(*element, modifiers);
    }
    return modifiers;
}

CsDbModifiers CsDbGeoFace3dManager::getEntityModifiersClean(const VyrDbObjectId& id)
{
    CsDbModifiers pieces = getEntityModifiers(id, false);
    // The clean body already contains the merging pieces, so they must not be handed out again.
    pieces.mMerging.clear();
    const Body clean = pieces.isEmpty() ? Body() : getEntityBodyRealClean(id);
    if (clean.isEmpty())
        return pieces;

    // The additions must be reduced while the cuts still have their full extent. Along one axis,
    // take a clean body from 0 to 10, an addition from 8 to 14 and a cut from 9 to 12. The
    // addition becomes 12 to 14 and the cut 9 to 10. Had the cut been trimmed first, the addition
    // would have kept 10 to 12 as well.
    for (auto& addition : pieces.mAdditive) {
        apply(addition.mBody, BoolOperType::subtract, clean);
        apply(addition.mBody, BoolOperType::subtract, pieces.mSubtractive);
    }
    for (auto& cut : pieces.mSubtractive)
        cut.mBody = safeBodyBoolOperationResult(cut.mBody, clean, BoolOperType::intersect);
    // Overlaps are removed within each list, so that no region is counted twice among the
    // additions or among the cuts.
    makeDisjoint(pieces.mAdditive);
    makeDisjoint(pieces.mSubtractive);
    return pieces;
}
