/*
 * Turns the members of one element into the entity that stands for it. `FileReader::create` calls
 * the function that fits the element's type and adds the result to the model space, so the entity
 * is not yet in the database when it is returned. The functions ask for the members they know;
 * whatever has not been asked for by the end of reading is refused.
 */
#include "app/drawing/reader/file_reader.hpp"

#include "family/annotation/mv_block_reference.hpp"
#include "family/elements/grid_assemblies.hpp"
#include "family/elements/member.hpp"
#include "family/elements/plan_geometry.hpp"
#include "family/elements/slabs.hpp"
#include "family/elements/wall.hpp"
#include "family/styles/element_styles.hpp"
#include "host/entities/block_reference.hpp"

namespace app {
namespace {

/// The cosine of the steepest pitch that a roof can have, about 89.4 degrees.
constexpr double kSteepestPitch = 0.01;
constexpr int kMostRows = 100;

template <class Frame>
std::unique_ptr<Frame> readFrame(Members& frame, KxDbObjectId style)
{
    const KxGeCurve2d line = readCentreLine(frame, VyrDbFrameStyle::frameDepthOf(style));
    // Read in a statement of its own, since C++ leaves the order of a call's arguments open. This
    // way a bad base is refused before a bad height.
    const double base = frame["base"].coordinate();
    return std::make_unique<Frame>(style, line, base, frame["height"].size());
}

KxGePoint3dArray readUnderside(const Value& points)
{
    KxGePoint3dArray underside = readPolygon(points);
    // The z of the unit normal is the cosine of the pitch: 1 for a flat underside, 0.5 at 60
    // degrees. Its sign depends on which way round the corners run, so both directions are
    // accepted.
    if (std::abs(Tessor::areaVector(underside).normalized().z) < kSteepestPitch)
        points.refuse("must not be upright");
    return underside;
}

template <class Reference>
std::unique_ptr<Reference> placed(KxDbObjectId block, Members& members)
{
    const Point3 at = members["at"].point3();
    return std::make_unique<Reference>(block, at, members.get("rotation", &Value::angle));
}

} // namespace

FileReader::Entity FileReader::readWall(Members& wall)
{
    // The style comes first, as the depth of its layers is needed to read the centre line.
    const KxDbObjectId style = styleOf(wall["style"], "wall");
    const KxGeCurve2d line = readCentreLine(wall, openForRead<VyrDbWallStyle>(style)->layerDepths().back());
    const double base = wall["base"].coordinate();
    return std::make_unique<VyrDbWall>(style, line, base, wall["height"].size());
}

FileReader::Entity FileReader::readCurtainWall(Members& wall)
{
    return readFrame<VyrDbCurtainWall>(wall, styleOf(wall["style"], "curtainWall"));
}

FileReader::Entity FileReader::readCurtainWallUnit(Members& unit)
{
    return readFrame<VyrDbCurtainWallUnit>(unit, styleOf(unit["style"], "curtainWall"));
}

FileReader::Entity FileReader::readSlab(Members& slab)
{
    const KxDbObjectId style = styleOf(slab["style"], "slab");
    VyrGeProfile outline = readOutline(slab, unnamedEdges());
    return std::make_unique<VyrDbSlab>(style, std::move(outline), slab["top"].coordinate());
}

FileReader::Entity FileReader::readRoofSlab(Members& slab)
{
    const KxDbObjectId style = styleOf(slab["style"], "slab");
    const KxGePoint3dArray underside = readUnderside(slab["underside"]);
    return std::make_unique<VyrDbRoofSlab>(style, underside, readHoles(slab, unnamedEdges()));
}

FileReader::Entity FileReader::readRoof(Members& roof)
{
    const KxDbObjectId style = styleOf(roof["style"], "slab");
    KxArray<KxGePoint3dArray> undersides;
    // A roof needs at least one underside, and the pitch of each is tested on its own.
    for (const Value& underside : roof["undersides"].items(1, kMostParts))
        undersides.push_back(readUnderside(underside));
    return std::make_unique<VyrDbRoof>(style, undersides, readHoles(roof, unnamedEdges()));
}

FileReader::Entity FileReader::readColumn(Members& column)
{
    const KxDbObjectId style = styleOf(column["style"], "member");
    VyrGeRing outline = readRing(column["outline"], unnamedEdges());
    const double base = column["base"].coordinate();
    return VyrDbStructuralMember::column(style, std::move(outline), base, column["height"].size());
}

FileReader::Entity FileReader::readBeam(Members& beam)
{
    const KxDbObjectId style = styleOf(beam["style"], "member");
    const Point3 from = beam["from"].point3(), to = beam["to"].point3();
    // Compares the plan alone: a beam from (0, 0, 0) to (0, 0, 3) is refused, while a sloping one
    // passes.
    if (areEqual(from.xy(), to.xy()))
        beam.refuse("it has no length in plan");
    const double width = beam["width"].size();
    return VyrDbStructuralMember::beam(style, from, to, width, beam["depth"].size());
}

FileReader::Entity FileReader::readMassElement(Members& mass)
{
    Solid solid = readSolid(mass, unnamedEdges());
    auto element = std::make_unique<VyrDbMassElement>(solid.kind, std::move(solid.body), solid.system);
    // Without this member the element keeps the style that its constructor gave it.
    if (const auto style = mass.find("style"))
        element->setStyleId(styleOf(*style, "member"));
    return element;
}

FileReader::Entity FileReader::readBlock(Members& block)
{
    return placed<KxDbBlockReference>(styleOf(block["style"], "block"), block);
}

FileReader::Entity FileReader::readMultiInsertBlock(Members& block)
{
    auto reference = placed<KxDbMInsertBlock>(styleOf(block["style"], "block"), block);
    const auto count = [&](std::string_view key) {
        return static_cast<std::uint16_t>(block[key].wholeNumber(1, kMostRows));
    };
    const Point2 spacing = block["spacing"].point2();
    // A braced list is evaluated from left to right, so the columns are read before the rows.
    reference->setGrid({count("columns"), count("rows"), spacing.x, spacing.y});
    return reference;
}

FileReader::Entity FileReader::readMultiViewBlock(Members& block)
{
    auto reference = std::make_unique<VyrDbMvBlockRef>();
    reference->setDefinition(styleOf(block["style"], "multiViewBlock"));
    reference->setPlacement(readStand(block));
    return reference;
}

FileReader::Entity FileReader::readReference(Members& reference)
{
    // The referrer reads the whole file on its first mention, so this call can nest further
    // readers; later mentions get the same block.
    return placed<KxDbBlockReference>(mReferrer(reference["path"]), reference);
}

} // namespace app
