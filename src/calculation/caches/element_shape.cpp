/*
 * Fetches the bodies, modifiers and openings of one element on first request and keeps them in
 * optional slots. Some slots feed on others: the reach needs the clean body and both sets of
 * modifiers, the swept bodies need the clean body, and the working body is the clean one when no
 * modifiers are applied. No method empties a slot again, so a shape goes on describing the element
 * as it was when each value was first read.
 */
#include "calculation/caches/element_shape.hpp"

#include "calculation/caches/lazy.hpp"
#include "calculation/calculation_manager.hpp"
#include "family/elements/wall.hpp"
#include "framework/drawing_utils.hpp"
#include "geometry/geometry_manager.hpp"

namespace {

CsDbGeoFace3dManager& faceManager()
{
    return CsDbGeoFace3dManager::instance();
}

} // namespace

ElementShape::ElementShape(const VyrDbObjectId& id) : mId(id), mEcsMat(CsDbUtils::getEcsMat(id, true)) {}

const Box3& ElementShape::reach()
{
    return lazy(mReach, [&] {
        Box3 box = cleanBody().interval();
        // Subtractive modifiers count as well: the box has to cover all that the element acts on,
        // not just the material it has.
        for (const auto* modifiers : {&separateModifiers(), &appliedModifiers()})
            for (const auto* list : {&modifiers->mAdditive, &modifiers->mMerging, &modifiers->mSubtractive})
                for (const auto& modifier : *list)
                    box.add(modifier.mBody.interval());
        return box;
    });
}

const Tessor::Body& ElementShape::realBody()
{
    return lazy(mRealBody, [&] { return faceManager().getEntityBodyReal(mId); });
}

const CsBodies& ElementShape::components()
{
    return lazy(mComponents, [&] { return faceManager().getEntityBodyRealComponents(mId); });
}

const Tessor::Body& ElementShape::cleanBody()
{
    return lazy(mCleanBody, [&] { return faceManager().getEntityBodyRealCleanNoFlags(mId); });
}

const Tessor::Body& ElementShape::workingBody()
{
    // Without applied modifiers the clean body already is the answer, which spares another costly
    // request. The slot then holds its own copy.
    return lazy(mWorkingBody,
                [&] { return appliedModifiers().isEmpty() ? cleanBody() : faceManager().getEntityBodyRealClean(mId); });
}

const Tessor::Body& ElementShape::sweptUp()
{
    const auto& manager = VyrDbRbkCalculationManager::instance();
    // A limit of 10 sweeps the body by 20, twice as far as towerOn raises the shells of a room.
    return lazy(mSweptUp, [&] { return swept(kZAxis, 2 * manager.getCeilingDetectionTopHeightLimit()); });
}

const Tessor::Body& ElementShape::sweptDown()
{
    const auto& manager = VyrDbRbkCalculationManager::instance();
    return lazy(mSweptDown, [&] { return swept(-kZAxis, 2 * manager.getFloorCeilingDetectionHeightLimit()); });
}

// The direction is the world's, so an element whose own axes are tilted is still swept straight up
// or down. The inverse has to be that of the same altered matrix, to bring the result back into
// the element's own coordinates.
Tessor::Body ElementShape::swept(const KxGeVector3d& direction, double distance)
{
    // Turned as in the world, but kept near the origin, where the numbers are at their best.
    KxGeMatrix3d upright = mEcsMat;
    upright.origin = kOrigin;
    return faceManager()
        .getBodyExtrusion(cleanBody().transformed(upright), direction, distance, true)
        .transformed(upright.inverse());
}

const CsDbModifiers& ElementShape::separateModifiers()
{
    return lazy(mSeparateModifiers, [&] { return faceManager().getEntityModifiers(mId, false); });
}

const CsDbModifiers& ElementShape::appliedModifiers()
{
    return lazy(mAppliedModifiers, [&] { return faceManager().getEntityModifiers(mId, true); });
}

const CsBodies& ElementShape::holes()
{
    return lazy(mHoles, [&] {
        CsBodies bodies;
        VyrDbRbkGeometryManager::instance().getHoleBodies(mId, bodies);
        return bodies;
    });
}

const CsArray<ElementShape::Opening>& ElementShape::openings()
{
    return lazy(mOpenings, [&] { return readOpenings(); });
}

std::optional<VyrDbStructuralMember::Kind> ElementShape::memberKind()
{
    // Not done with lazy, since there may be no kind to store. For an element that is no member,
    // or cannot be opened, the slot stays empty and the test runs again at the next call.
    if (!mMemberKind && mId.isKindOf(VyrDbStructuralMember::desc()))
        if (const auto member = openForRead<VyrDbStructuralMember>(mId))
            mMemberKind = member->memberKind();
    return mMemberKind;
}

CsArray<ElementShape::Opening> ElementShape::readOpenings() const
{
    KxDbObjectIdArray insertIds;
    // The class must match exactly: for an object of a class derived from VyrDbWall the list stays
    // empty, though isKindOf would accept it.
    if (const auto wall = openForRead<VyrDbWall>(mId); wall && wall->isA() == VyrDbWall::desc())
        insertIds = wall->getOpenings();

    CsArray<Opening> result;
    for (const KxDbObjectId insertId : insertIds) {
        const VyrDbObjectId id = CsDbUtils::copyVyrId(insertId, mId);
        Tessor::Body body;
        VyrDbRbkGeometryManager::instance().getOpeningBody(id, mId, body);
        // The body comes in the wall's coordinates, so it goes to the world and then into the
        // opening's own axes before its box is taken. An opening 1 wide and 0.3 deep, turned by 30
        // degrees against the wall's axes, would measure about 0.76 along the wall's y, but 0.3
        // along its own. This must happen before the body is moved into the result.
        const double depth = body.transformed(CsDbUtils::getEcsMat(id, true).inverse() * mEcsMat).interval().size().y;
        result.push_back({id, std::move(body), depth});
    }
    return result;
}
