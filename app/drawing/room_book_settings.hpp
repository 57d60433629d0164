#pragma once

#include "host/database/object_id.hpp"

#include <map>
#include <optional>

namespace app {

/// What a drawing file says in place of the room book's dialogs, read and checked but not yet applied.
/// What it leaves out is empty here.
struct RoomBookSettings {
    /// Kinds of surface, as the bits of `eFinishSymbolType`.
    using Kinds = std::uint32_t;

    struct MaterialStyle {
        CString name;
        CString description;
        /// By the bit of a kind of surface. A kind that is left out takes the materials of the bounding elements.
        std::map<Kinds, KxDbObjectIdArray> materials;
    };

    std::optional<Kinds> surfaces;
    /// All of an element's materials, rather than only its finish layers.
    std::optional<bool> collectAllMaterials;
    std::optional<bool> quantityTags;
    /// 0 for no finish tags.
    std::optional<Kinds> finishTags;
    std::optional<CString> templateName;
    KxArray<MaterialStyle> materialStyles;

    /// The spaces that pick one of `materialStyles`, and its name.
    std::map<KxDbObjectId, CString> materialStyleOfSpace;
};

} // namespace app
