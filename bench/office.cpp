/// The whole program on office buildings, each run in a process of its own so that its memory can be told.

#include "system/library.hpp"
#include "tests/platform/scratch_folder.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Json = nlohmann::json;

/// On every storey a corridor, and on either side of it a row of offices, each with a door, a window and a desk.
class Office {
public:
    // Builds from the bottom up, with mBase as the floor level of the storey in hand. There is one
    // deck more than there are storeys, because the last one closes the top.
    Office(int storeys, int bays) : mBays(bays)
    {
        for (int storey = 0; storey < storeys; ++storey) {
            addDeck();
            addStorey(storey);
            // A deck is placed by its top. The second deck has its top at 2.95 and is 0.25 thick,
            // so its underside lies at 2.7, just where the walls of the storey below end.
            mBase += kHeight + kDeck;
        }
        addDeck();
    }

    [[nodiscard]] int rooms() const { return mRooms; }

    [[nodiscard]] std::string text() const
    {
        // The names must match those the elements use: addInsert passes its type as the style too,
        // hence "door" and "window" in small letters. The wall layers add up to 0.2, which is
        // twice kHalfWall, and the deck is as thick as kDeck.
        const Json styles = Json::parse(R"({
            "Wall": {"type": "wall", "components": [{"material": "Plaster", "thickness": 0.02},
                {"material": "Block", "thickness": 0.16, "core": true}, {"material": "Plaster", "thickness": 0.02}]},
            "Deck": {"type": "slab", "components": [{"material": "Concrete", "thickness": 0.25, "core": true}]},
            "door": {"type": "door", "frameDepth": 0.08}, "window": {"type": "window", "frameDepth": 0.08},
            "Desk": {"type": "block", "size": [1.6, 0.8, 0.75]}, "Chair": {"type": "block", "size": [0.5, 0.5, 0.9]}})");
        return Json{{"units", "m"}, {"styles", styles}, {"elements", mElements}}.dump();
    }

private:
    static constexpr double kBay = 3.6, kRow = 5, kCorridor = 2, kDepth = 2 * kRow + kCorridor;
    static constexpr double kHeight = 2.7, kDeck = 0.25, kHalfWall = 0.1;

    /// A wall along the building, and where across it.
    struct LongWall {
        CString id;
        double y;
    };

    [[nodiscard]] double length() const { return mBays * kBay; }

    static Json rectangle(double left, double low, double right, double high)
    {
        // The pairs begin with numbers, so the JSON library makes nested arrays of them; pairs
        // beginning with strings would become an object.
        return {{left, low}, {right, low}, {right, high}, {left, high}};
    }

    CString add(Json element)
    {
        // The number of elements so far serves as the id, which keeps ids unique as long as
        // elements are only appended.
        element["id"] = std::to_string(mElements.size());
        mElements.push_back(element);
        return element["id"];
    }

    CString addWall(const Json& from, const Json& to)
    {
        return add(
            {{"type", "wall"}, {"style", "Wall"}, {"from", from}, {"to", to}, {"base", mBase}, {"height", kHeight}});
    }

    void addDeck()
    {
        const Json outline = rectangle(-kHalfWall, -kHalfWall, length() + kHalfWall, kDepth + kHalfWall);
        add({{"type", "slab"}, {"style", "Deck"}, {"outline", outline}, {"top", mBase}});
    }

    /// Between the centre lines of its walls.
    void addRoom(int storey, double left, double low, double right, double high)
    {
        // Moves each side in by half a wall: the first office, between 0 and 3.6 and between 0 and
        // 5, gets an outline from (0.1, 0.1) to (3.5, 4.9).
        const Json outline = rectangle(left + kHalfWall, low + kHalfWall, right - kHalfWall, high - kHalfWall);
        // The count runs on through the building. With 5 bays the ground floor has 0.1 to 0.11,
        // and the next storey begins with 1.12.
        add({{"type", "space"},
             {"number", fmt::format("{}.{}", storey, ++mRooms)},
             {"name", "Office"},
             {"base", mBase},
             {"height", kHeight},
             {"outline", outline}});
    }

    void addInsert(const char* type, const LongWall& wall, double at, double width, double height, double sill)
    {
        add({{"type", type},
             {"style", type},
             {"wall", wall.id},
             {"at", at},
             {"width", width},
             {"height", height},
             {"sill", sill}});
    }

    void addRow(int storey, const LongWall& facade, const LongWall& corridor)
    {
        // The facade may lie on either side of the corridor: the first row has 0 and 5, the second
        // 12 and 7, which gives low = 7 and high = 12.
        const auto [low, high] = std::minmax(facade.y, corridor.y);
        for (int bay = 0; bay < mBays; ++bay) {
            const double left = bay * kBay, middle = left + kBay / 2;
            // The first bay needs no wall on its left, since addStorey closes both ends of the
            // building.
            if (bay > 0)
                addWall({left, low}, {left, high});
            addRoom(storey, left, low, left + kBay, high);
            addInsert("window", facade, middle, 1.8, 1.4, 0.9);
            addInsert("door", corridor, middle, 0.9, 2.1, 0);
            add({{"type", "block"}, {"style", "Desk"}, {"at", {middle, low + 2, mBase}}});
            add({{"type", "block"}, {"style", "Chair"}, {"at", {middle, low + 3, mBase}}});
        }
    }

    void addStorey(int storey)
    {
        const auto longWall = [&](double y) { return LongWall{addWall({0, y}, {length(), y}), y}; };
        // The long walls come first because windows and doors refer to them by id. Their order is
        // facade, corridor, corridor, facade, on which the indexes passed to addRow rely.
        const std::array walls{longWall(0), longWall(kRow), longWall(kRow + kCorridor), longWall(kDepth)};
        addWall({0, 0}, {0, kDepth});
        addWall({length(), 0}, {length(), kDepth});
        addRoom(storey, 0, kRow, length(), kRow + kCorridor);
        addRow(storey, walls[0], walls[1]);
        addRow(storey, walls[3], walls[2]);
    }

    int mBays;
    int mRooms = 0;
    double mBase = 0;
    Json mElements = Json::array();
};

