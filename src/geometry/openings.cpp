/*
 * Finds where an opening sits and what it removes from its wall. The place comes from the
 * opening's curve, folded for a corner window and carried into the working drawing, with the outer
 * side taken from the host's curve where there is one. The removed body comes from temporary
 * copies: the wall is copied with just this opening, built with and without openings, and the two
 * results are subtracted.
 */
#include "geometry/geometry_manager.hpp"

#include "family/base/services.hpp"
#include "family/elements/inserts.hpp"
#include "family/elements/wall.hpp"
#include "framework/cache_manager.hpp"
#include "framework/drawing_utils.hpp"
#include "host/database/block_record.hpp"
#include "host/database/transaction.hpp"
#include "host/runtime/application.hpp"

namespace {

using Tessor::Body;
using Tessor::BoolOperType;

// Modifiers and interferences are on in both details, so they cancel out when the bodies are
// subtracted and only what the openings remove is left.
constexpr VyrBodyDetail kWithOpenings{.openings = true, .bodyModifiers = true, .interferences = true};
constexpr VyrBodyDetail kWithoutOpenings{.envelope = true, .bodyModifiers = true, .interferences = true};

// Null for anything but a window that has corner data; callers use this to tell corner windows
// from plain openings.
const VyrCornerWindowData* cornerOf(const VyrDbEntity& opening)
{
    const auto* window = VyrDbWindow::cast(&opening);
    return window && window->getCornerWindowData() ? &*window->getCornerWindowData() : nullptr;
}

KxGeMatrix3d intoWorkingDrawing(const VyrDbObjectId& id)
{
    KxGeMatrix3d matrix;
    CsDbCacheManager::instance().getXRefMatrixForObject(id, matrix);
    return matrix;
}

/// The part of an opening's curve that lies in the wall, in the coordinates of its drawing.
KxGeCurve3d legIn(const VyrDbEntity& opening, const KxGeCurve3d& curve, const VyrDbObjectId& wallId)
{
    const VyrCornerWindowData* corner = cornerOf(opening);
    if (!corner || wallId.isNull())
        return curve;
    // The corner distance is a length, while the curve wants a fraction: 1.2 along a curve 3 long
    // is 0.4.
    const KxGePoint3d bend = curve.pointAt(corner->cornerDistance / curve.length());
    if (wallId.hostId() == corner->firstWall)
        return {curve.start(), bend};
    // The fold is defined in the window's own coordinates, so the leg is taken into them, folded
    // and brought back. Any wall other than the first is treated as the second.
    const KxGeMatrix3d fold = opening.ecs() * VyrDbWindow::cast(&opening)->cornerFold() * opening.ecs().inverse();
    return KxGeCurve3d(bend, curve.end()).transformed(fold);
}

/// To the left of the entity's curve, where that passes the point.
std::optional<KxGeVector3d> leftOf(const VyrDbObjectId& id, const KxGePoint3d& point)
{
    const auto entity = openForRead<VyrDbEntity>(id);
    const KxGeSimpleCurves curves = entity ? entity->curve() : KxGeSimpleCurves();
    if (curves.empty())
        return std::nullopt;
    // The point is given in working drawing coordinates, so the curve must be carried there before
    // the nearest parameter is sought.
    const KxGeCurve3d curve = curves.front().transformed(intoWorkingDrawing(id));
    return curve.tangentAt(curve.closestParameter(point)).perpVector();
}

/// Copies the wall into the block and sets a copy of the opening into it. A corner window needs both of its walls.
KxDbObjectId wallCopyWithOnly(const VyrDbEntity& opening, KxDbObjectId wallId, KxDbObjectId blockId)
{
    KxDbObjectId wallCopyId, otherCopyId;
    const auto* anchor = VyrDbWallOpeningAnchor::cast(opening.anchor());
    if (!anchor || failed(CsDbUtils::createTmpEntityFor(wallId, blockId, wallCopyId)))
        return {};

    const VyrCornerWindowData* corner = cornerOf(opening);
    const bool isSecondWall = corner && wallId != corner->firstWall;
    if (corner)
        CsDbUtils::createTmpEntityFor(isSecondWall ? corner->firstWall : corner->secondWall, blockId, otherCopyId);

    auto anchorCopy = anchor->clone();
    // The anchor copy must refer to the first wall. When the wall asked for is the second one, the
    // first is the other copy.
    anchorCopy->setReferencedObject(isSecondWall ? otherCopyId : wallCopyId);
    auto openingCopy = cloneOf(opening);
    openingCopy->setAnchor(std::move(anchorCopy));
    const auto block = openForWrite<KxDbBlockTableRecord>(blockId);
    // The id returned is that of the wall, since its body is what gets measured; the opening only
    // has to be in the same block.
    return block && block->append(std::move(openingCopy)) ? wallCopyId : KxDbObjectId();
}

/// What the first bodies have and the second have not; nothing when any of the booleans fails.
std::optional<Body> difference(const CsBodies& before, const CsBodies& after)
{
    auto& faceManager = CsDbGeoFace3dManager::instance();
    Body result;
    // Each body is copied, so cutting it leaves the caller's list as it was. With an empty second
    // list nothing is cut, and the result is simply the union of the first.
    for (Body lost : before) {
        for (const Body& kept : after)
            if (!faceManager.safeBodyBoolOperation(lost, kept, BoolOperType::subtract))
                return std::nullopt;
        if (!faceManager.safeBodyBoolOperation(result, lost, BoolOperType::unite))
            return std::nullopt;
    }
    return result;
}

// Tries three ways, from finest to coarsest: layer against layers, then the union of all layers
// before against the union after, and last the wall's single bodies. A later way runs only when a
// boolean in the earlier one failed.
std::optional<Body> voidIn(const VyrDbWall& wall)
{
    const CsBodies before = wall.getComponentBodies(kWithoutOpenings);
    const CsBodies after = wall.getComponentBodies(kWithOpenings);
    if (before.empty() || after.empty())
        return std::nullopt;
    if (auto byLayer = difference(before, after))
        return byLayer;

    const auto allBefore = difference(before, {}), allAfter = difference(after, {});
    if (auto atOnce = allBefore && allAfter ? difference({*allBefore}, {*allAfter}) : std::nullopt)
        return atOnce;
    return difference({wall.getBody(kWithoutOpenings)}, {wall.getBody(kWithOpenings)});
}

} // namespace

