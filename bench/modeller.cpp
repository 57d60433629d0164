/*
 * Times Boolean operations on solids and, for comparison, one on flat profiles. Most operands are
 * made before the timed loop; the wall with windows and the wall of three layers are built inside
 * it, as the chain of operations is what they measure. DoNotOptimize keeps the unused results from
 * being optimised away, and the benchmarks named WithFaces also ask for the faces of the result.
 */
#include "family/profiles/profile.hpp"
#include "geometry/face_manager.hpp"

#include <benchmark/benchmark.h>

using Tessor::Body;

namespace {

const Body kWall = Body::box({{0, 0, 0}, {5, 0.3, 2.7}});
// Overlaps kWall in a block of 0.3 by 0.3 over the full height, and stands out by 0.1 at y = 0.
// Tops, bottoms and the ends at x = 5 are flush.
const Body kCrossWall = Body::box({{4.7, -0.1, 0}, {5, 4, 2.7}});
const Body kFarWall = Body::box({{0, 4, 0}, {5, 4.3, 2.7}});

/// One layer of a half-round wall.
Body curvedLayer(double inner, double outer)
{
    const KxArray<VyrGeSegment> outline{KxGeCurve2d{{outer, 0}, {-outer, 0}, 1}, KxGeCurve2d{{-outer, 0}, {-inner, 0}},
                                        KxGeCurve2d{{-inner, 0}, {inner, 0}, -1}, KxGeCurve2d{{inner, 0}, {outer, 0}}};
    return VyrGeProfile(VyrGeRing(outline)).extrude({0, 0, 2.7});
}

void twoWalls(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(kWall + kCrossWall);
}

void twoWallsSafely(benchmark::State& state)
{
    auto& manager = CsDbGeoFace3dManager::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.safeBodyBoolOperationResult(kWall, kCrossWall, Tessor::BoolOperType::unite));
}

void twoDistantWallsSafely(benchmark::State& state)
{
    auto& manager = CsDbGeoFace3dManager::instance();
    Body wall = kWall;
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.safeBodyBoolOperation(wall, kFarWall, Tessor::BoolOperType::subtract));
}

void longWallLessWindowsWithFaces(benchmark::State& state)
{
    constexpr int kWindows = 20;
    constexpr double kBay = 3.6;
    for (auto _ : state) {
        Body wall = Body::box({{0, 0, 0}, {kWindows * kBay, 0.3, 2.7}});
        // Each cut works on the result of the one before. The cutters reach well past both wall
        // faces, and the last one ends at 19 * 3.6 + 2.5 = 70.9, inside the length of 72.
        for (int i = 0; i < kWindows; ++i)
            wall = wall - Body::box({{i * kBay + 1, -1, 0.9}, {i * kBay + 2.5, 1, 2.2}});
        benchmark::DoNotOptimize(wall.faces().size());
    }
}

void curvedWallOfThreeLayersWithFaces(benchmark::State& state)
{
    for (auto _ : state) {
        // Neighbouring layers share the radii 1.52 and 1.77, so they meet on curved faces without
        // overlapping.
        const Body wall = curvedLayer(1.5, 1.52) + curvedLayer(1.52, 1.77) + curvedLayer(1.77, 1.8);
        benchmark::DoNotOptimize(wall.faces().size());
    }
}

void tallShellLessCurvedWallWithFaces(benchmark::State& state)
{
    const Body wall = curvedLayer(6, 6.3);
    // The shell reaches only 0.004 into the wall, whose inner radius is 6, and only over the
    // lowest 2.7 of its height of 1000.
    const Body shell = VyrGeProfile(VyrGeRing::circle({}, 6.004)).extrude({0, 0, 1000});
    for (auto _ : state)
        benchmark::DoNotOptimize((shell - wall).faces().size());
}

void twoRectangles(benchmark::State& state)
{
    const VyrGeProfile a(VyrGeRing::rectangle({{0, 0}, {5, 2.7}})), b(VyrGeRing::rectangle({{1, 0}, {7, 2}}));
    for (auto _ : state)
        benchmark::DoNotOptimize(a.intersect(b));
}

} // namespace

BENCHMARK(twoWalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(twoWallsSafely)->Unit(benchmark::kMicrosecond);
BENCHMARK(twoDistantWallsSafely)->Unit(benchmark::kMicrosecond);
BENCHMARK(twoRectangles)->Unit(benchmark::kMicrosecond);
BENCHMARK(longWallLessWindowsWithFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(curvedWallOfThreeLayersWithFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(tallShellLessCurvedWallWithFaces)->Unit(benchmark::kMillisecond);
