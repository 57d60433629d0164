#pragma once

#include "framework/cells.hpp"
#include "framework/enums.hpp"
#include "framework/texts.hpp"

#include <span>

class VyrRbkSubFaceData;
struct VyrRbkSubFaceTree;

/// The room grid shows the totals of surfaces and faces, the face grid those of groups and their members.
enum class SubFaceGrid { room, face };

/// A row of a grid, and the sub-face that it shows.
struct SubFaceRow {
    const VyrRbkSubFaceData& piece;
    int index;
    const VyrRbkSubFaceTree* node; ///< may be null
};

/// What a column holds. The grids of all surface kinds are put together from the same few.
struct ColumnContent {
    /// The columns that saving, choice lists or dialogs have to recognise.
    enum class Role { plain, number, name, materials, subAreas, sign, area, ignore };

    TextId caption;
    std::uint32_t dataType;
    void (*show)(CsCellData& cell, const SubFaceRow& row);
    Role role = Role::plain;
};

struct SubFaceColumn {
    int id;
    ColumnContent content;
};

/// Empty for the face grid of a kind that has no faces.
[[nodiscard]] std::span<const SubFaceColumn> columnsOf(eSurfaceType type, SubFaceGrid grid);
