/*
 * Runs the modeller's boolean operations on bodies and profiles so that a Tessor::Failure ends
 * here and does not reach the caller. Body operations are tried at the current tolerances first
 * and then along a ladder of scaled ones; profile operations run once, with one finer retry for an
 * intersection. Failures add to mFailureCount, which takeFailureCount hands out and resets.
 */
#include "geometry/face_manager.hpp"

#include "geometry/tolerances.hpp"

#include <utility>

namespace {

using Tessor::Body;
using Tessor::BoolOperType;

// Tried in this order, so a result at 100 times the usual tolerances is accepted only after every
// smaller factor has failed.
constexpr std::array kToleranceLadder{0.001, 0.01, 0.1, 1.0, 10.0, 100.0};
constexpr double kFinestPointTolerance = 1e-12;

/// Scales the modeller's two tolerances for its scope.
class ScaledTolerances {
public:
    explicit ScaledTolerances(double factor)
    {
        // These settings are global to the modeller. The members took the old values before this
        // body runs, which lets the destructor put them back.
        Tessor::setEpsAbs(mAbsolute * factor);
        Tessor::setEpsNor(mNormal * factor);
    }

    ScaledTolerances(const ScaledTolerances&) = delete;
    ScaledTolerances& operator=(const ScaledTolerances&) = delete;

    ~ScaledTolerances()
    {
        Tessor::setEpsAbs(mAbsolute);
        Tessor::setEpsNor(mNormal);
    }

private:
    double mAbsolute = Tessor::gEpsAbs;
    double mNormal = Tessor::gEpsNor;
};

template <class Operation>
std::optional<Body> tryOnce(const Operation& operation)
{
    try {
        // An invalid body counts as a failed attempt, just as an exception does.
        Body result = operation();
        return result.isValid() ? std::optional(std::move(result)) : std::nullopt;
    } catch (const Tessor::Failure&) {
        return std::nullopt;
    }
}

/// Sets the target to the first valid result, if any.
template <class Operation>
bool tryAlongLadder(Body& target, const Operation& operation)
{
    std::optional<Body> result = tryOnce(operation);
    for (auto factor = kToleranceLadder.begin(); !result && factor != kToleranceLadder.end(); ++factor) {
        // Ends with each round, so the factors do not multiply up: at 0.01 the modeller works with
        // a hundredth of the original tolerances, not of the previous round's.
        const ScaledTolerances scaled(*factor);
        result = tryOnce(operation);
    }
    // Assigned only after the last attempt, because the operation may read the very body that is
    // the target.
    if (result)
        target = std::move(*result);
    return result.has_value();
}

std::optional<VyrGeProfile> combine(const VyrGeProfile& a, const VyrGeProfile& b, BoolOperType operation)
{
    switch (operation) {
    case BoolOperType::unite: return a.unite(b);
    case BoolOperType::subtract: return a.subtract(b);
    case BoolOperType::intersect: return a.intersect(b);
    }
    return std::nullopt;
}

bool areApart(const VyrGeProfile& a, const VyrGeProfile& b)
{
    constexpr auto outside = VyrGeProfile::Containment::outside;
    return !a.getExtents().overlaps(b.getExtents()) ||
           (a.pointContainment(b.centroid()) == outside && b.pointContainment(a.centroid()) == outside);
}

} // namespace

bool CsDbGeoFace3dManager::safeBodyBoolOperation(Body& a, const Body& b, BoolOperType operation)
{
    const bool done = tryAlongLadder(a, [&] { return a.boolOper(b, operation); });
    // A whole ladder counts as one failure, however many attempts it took.
    mFailureCount += !done;
    return done;
}

Body CsDbGeoFace3dManager::safeBodyBoolOperationResult(const Body& a, const Body& b, BoolOperType operation)
{
    Body result = a;
    return safeBodyBoolOperation(result, b, operation) ? result : Body();
}

bool CsDbGeoFace3dManager::sectionBody(Body& body, const Tessor::Plane& plane)
{
    const bool done = tryAlongLadder(body, [&] { return body.section(plane); });
    mFailureCount += !done;
    return done;
}

bool CsDbGeoFace3dManager::safeProfileBoolOperation(VyrGeProfile& a, const VyrGeProfile& b, BoolOperType operation)
{
    try {
        // Having no result is not a failure here: a becomes empty and the call returns true. After
        // an exception a keeps its value.
        a = combine(a, b, operation).value_or(VyrGeProfile());
        return true;
    } catch (const Tessor::Failure&) {
        ++mFailureCount;
        return false;
    }
}

std::optional<VyrGeProfile> CsDbGeoFace3dManager::safeProfileBoolOperationResult(const VyrGeProfile& a,
                                                                                 const VyrGeProfile& b,
                                                                                 BoolOperType operation)
{
    try {
        std::optional<VyrGeProfile> result = combine(a, b, operation);
        // An intersection without a result is believed if the profiles seem apart; otherwise it is
        // repeated once with the finest point tolerance. The caller gets null both for no result
        // and for a failure, but only the failure is counted.
        if (!result && operation == BoolOperType::intersect && !areApart(a, b))
            return a.intersect(b, {.point = kFinestPointTolerance});
        return result;
    } catch (const Tessor::Failure&) {
        ++mFailureCount;
        return std::nullopt;
    }
}

std::size_t CsDbGeoFace3dManager::takeFailureCount()
{
    return std::exchange(mFailureCount, 0);
}

bool CsDbGeoFace3dManager::areBoxesIntersecting(const Tessor::Interval3d& a, const Tessor::Interval3d& b)
{
    return a.overlaps(b, kTouchTolerance);
}
