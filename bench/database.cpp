/*
 * Times three uses of a drawing whose content grows with a number of rooms: dropping a temporary
 * block, saving the stored objects to a file and restoring them. StoredDrawing fills itself in its
 * constructor, so a benchmark chooses by the place of that construction whether the filling is
 * timed.
 */
#include "app/drawing/store/json_text.hpp"
#include "app/drawing/store/object_store.hpp"
#include "host/database/transaction.hpp"
#include "tests/platform/commit_all.hpp"
#include "tests/platform/host/sample_drawing.hpp"
#include "tests/platform/scratch_folder.hpp"

#include <benchmark/benchmark.h>

namespace {

/// What a room leaves in a drawing: tags of three objects each, and its share of the stored results.
constexpr int kTagsOfRoom = 30;
constexpr std::size_t kResultBytesOfRoom = 100'000;
constexpr std::string_view kDesign = R"({"units": "m"})";

struct StoredDrawing : SampleDrawing {
    app::ObjectStore store{{{.database = this}}};

    explicit StoredDrawing(std::int64_t rooms)
    {
        for (int tag = 0; tag < rooms * kTagsOfRoom; ++tag)
            mark(addLine(), textChain("tag"));
        // 100 rooms make 3,000 tags and a text of 10 million characters. With no rooms nothing is
        // added, which gives restoreObjects a bare drawing to fill.
        if (rooms > 0)
            addText("Results", CString(rooms * kResultBytesOfRoom, 'r'));
    }
};

/// As for the body of each door and window; the size of the drawing must not matter.
void abortTemporaryBlock(benchmark::State& state)
{
    const StoredDrawing drawing(state.range(0));
    for (auto _ : state) {
        // Commit is not called, so the end of each pass closes the transaction with the block and
        // its two lines uncommitted.
        const KxDbTransaction transaction;
        const KxDbObjectId block = drawing.addBlock(kAnonymousBlockName);
        drawing.addLine(block);
        drawing.addLine(block);
    }
}

void saveObjects(benchmark::State& state)
{
    const StoredDrawing drawing(state.range(0));
    const ScratchFolder folder;
    for (auto _ : state) {
        ReplacementBatch outputs;
        drawing.store.save(kDesign, folder / "house.json", outputs);
        commitAll(outputs);
    }
}

void restoreObjects(benchmark::State& state)
{
    const ScratchFolder folder;
    ReplacementBatch outputs;
    StoredDrawing(state.range(0)).store.save(kDesign, folder / "house.json", outputs);
    commitAll(outputs);
    const std::string file = readFile(folder / "house.json").value();
    // Each pass restores into a new drawing. Its construction and the splitting of the text are
    // timed too, but reading the file is not.
    for (auto _ : state)
        StoredDrawing(0).store.restore(app::splitDrawingFile(file).objects);
}

BENCHMARK(abortTemporaryBlock)->ArgName("rooms")->Arg(10)->Arg(1'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(saveObjects)->ArgName("rooms")->Arg(100)->Arg(1'000)->Unit(benchmark::kMillisecond);
BENCHMARK(restoreObjects)->ArgName("rooms")->Arg(100)->Arg(1'000)->Unit(benchmark::kMillisecond);

} // namespace
