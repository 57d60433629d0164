#include "calculation/body_operations.hpp"

#include "geometry/face_manager.hpp"

namespace bodies {
namespace {

using Tessor::Body;
using Tessor::BodyInterferenceType;
using Tessor::BoolOperType;

bool boxesOverlap(const Body& a, const Body& b)
{
    return a.interval().overlaps(b.interval(), -Tessor::gEpsAbs);
}

} // namespace

bool meet(const Body& a, const Body& b)
{
    return a.interval().overlaps(b.interval(), Tessor::gEpsAbs) && a.interfere(b) != BodyInterferenceType::apart;
}

bool overlap(const Body& a, const Body& b)
{
    return boxesOverlap(a, b) && a.interfere(b) == BodyInterferenceType::overlapping;
}

void unite(Body& body, const Body& other)
{
    CsDbGeoFace3dManager::instance().safeBodyBoolOperation(body, other, BoolOperType::unite);
}

bool subtract(Body& body, const Body& cutter)
{
    return !boxesOverlap(body, cutter) ||
           CsDbGeoFace3dManager::instance().safeBodyBoolOperation(body, cutter, BoolOperType::subtract);
}

void intersect(Body& body, const Body& other)
{
    if (boxesOverlap(body, other))
        CsDbGeoFace3dManager::instance().safeBodyBoolOperation(body, other, BoolOperType::intersect);
    else
        body = {};
}

void cutAt(Body& body, double height)
{
    if (body.interval().max.z > height + Tessor::gEpsAbs)
        CsDbGeoFace3dManager::instance().sectionBody(body, {{0, 0, height}, kZAxis});
}

} // namespace bodies
