#pragma once

#include "app/drawing/drawing.hpp"
#include "family/base/object_id.hpp"
#include "system/vectors.hpp"

#include <array>
#include <iosfwd>

/// Where a plan that was drawn in metres at the origin ends up.
struct Placement {
    const char* name = "asDrawn";
    double degrees = 0;
    Vector3 offset; ///< in metres
    const char* units = "m";
    double perMetre = 1;

    [[nodiscard]] double length(double metres) const { return metres * perMetre; }
    [[nodiscard]] double area(double squareMetres) const { return squareMetres * perMetre * perMetre; }
    [[nodiscard]] double volume(double cubicMetres) const { return area(cubicMetres) * perMetre; }
    [[nodiscard]] Vector3 direction(const Vector3& drawn) const;
    [[nodiscard]] Point3 point(const Point3& drawn) const;
};

std::ostream& operator<<(std::ostream& stream, const Placement& placement);

/// What every geometric case is run at.
inline constexpr std::array kPlacements{
    Placement{},
    Placement{"turnedAndFar", 37, {100'000, -80'000, 250}},
    Placement{"inMillimetres", 200, {12, 34, -5}, "mm", 1000},
};

/// A drawing file in the making, in metres. It starts with these styles:
///
///     Outer   wall 0.30: Plaster 0.02 on the left, Brick 0.25 (core), Render 0.03
///     Inner   wall 0.20: Plaster 0.02, Block 0.16 (core), Plaster 0.02
///     Stud    wall 0.10: Drywall
///     Deck    slab 0.25: Concrete           Roof   slab 0.20: Timber           Steel  member
///     Door, Window: frames 0.08 deep        Chair  block 0.5 x 0.5 x 0.9       Table  block 1.6 x 0.8 x 0.75
class Plan {
public:
    static constexpr double kHeight = 2.7;

    Plan();

    /// One element, or several with commas between them, as in the file.
    Plan& add(std::string_view elements);
    /// Sets, replaces or (with null) removes members of an element: `change("south", R"({"height": 3})")`.
    Plan& change(std::string_view id, std::string_view members);
    Plan& remove(std::string_view id);
    /// The same for the file itself: `set(R"({"roomBook": {"quantityTags": true}, "styles": {"Oak": {...}}})")`.
    Plan& set(std::string_view members);
    /// Lists the elements the other way round, as another file may.
    Plan& reverse();

    Plan& wall(std::string_view id, std::string_view style, Point2 from, Point2 to, double base = 0,
               double height = kHeight);
    /// A door, window or opening, of the standard style.
    Plan& insert(std::string_view type, std::string_view id, std::string_view wallId, double at, double width,
                 double height, double sill = 0);
    /// A space "room <number>" on the corners, each edge bounded by the element of the same index, if there is one.
    Plan& space(std::string_view number, const KxArray<Point2>& corners, const CStringArray& boundedBy = {},
                double base = 0);

    /// Around the clear rectangle from (0, 0) to (width, depth): the walls "south", "east", "north" and "west", which
    /// run counter-clockwise with their faces on it, and the slabs "floor" and "ceiling" out to the walls' far faces.
    Plan& shell(double width = 5, double depth = 4, std::string_view walls = "Outer");
    /// A shell and the space "room 101" in it.
    Plan& room(double width = 5, double depth = 4, std::string_view walls = "Outer");

    /// How thick the walls of one of the styles it starts with are.
    [[nodiscard]] static double thicknessOf(std::string_view wallStyle);

    /// Makes another plan available as a file, for references to it.
    Plan& file(const CString& path, const Plan& referenced, const Placement& placement = {});

    [[nodiscard]] std::string text(const Placement& placement = {}) const;

    /// A plan in one of the orders that a file may list its elements in, and the name of that order for a trace.
    struct InOrder;
    /// The plan as drawn and with its elements the other way round: no figure may depend on which.
    [[nodiscard]] std::array<InOrder, 2> inBothOrders() const;

    /// The path of the main file and a source of all files, as `app::Drawing` takes them.
    static inline const CString kPath = "plan.json";
    [[nodiscard]] app::Drawing::FileSource files(const Placement& placement = {}) const;

private:
    std::string mHead;
    KxArray<std::string> mElements;
    std::map<CString, std::string> mFiles;
};

struct Plan::InOrder {
    Plan plan;
    const char* order;
};

/// A beam as the file lists it, of 0.2 by 0.3 of "Steel" unless given: `Beam{.id = "east", .depth = 0.4}.between(...)`.
struct Beam {
    std::string_view id = "beam";
    double width = 0.2, depth = 0.3;
    std::string_view style = "Steel";

    /// From point to point of the middle of its top.
    [[nodiscard]] std::string between(const Point3& from, const Point3& to) const;
    /// Along x from `from` to `to`, the middle of its top on y and at that height.
    [[nodiscard]] std::string alongX(double y, double from, double to, double top = Plan::kHeight) const;
};

/// The entity of an element. "flat/south" is the element "south" as seen through the reference "flat".
/// Throws for a name that the drawing does not have.
[[nodiscard]] VyrDbObjectId elementOf(const app::Drawing& drawing, std::string_view name);

/// A plan opened as the working drawing, without the module: `TestDrawing drawing(Plan().room()); drawing["south"]`.
class TestDrawing : public app::Drawing {
public:
    explicit TestDrawing(const Plan& plan, const Placement& placement = {});
    /// From the text of a file.
    explicit TestDrawing(const std::string& text);
    TestDrawing(const TestDrawing&) = delete;
    TestDrawing& operator=(const TestDrawing&) = delete;
    /// Puts the tolerances back to those for metres.
    ~TestDrawing();

    [[nodiscard]] VyrDbObjectId operator[](std::string_view name) const { return elementOf(*this, name); }

    template <class T>
    [[nodiscard]] Opened<T> open(std::string_view name, OpenMode mode = OpenMode::read) const
    {
        return {(*this)[name], mode};
    }
};