/// Runs the program to its end, and gives its peak memory in megabytes.
double runRoomBook(CStringArray arguments)
{
    arguments.insert(arguments.begin(), {combinePath(installationFolder(), "roombook"), "--quiet"});
    std::vector<char*> pointers;
    // The pointers lead into the strings of `arguments`, which must not change from here until the
    // child has been started. The list has to end with a null pointer.
    for (CString& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    pid_t child = 0;
    int status = 0;
    rusage usage{};
    // The order matters: wait4 runs only if the child was started, and the status is looked at
    // only once it is filled in. A status other than 0 covers both a failing exit code and death
    // by a signal. The usage is that of this one child.
    if (posix_spawn(&child, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0 ||
        wait4(child, &status, 0, &usage) != child || status != 0)
        throw std::runtime_error("roombook failed");
    // Linux reports the peak in units of 1024 bytes, so 500,000 becomes 512 MB.
    return static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;
}

/// Calculates with tags and writes the CSV files; `again` starts from a drawing that an earlier run has saved.
void office(benchmark::State& state, bool again)
{
    const Office building(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const ScratchFolder folder;
    const CString drawing = folder.write("office.json", building.text());
    CStringArray arguments{drawing, "--csv", folder / "office.csv"};
    if (again) {
        // This run is not timed. It puts the results into the drawing itself, and the timed runs
        // then save to the same file, so each starts from what the one before has left.
        runRoomBook({drawing, "--save", drawing});
        arguments.appendAll({"--save", drawing});
    }

    using Counter = benchmark::Counter;
    for (auto _ : state)
        state.counters["peak_MB"] = runRoomBook(arguments);
    state.counters["rooms"] = building.rooms();
    // The two flags together give time divided by rooms and iterations: 3 runs of 2 seconds each
    // with 55 rooms make 6 / 165, or about 0.036 seconds for a room.
    state.counters["per_room"] = Counter(building.rooms(), Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void bySize(benchmark::internal::Benchmark* benchmark)
{
    // A storey has two offices for each bay and a corridor, so these are 55, 220, 205 and 1,025
    // rooms. The middle two compare a tall building with a wide one of similar size.
    benchmark->ArgNames({"storeys", "bays"})->Args({5, 5})->Args({20, 5})->Args({5, 20})->Args({25, 20});
    // The work is done in a child process, so the processor time of this one would say little;
    // real time counts.
    benchmark->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(office, first, false)->Apply(bySize);
BENCHMARK_CAPTURE(office, again, true)->Apply(bySize);

} // namespace
