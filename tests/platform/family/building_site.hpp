/*
 * Lets one set of hand-computed numbers, in metres at the origin, be tested in drawings that are
 * turned, far away or in another unit. Positions and sizes go in through length, point, inPlan and
 * level, and bodyOf undoes the placement on the way out. The fixture also sets the tolerances for
 * the site's unit and puts them back to metres when it is destroyed, so that later tests don't
 * inherit them.
 */
#pragma once

#include "family/base/drawing_settings.hpp"
#include "family/base/material.hpp"
#include "family/elements/inserts.hpp"
#include "family/elements/wall.hpp"
#include "family/styles/element_styles.hpp"
#include "host/database/database.hpp"

#include <gtest/gtest.h>

/// Where a test builds: how metres at the origin get into the drawing.
struct Site {
    const char* name;
    Matrix3 matrix;
    VyrUnit::BuiltinUnits unit = VyrUnit::BuiltinUnits::metre;
};

// Google Test prints a parameter through this operator. A suite that names its tests by the
// printed parameter needs distinct site names made of letters, digits or underscores.
inline std::ostream& operator<<(std::ostream& stream, const Site& site)
{
    return stream << site.name;
}

// The rightmost matrix acts first. In the last site a point is turned, moved in metres and then
// scaled, so the shift of 12 becomes 12,000 millimetres. The unit has to agree with the scale.
inline const std::array kSites{
    Site{"asDrawn", {}},
    Site{"turnedAndFar", Matrix3::translation({100'000, -80'000, 250}) * Matrix3::rotation(0.65)},
    Site{"inMillimetres", Matrix3::scaling(1000) * Matrix3::translation({12, 34, -5}) * Matrix3::rotation(3.5),
         VyrUnit::BuiltinUnits::millimetre},
};

/// A drawing to build in. Everything that goes in or comes out is in metres at the origin.
class BuildingSite : public testing::TestWithParam<Site> {
protected:
    static constexpr double kHeight = 3;

    BuildingSite() { vyrSetTolerancesFor(GetParam().unit); }
    ~BuildingSite() override { vyrSetTolerancesFor(VyrUnit::BuiltinUnits::metre); }

    // The length of an axis is the scale, here 1 or 1000, since turning and moving leave it alone.
    static double length(double metres) { return metres * GetParam().matrix.xAxis.length(); }
    static Point3 point(const Point3& drawn) { return GetParam().matrix * drawn; }
    static Point2 inPlan(Point2 drawn) { return point(atHeight(drawn, 0)).xy(); }
    // Relies on the sites not tilting anything. In millimetres, 3 becomes (3 - 5) * 1000 = -2000.
    static double level(double z) { return point({0, 0, z}).z; }

    template <class T>
    KxDbObjectId add(std::unique_ptr<T> entity)
    {
        return mDrawing.addToModelSpace(std::move(entity)).id();
    }

    template <class Style>
    KxDbObjectId addStyle(const Style& style)
    {
        return VyrElementStyleDictionary(&mDrawing).addNewRecord("*", cloneOf(style)).id();
    }

    /// A core between two finishes of a tenth of the thickness each.
    KxArray<VyrStyleComponent> layers(double thickness)
    {
        const VyrMaterialDictionary materials(&mDrawing);
        return {{materials.getOrAddRecord("Plaster"), length(0.1 * thickness)},
                {materials.getOrAddRecord("Brick"), length(0.8 * thickness), VyrStyleComponent::Type::core},
                {materials.getOrAddRecord("Render"), length(0.1 * thickness)}};
    }

    struct Wall {
        Point2 from, to;
        double thickness = 0.2;
        double base = 0, height = kHeight;
        double bulge = 0;
    };

    KxDbObjectId addWall(const Wall& wall)
    {
        return add(std::make_unique<VyrDbWall>(addStyle(VyrDbWallStyle(layers(wall.thickness))),
                                               KxGeCurve2d{inPlan(wall.from), inPlan(wall.to), wall.bulge},
                                               level(wall.base), length(wall.height)));
    }

    // Returns the insert without adding it to the drawing; callers pass it on to add. The anchor
    // names its wall by id, so the wall has to be added first.
    template <class Insert>
    std::unique_ptr<Insert> insertIn(KxDbObjectId wall, double at, double width, double height, double sill = 0)
    {
        auto insert = std::make_unique<Insert>(addStyle(VyrDbFrameStyle(length(0.08))),
                                               VyrWallFilling::Size{length(width), length(height)});
        insert->setAnchor(
            std::make_unique<VyrDbWallOpeningAnchor>(wall, VyrDbCurveAnchor::Seat{length(at), length(sill)}));
        return insert;
    }

    /// Turned and moved back, but still in the drawing's unit, for which the tolerances are set.
    static Tessor::Body bodyOf(KxDbObjectId id)
    {
        const auto entity = openForRead<VyrDbEntity>(id);
        // Read from right to left: out of the entity's own system into the drawing, back to metres
        // at the origin, then up to the drawing's unit.
        return entity->body().transformed(Matrix3::scaling(length(1)) * GetParam().matrix.inverse() * entity->ecs());
    }

    static double cubicMetres(const Tessor::Body& body) { return body.volume() / std::pow(length(1), 3); }
    static double volumeOf(KxDbObjectId id) { return cubicMetres(bodyOf(id)); }

    static bool holds(KxDbObjectId id, const Point3& drawn)
    {
        const Point3 probe = Matrix3::scaling(length(1)) * drawn;
        // The closest point to a point inside a body is that point itself, so this holds inside
        // and on the boundary, within tolerance.
        return areEqual(bodyOf(id).closestPointOnBody(probe), probe);
    }

    KxDbDatabase mDrawing;
};
