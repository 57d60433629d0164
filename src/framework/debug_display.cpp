/*
 * Draws profiles, faces and bodies as closed polylines in the working drawing, a body by way of
 * its faces and a face by way of its loops, and holds one shared set of debug switches.
 */
#include "framework/drawing_utils.hpp"

#include "family/profiles/profile.hpp"
#include "framework/polylines.hpp"
#include "host/database/database.hpp"
#include "host/runtime/application.hpp"

namespace {

void draw(std::unique_ptr<KxDbEntity> entity, std::uint8_t colour)
{
    entity->setColor({colour});
    // Without a working drawing the entity is destroyed with its pointer and nothing is drawn.
    if (KxDbDatabase* drawing = workingDatabase())
        drawing->addToModelSpace(std::move(entity));
}

} // namespace

void CsDbUtils::dbgDisplayProfile(const VyrGeProfile& profile, std::uint8_t colour, std::uint8_t holeColour)
{
    // A negative signed area marks a hole, so a ring of area -4 gets holeColour.
    for (const VyrGeRing& ring : profile.rings())
        draw(std::make_unique<KxDbPolyline>(verticesOf(ring), true), ring.area() < 0 ? holeColour : colour);
}

void CsDbUtils::dbgDisplayFace(const Tessor::Face& face, std::uint8_t colour)
{
    for (const Tessor::Loop& loop : face.loops)
        draw(std::make_unique<KxDb3dPolyline>(loop, true), colour);
}

void CsDbUtils::dbgDisplayBody(const Tessor::Body& body, std::uint8_t colour)
{
    for (const Tessor::Face& face : body.faces())
        dbgDisplayFace(face, colour);
}

CsDbDialogDebugData& CsDbDebug::data()
{
    static CsDbDialogDebugData switches;
    return switches;
}
