#pragma once

#include "app/calculation.hpp"
#include "tags/tag_manager.hpp"
#include "tests/support/module_test.hpp"

#include <map>

/// What a user sees of a tag.
struct SeenTag {
    KxDbObjectId id;
    CString label;
    Point3 centre;
    Box2 box;
    VyrDbObjectId holder;
    CString layer;
    CString classification;
    bool visible = false;
    FinishMarker marker;
    std::map<CString, VyrPropertyValue> properties; ///< by name

    [[nodiscard]] double real(const CString& name) const { return std::get<double>(properties.at(name)); }
    [[nodiscard]] CString words(const CString& name) const { return std::get<CString>(properties.at(name)); }
};

/// The tags and leaders of the working drawing, found without the manager's lists.
struct TagSurvey {
    TagSurvey();

    /// Throws unless there is exactly one.
    [[nodiscard]] const SeenTag& quantity(QuantityId id) const;
    [[nodiscard]] const SeenTag& labelled(const CString& label) const;
    [[nodiscard]] KxArray<SeenTag> finishesOf(QuantityId id) const;
    [[nodiscard]] KxGePoint3dArray leaderOf(QuantityId id) const;

    std::multimap<QuantityId, SeenTag> quantities;
    std::multimap<QuantityId, KxDbObjectId> leaders;
    KxArray<SeenTag> finishes;
    KxArray<SeenTag> totals;
};

/// The ids of a result, in order, by room and element: "101 south", "101 chair 1", "101 room".
using IdsByPiece = std::map<CString, CsArray<QuantityId>>;

class TagTest : public ModuleTest {
protected:
    static VyrDbRbkIDtagManager& tags() { return VyrDbRbkIDtagManager::instance(); }

    /// Room 101 from (0, 0) to (5, 4) and room 102 from (5.2, 0) to (9, 4), which share "south" and "north".
    /// The first has a window in "south", two chairs and the "door" to the second.
    static Plan twoRooms();

    static void wantFinishTags(VyrRbkCalculationStyleData& style);
    static app::RoomBook calculateWithFinishTags();

    [[nodiscard]] IdsByPiece idsOf(const VyrRbkCalculationStyleData& style) const;
    [[nodiscard]] static QuantityId lastQuantityId();
    /// No id is held twice, and the drawing has one tag and one leader for each and no others.
    void expectOneTagForEachId(const VyrRbkCalculationStyleData& style) const;

    [[nodiscard]] VyrRbkSurfaceData& wallOf(VyrRbkRoomQuantityData& room, std::string_view wall) const;
    [[nodiscard]] KxDbObjectId layer(const CString& name) const;
    void lock(const CString& layerName) const;
    [[nodiscard]] bool isLocked(const CString& layerName) const;

    static inline const CString kQuantityLayer = "RoomBook Quantity Tags";
    static inline const CString kFinishLayer = "RoomBook Finish Tags";
};

class PlacedTagTest : public TagTest, public testing::WithParamInterface<Placement> {};
