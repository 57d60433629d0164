#pragma once

#include "framework/array.hpp"
#include "system/vectors.hpp"

/// Finds those of a fixed list of boxes that a given box meets, without looking at the rest: a tree of bounding boxes.
class CsBoxIndex {
public:
    CsBoxIndex() = default;
    explicit CsBoxIndex(const CsArray<Box3>& boxes);

    /// The positions in the list, ascending, of the boxes no further from this one than `gap`.
    CsArray<std::size_t> overlapping(const Box3& box, double gap) const;

private:
    /// The tree is implicit: the middle of a range of nodes is its root.
    struct Node {
        Box3 box;
        Box3 subtree;
        std::size_t position;
    };

    Box3 arrange(std::size_t begin, std::size_t end);
    void collect(std::size_t begin, std::size_t end, const Box3& box, double gap, CsArray<std::size_t>& found) const;

    CsArray<Node> mNodes;
};
