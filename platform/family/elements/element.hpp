#pragma once

#include "family/base/entity.hpp"

using VyrBodies = KxArray<Tessor::Body>;

/// What is worked into the bodies of an element. A switch that means nothing for its class has no effect.
struct VyrBodyDetail {
    bool envelope = false; ///< a wall of which nothing else is left gives its plain shape
    bool openings = false; ///< the openings of a wall and the holes of a slab are cut
    bool joints = false;   ///< a wall is joined to its neighbours
    bool bodyModifiers = false;
    bool interferences = false;

    /// The element as it is built.
    static constexpr VyrBodyDetail all() { return {false, true, true, true, true}; }
};

/// A solid that belongs to an element and changes its shape, such as a pilaster or a niche.
struct VyrBodyModifier {
    enum class Kind {
        additive = 0,
        subtractive = 1,
        merging = 2,             ///< added, and one with the element rather than a part attached to it
        additiveCutOpenings = 3, ///< added before the openings are cut
    };

    Kind kind = Kind::additive;
    Tessor::Body body; ///< in the element's own coordinates
};

/// Another entity of the same drawing whose solid is added to an element, or cut out of it.
struct VyrInterference {
    enum class Kind { additive, subtractive };

    Kind kind = Kind::subtractive;
    VyrDbObjectId object;
};

/// A part of the building's fabric: one body for each component of its style, and whatever changes them.
class VyrDbElement : public VyrDbStyledEntity {
    KX_DECLARE_CLASS(VyrDbElement, VyrDbStyledEntity);

    /// In the order of the style's components, even when nothing is left of one. They do not overlap: what is
    /// added joins the component that it is nearest to.
    [[nodiscard]] VyrBodies getComponentBodies(const VyrBodyDetail& detail) const;
    /// All components in one.
    [[nodiscard]] Tessor::Body getBody(const VyrBodyDetail& detail) const;
    [[nodiscard]] Tessor::Body body() const override { return getBody(VyrBodyDetail::all()); }

    [[nodiscard]] const KxArray<VyrBodyModifier>& bodyModifiers() const { return mModifiers; }
    void addBodyModifier(VyrBodyModifier modifier);

    [[nodiscard]] const KxArray<VyrInterference>& interferences() const { return mInterferences; }
    void addInterference(const VyrInterference& interference);
    /// Takes out the first entry for the object; nothing when there is none.
    std::optional<VyrInterference> removeInterference(KxDbObjectId object);
    /// The other entity's solid, without its own interferences, in this element's coordinates.
    [[nodiscard]] Tessor::Body interferenceBody(const VyrInterference& interference) const;

protected:
    /// The components with as much of the detail as the class itself knows: openings and joints.
    [[nodiscard]] virtual VyrBodies shapeComponents(const VyrBodyDetail& detail) const = 0;
    [[nodiscard]] virtual Tessor::Body withOpeningsCut(const Tessor::Body& addition) const { return addition; }

private:
    KxArray<VyrBodyModifier> mModifiers;
    KxArray<VyrInterference> mInterferences;
};
