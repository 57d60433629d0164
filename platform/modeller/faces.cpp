#include "modeller/planar/overlay.hpp"
#include "modeller/planar/sheet.hpp"
#include "modeller/solid.hpp"

#include <map>

namespace Tessor {
namespace {

/// Cells that are misaligned by about the tolerance can defeat it; one of these multiples nearly always fits.
constexpr std::array kToleranceFactors{1.0, 4.0, 16.0, 0.25};

/// A sliver lies within the tolerance of planes that run across it. It does not belong to those.
constexpr double kLeastCosine = 0.9;

/// A side of a cell: part of a face, or hidden inside the body, or some of each.
struct Fragment {
    Plane plane;
    Loop loop;
    double area;
};

/// The fragments in one plane, whichever way they look. The plane is that of the largest.
struct Layer {
    Plane plane;
    std::vector<const Fragment*> fragments;
};

std::vector<Fragment> fragmentsOf(const Cells& cells)
{
    std::vector<Fragment> fragments;
    fragments.reserve(cells.size() * cells.front()->sides().size());
    for (const SharedCell& cell : cells)
        for (const Cell::Side& side : cell->sides()) {
            Loop loop = cell->loopOf(side);
            const double area = areaVector(loop).dot(side.plane.normal);
            fragments.push_back({side.plane, std::move(loop), area});
        }
    return fragments;
}

bool liesIn(const Fragment& fragment, const Plane& plane, double tolerance)
{
    return std::abs(plane.signedDistanceTo(fragment.loop[0])) <= tolerance &&
           std::abs(plane.normal.dot(fragment.plane.normal)) > kLeastCosine &&
           Reach(fragment.loop, plane).isWithin(tolerance);
}

/// Finds the layer of a fragment without trying them all, which round columns would make slow.
class LayerFinder {
public:
    LayerFinder(std::vector<Layer>& layers, double tolerance) : mLayers(layers), mTolerance(tolerance) {}

    /// The oldest that it lies in, else a new one.
    Layer& layerFor(const Fragment& fragment)
    {
        // Area over perimeter is at most the inradius, which bounds how far it can tilt and stay within the tolerance.
        const double tilt = fragment.area > 0 ? 4 * mTolerance * lengthOf(fragment.loop) / fragment.area : kInfinity;
        const double slant = std::abs(fragment.plane.normal.dot(kSkewDirection));
        std::size_t oldest = mLayers.size();
        for (auto entry = firstFrom(slant - tilt); entry != mBySlant.end() && entry->slant <= slant + tilt; ++entry)
            if (entry->layer < oldest && liesIn(fragment, mLayers[entry->layer].plane, mTolerance))
                oldest = entry->layer;
        if (oldest == mLayers.size()) {
            mBySlant.insert(firstFrom(slant), {slant, oldest});
            mLayers.push_back({fragment.plane});
        }
        return mLayers[oldest];
    }

private:
    struct Entry {
        double slant;
        std::size_t layer;
    };

    std::vector<Entry>::iterator firstFrom(double slant)
    {
        return std::ranges::lower_bound(mBySlant, slant, {}, &Entry::slant);
    }

