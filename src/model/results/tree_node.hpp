#pragma once

#include "framework/array.hpp"

#include <utility>

/// A node that holds its children by value. Their links to it follow it wherever it is copied or moved to,
/// as when its own parent's list grows.
template <class Node>
class TreeNode {
public:
    TreeNode() = default;
    TreeNode(const TreeNode& other) : mParent(other.mParent), mChildren(other.mChildren) { adoptChildren(); }
    TreeNode(TreeNode&& other) noexcept : mParent(other.mParent), mChildren(std::move(other.mChildren))
    {
        adoptChildren();
    }

    TreeNode& operator=(TreeNode other) noexcept
    {
        mParent = other.mParent;
        mChildren.swap(other.mChildren);
        adoptChildren();
        return *this;
    }

    /// Adds an empty child before the given one.
    Node& insertChild(typename CsArray<Node>::const_iterator position)
    {
        Node& child = *mChildren.emplace(position);
        child.mParent = static_cast<Node*>(this);
        return child;
    }

    Node& appendChild() { return insertChild(mChildren.end()); }

    Node* mParent = nullptr;
    CsArray<Node> mChildren;

private:
    void adoptChildren()
    {
        for (Node& child : mChildren)
            child.mParent = static_cast<Node*>(this);
    }
};
