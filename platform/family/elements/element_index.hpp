#pragma once

#include "host/database/object_id.hpp"
#include "system/vectors.hpp"

#include <map>
#include <set>

/// How the elements of a drawing find one another without walking through it. Each element keeps its own entries up
/// to date. Answers are in the order of creation, and may name objects that were erased along with their block.
class VyrElementIndex {
public:
    explicit VyrElementIndex(KxDbDatabase& /*drawing*/) {}

    /// Null for an object outside any drawing.
    [[nodiscard]] static VyrElementIndex* of(KxDbObjectId object);

    /// An empty box takes the wall out.
    void setExtents(KxDbObjectId wall, const Box3& extents);
    [[nodiscard]] KxDbObjectIdArray wallsMeeting(const Box3& box) const;

    /// An insert is linked to its walls, a zone to its spaces.
    void setLinks(KxDbObjectId source, KxDbObjectIdArray targets);
    [[nodiscard]] KxDbObjectIdArray linkedTo(KxDbObjectId target) const;

private:
    /// There is a square grid for each power of two. A wall is entered once: in the finest grid whose cells are as
    /// large as it, under the cell of its lower left corner.
    struct Entry {
        double cellSize, column, row;
        KxDbObjectId wall;

        auto operator<=>(const Entry&) const = default;
    };

    [[nodiscard]] static Entry entryFor(KxDbObjectId wall, const Box3& extents);
    void collect(double cellSize, const Box3& box, KxDbObjectIdArray& found) const;

    std::map<Entry, Box3> mGrids;
    std::map<KxDbObjectId, Entry> mEntries;
    std::map<KxDbObjectId, KxDbObjectIdArray> mTargets;
    std::set<std::pair<KxDbObjectId, KxDbObjectId>> mLinks; ///< target and source
};
