/*
 * Times the writing of the CSV report and of the workbook from made-up results, without any
 * calculation. wallsFor fills the results with enough rooms for the wanted number of rows, and one
 * template runs either writer on them, including the commit of its files. The row count is also
 * handed to the library, which fits the times to linear growth.
 */
#include "app/report.hpp"
#include "app/drawing/drawing.hpp"
#include "family/base/material.hpp"
#include "model/results/side_sub_face.hpp"
#include "tests/platform/commit_all.hpp"
#include "tests/platform/scratch_folder.hpp"

#include <benchmark/benchmark.h>

namespace {

/// With its two rows of totals a room takes 50 rows of the wall sheet.
constexpr int kPiecesInRoom = 48;
constexpr int kRowsOfRoom = kPiecesInRoom + 2;

VyrRbkCalculationStyleData wallsFor(std::int64_t rows, KxDbDatabase& drawing)
{
    VyrRbkSubFaceSideData piece;
    piece.mName = "Wall";
    piece.mSign = eOperator::add;
    // The material id belongs to this drawing's dictionary, so the drawing has to outlive the use
    // of the returned data.
    piece.mMaterialIds = {VyrMaterialDictionary(&drawing).getOrAddRecord("Plaster")};
    piece.mHeight = 2.7;

    VyrRbkCalculationStyleData style;
    style.mSurfaceTypes = bitOf(eSurfaceType::side);
    std::uint32_t id = 0;
    // Rounds up to whole rooms: 5,000 rows take 100 rooms, and 5,001 would take 101.
    while (std::ssize(style.mRoomQuantityData) * kRowsOfRoom < rows) {
        VyrRbkRoomQuantityData& room = style.mRoomQuantityData.emplace_back();
        room.mRoomNumber = std::to_string(style.mRoomQuantityData.size());
        room.mRoomName = "Office";
        VyrRbkSurfaceData& surface = room.mSideSurfaces.emplace_back();
        surface.mTotal = piece.clone();
        for (int i = 0; i < kPiecesInRoom; ++i) {
            piece.mQuantityIds = {++id};
            // The remainder is taken first, so lengths run from 1 to 10.96 and repeat after 997
            // pieces: id 1 gives 1.01 and an area of 2.727.
            piece.mLength = 1 + id % 997 * 0.01;
            piece.mArea = piece.mLength * piece.mHeight;
            VyrRbkFaceData& face = surface.mFaces.emplace_back();
            face.mTotal = piece.clone();
            // Every face has a single group with the same figures as its total.
            face.mGroups.emplace_back().mTotal = piece.clone();
        }
    }
    return style;
}

/// From the stored results to the closed files.
template <auto write>
void report(benchmark::State& state)
{
    const app::Drawing drawing("empty.json", [](std::string_view) { return R"({"units": "m", "elements": []})"; });
    const VyrRbkCalculationStyleData style = wallsFor(state.range(0), drawing.database());
    const ScratchFolder folder;
    for (auto _ : state) {
        ReplacementBatch outputs;
        benchmark::DoNotOptimize(write(style, folder / "report", outputs));
        commitAll(outputs);
    }
    state.SetComplexityN(state.range(0));
}

void byRows(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("rows")->Arg(5'000)->Arg(15'000)->Arg(50'000);
    benchmark->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(report<app::writeCsvReport>)->Name("csv")->Apply(byRows);
BENCHMARK(report<app::writeWorkbookReport>)->Name("workbook")->Apply(byRows);

} // namespace
