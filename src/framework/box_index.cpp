/*
 * Builds a balanced tree of bounding boxes once and then answers overlap queries by skipping
 * subtrees that lie too far away. The nodes stay in one array without child links, so building and
 * searching must split each range at the same middle.
 */
#include "framework/box_index.hpp"

namespace {

double Point3::*longestAxis(const Box3& box)
{
    const Vector3 size = box.size();
    if (size.x >= size.y && size.x >= size.z)
        return &Point3::x;
    return size.y >= size.z ? &Point3::y : &Point3::z;
}

} // namespace

CsBoxIndex::CsBoxIndex(const CsArray<Box3>& boxes)
{
    // A centre that is not finite would upset the ordering by coordinate, so such a box is left
    // out and never found. The stored position still counts in the caller's list.
    for (std::size_t position = 0; position < boxes.size(); ++position)
        if (boxes[position].centre().isFinite())
            mNodes.push_back({boxes[position], {}, position});
    arrange(0, mNodes.size());
}

CsArray<std::size_t> CsBoxIndex::overlapping(const Box3& box, double gap) const
{
    CsArray<std::size_t> found;
    collect(0, mNodes.size(), box, gap, found);
    std::ranges::sort(found);
    return found;
}

Box3 CsBoxIndex::arrange(std::size_t begin, std::size_t end)
{
    if (begin == end)
        return {};

    Box3 centres;
    for (std::size_t i = begin; i < end; ++i)
        centres.add(mNodes[i].box.centre());
    // For the range 0 to 5 the root is node 2, with 0 to 2 on its left and 3 to 5 on its right.
    // The recursion reorders only these two sides, so the root stays in place.
    const std::size_t middle = begin + (end - begin) / 2;
    std::ranges::nth_element(mNodes.data() + begin, mNodes.data() + middle, mNodes.data() + end, {},
                             [axis = longestAxis(centres)](const Node& node) { return node.box.centre().*axis; });

    Node& root = mNodes[middle];
    root.subtree = root.box;
    root.subtree.add(arrange(begin, middle));
    root.subtree.add(arrange(middle + 1, end));
    return root.subtree;
}

void CsBoxIndex::collect(std::size_t begin, std::size_t end, const Box3& box, double gap,
                         CsArray<std::size_t>& found) const
{
    const std::size_t middle = begin + (end - begin) / 2;
    // The empty range is tested first, because its middle may lie past the last node.
    if (begin == end || !mNodes[middle].subtree.overlaps(box, gap))
        return;
    if (mNodes[middle].box.overlaps(box, gap))
        found.push_back(mNodes[middle].position);
    collect(begin, middle, box, gap, found);
    collect(middle + 1, end, box, gap, found);
}