VyrRbkOpeningPlace VyrDbRbkGeometryManager::getGeoMiddlePointAndOuterDirection(const VyrDbObjectId& openingId,
                                                                               const VyrDbObjectId& wallId)
{
    const auto opening = openForRead<VyrDbEntity>(openingId);
    const KxGeSimpleCurves curves = opening ? opening->curve() : KxGeSimpleCurves();
    if (curves.empty())
        return {};

    // The leg is cut and folded in the opening's own drawing first, because `legIn` uses matrices
    // of that drawing; only then is it moved to the working drawing.
    const KxGeCurve3d leg = legIn(*opening, curves.front(), wallId).transformed(intoWorkingDrawing(openingId));
    VyrRbkOpeningPlace place{getCurveMidPoint(leg), leg.tangentAt(0.5).perpVector()};
    if (const auto* anchor = VyrDbCurveAnchor::cast(opening->anchor())) {
        const VyrDbObjectId host =
            wallId.isNull() ? CsDbUtils::copyVyrId(anchor->referencedObject(), openingId) : wallId;
        // The direction taken from the leg stays when the host has no curve. Otherwise the host's
        // left side decides, negated when the anchor says that the outer side is on the right.
        if (const auto left = leftOf(host, place.mMiddlePoint))
            place.mOuterDirection = anchor->isOuterSideRight() ? -*left : *left;
    }
    return place;
}

ErrorStatus VyrDbRbkGeometryManager::getOpeningBody(const VyrDbObjectId& openingId, const VyrDbObjectId& wallId,
                                                    Body& body)
{
    body = {};
    const auto opening = openForRead<VyrDbEntity>(openingId);
    if (!opening)
        return ErrorStatus::unsuitable;

    const VyrTemporaryChanges inWorkingDrawing(workingDatabase()), inOwnDrawing(opening->database());
    // Declared before `wall`, so the wall is released before the transaction ends. The transaction
    // is not committed here, and the result is copied out while it is still open.
    const KxDbTransaction undone;
    KxDbObjectId blockId;
    CsDbUtils::createTmpBTRec(opening->database(), blockId);
    const auto wall = openForRead<VyrDbWall>(wallCopyWithOnly(*opening, wallId, blockId));
    const std::optional<Body> lost = wall ? voidIn(*wall) : std::nullopt;
    if (!lost)
        return ErrorStatus::unsuitable;
    body = *lost;
    return ErrorStatus::ok;
}
