#pragma once

#include <array>
#include <bitset>
#include <vector>

/// A set of unit cubes on a small grid, measured by counting: the oracle for booleans of boxes.
class Voxels {
public:
    static constexpr int kSize = 7;
    using Index = std::array<int, 3>;

    Voxels() = default;
    /// From `low` up to, but without, `high`.
    Voxels(const Index& low, const Index& high)
    {
        for (const Index& at : all())
            mFilled[bitOf(at)] = isWithin(at, low, high);
    }

    Voxels operator+(const Voxels& other) const { return Voxels(mFilled | other.mFilled); }
    Voxels operator-(const Voxels& other) const { return Voxels(mFilled & ~other.mFilled); }
    Voxels operator*(const Voxels& other) const { return Voxels(mFilled & other.mFilled); }

    int volume() const { return static_cast<int>(mFilled.count()); }
    int area() const { return sumOverSides(&Voxels::volume); }
    /// Squares that look the same way and share an edge are one face.
    int faceCount() const { return sumOverSides(&Voxels::lumpCount); }

    int lumpCount() const
    {
        int count = 0;
        Voxels left = *this;
        for (const Index& at : all())
            count += left.flood(at);
        return count;
    }

private:
    using Bits = std::bitset<kSize * kSize * kSize>;

    explicit Voxels(const Bits& filled) : mFilled(filled) {}

    static const std::vector<Index>& all()
    {
        static const std::vector<Index> indices = [] {
            std::vector<Index> list;
            for (int i = 0; i < kSize * kSize * kSize; ++i)
                list.push_back({i % kSize, i / kSize % kSize, i / kSize / kSize});
            return list;
        }();
        return indices;
    }

    static std::size_t bitOf(const Index& at)
    {
        return static_cast<std::size_t>(at[0] + kSize * (at[1] + kSize * at[2]));
    }

    static bool isWithin(const Index& at, const Index& low, const Index& high)
    {
        return low[0] <= at[0] && at[0] < high[0] && low[1] <= at[1] && at[1] < high[1] && low[2] <= at[2] &&
               at[2] < high[2];
    }

    static Index neighbour(Index at, std::size_t side)
    {
        at[side / 2] += side % 2 ? 1 : -1;
        return at;
    }

    bool has(const Index& at) const { return isWithin(at, {}, {kSize, kSize, kSize}) && mFilled[bitOf(at)]; }

    /// Empties the lump at the index; false when there is none.
    bool flood(const Index& at)
    {
        if (!has(at))
            return false;
        mFilled[bitOf(at)] = false;
        for (std::size_t side = 0; side < 6; ++side)
            flood(neighbour(at, side));
        return true;
    }

    /// Measures, for each of the six directions, the cubes that lie open that way.
    int sumOverSides(int (Voxels::*measure)() const) const
    {
        int sum = 0;
        for (std::size_t side = 0; side < 6; ++side) {
            Voxels open;
            for (const Index& at : all())
                open.mFilled[bitOf(at)] = has(at) && !has(neighbour(at, side));
            sum += (open.*measure)();
        }
        return sum;
    }

    Bits mFilled;
};