    std::vector<Layer>& mLayers;
    std::vector<Entry> mBySlant;
    double mTolerance;
};

/// Layers, and the fragments in each, come in the order of the cells, and a layer looks the way of its first
/// fragment: none of that depends on rounding.
std::vector<Layer> layersOf(const std::vector<Fragment>& fragments, double tolerance)
{
    std::vector<const Fragment*> largestFirst;
    largestFirst.reserve(fragments.size());
    for (const Fragment& fragment : fragments)
        largestFirst.push_back(&fragment);
    std::ranges::sort(largestFirst, {}, [](const Fragment* f) { return std::pair(-f->area, f); });

    std::vector<Layer> layers;
    LayerFinder finder(layers, tolerance);
    for (const Fragment* fragment : largestFirst)
        finder.layerFor(*fragment).fragments.push_back(fragment);
    for (Layer& layer : layers) {
        std::ranges::sort(layer.fragments);
        if (layer.fragments[0]->plane.normal.dot(layer.plane.normal) < 0)
            layer.plane = layer.plane.reversed();
    }
    std::ranges::sort(layers, {}, [](const Layer& layer) { return layer.fragments[0]; });
    return layers;
}

int nextSurface(const std::vector<Face>& faces)
{
    return faces.empty() ? 0 : faces.back().surface + 1;
}

/// Where two cells lie against each other their fragments wind opposite ways and cancel.
void appendFaces(const Layer& layer, double tolerance, std::vector<Face>& faces)
{
    const Sheet sheet(layer.plane);
    std::vector<Contour> contours;
    contours.reserve(layer.fragments.size());
    for (const Fragment* fragment : layer.fragments)
        contours.push_back(sheet.flatten(fragment->loop));

    const int front = nextSurface(faces);
    if (contours.size() == 1) {
        if (contours[0] = tidied(contours[0], tolerance); !contours[0].empty())
            faces.push_back({layer.plane, sheet.lift(contours), front});
        return;
    }
    const Overlay overlay(contours, {}, tolerance);
    for (const Region& region : overlay.regions(Overlay::isPositive))
        faces.push_back({layer.plane, sheet.lift(region), front});

    const int back = nextSurface(faces);
    for (const Region& region : overlay.regions(Overlay::isNegative)) {
        faces.push_back({layer.plane.reversed(), sheet.lift(region), back});
        std::ranges::for_each(faces.back().loops, turnAround<Loop&>);
    }
}

/// Closed faces have area vectors that add up to nothing, and give the volume by the divergence theorem; both as
/// nearly as moving every edge by the tolerance allows.
bool enclose(const std::vector<Face>& faces, const Cells& cells, double tolerance)
{
    Interval3d extents;
    double volume = 0;
    for (const SharedCell& cell : cells) {
        extents.add(cell->extents());
        volume += cell->volume();
    }
    Vector3d opening;
    double edgeLength = 0;
    for (const Face& face : faces) {
        const double area = face.area();
        opening = opening + face.plane.normal * area;
        volume += area * face.plane.signedDistanceTo(extents.centre()) / 3;
        for (const Loop& loop : face.loops)
            edgeLength += lengthOf(loop);
    }
    const double areaSlack = tolerance * edgeLength;
    return !faces.empty() && opening.length() <= areaSlack && std::abs(volume) <= areaSlack * extents.size().length();
}

bool isFacetOf(const Face& face, const CurvedSurface& surface, double tolerance)
{
    const auto isInPlane = [&](const Point3d& point) {
        return std::abs(face.plane.signedDistanceTo(point)) <= tolerance;
    };
    if (std::abs(face.plane.normal.dot(surface.along)) > tolerance)
        return false;
    for (std::size_t i = 1; i < surface.polyline.size(); ++i) {
        const Point3d &from = surface.polyline[i - 1], &to = surface.polyline[i];
        if (!isInPlane(from) || !isInPlane(to))
            continue;
        const Plane edge(from, surface.along.cross(to - from).cross(surface.along));
        const Reach reach(face.loops[0], edge);
        if (reach.low >= -tolerance && reach.high <= edge.signedDistanceTo(to) + tolerance)
            return true;
    }
    return false;
}

/// The faces come numbered by their planes.
void joinCurvedSurfaces(std::vector<Face>& faces, const CurvedSurfaces& curvedSurfaces, double tolerance)
{
    std::map<std::ptrdiff_t, int> numbers;
    for (Face& face : faces) {
        const auto curved = std::ranges::find_if(
            curvedSurfaces, [&](const auto& surface) { return isFacetOf(face, *surface, tolerance); });
        const std::ptrdiff_t key = curved != curvedSurfaces.end() ? curved - curvedSurfaces.end() : face.surface;
        face.surface = numbers.try_emplace(key, static_cast<int>(numbers.size())).first->second;
    }
}

std::vector<Face> facesOf(const std::vector<Fragment>& fragments, double tolerance)
{
    std::vector<Face> faces;
    try {
        for (const Layer& layer : layersOf(fragments, tolerance))
            appendFaces(layer, tolerance, faces);
    } catch (const Failure&) {
        faces.clear(); // they enclose nothing, so the next tolerance is tried
    }
    return faces;
}

} // namespace

double Face::area() const
{
    double sum = 0;
    for (const Loop& loop : loops)
        sum += areaVector(loop).dot(plane.normal);
    return sum;
}

std::optional<std::vector<Face>> recoverFaces(const Cells& cells, const CurvedSurfaces& curvedSurfaces)
{
    const std::vector<Fragment> fragments = fragmentsOf(cells);
    for (const double factor : kToleranceFactors) {
        const double tolerance = factor * gEpsAbs;
        std::vector<Face> faces = facesOf(fragments, tolerance);
        if (!enclose(faces, cells, tolerance))
            continue;
        if (!curvedSurfaces.empty())
            joinCurvedSurfaces(faces, curvedSurfaces, tolerance);
        return faces;
    }
    return std::nullopt;
}

} // namespace Tessor
