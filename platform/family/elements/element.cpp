/*
 * Builds an element's solids in three stages: the derived class shapes the components, additions
 * are joined to them, then cuts are taken from all of them. Modifiers and interfering entities end
 * up in the same two lists and are treated alike from there on. `getBody` unites the components,
 * and `interferenceBody` in turn calls it on the other element.
 */
#include "family/elements/element.hpp"

KX_DEFINE_CLASS(VyrDbElement);

namespace {

void add(VyrBodies& components, Tessor::Body addition)
{
    // Only what lies outside the components is left to add, so no volume is counted twice.
    for (const Tessor::Body& component : components)
        addition = addition - component;
    if (addition.isEmpty() || components.empty())
        return;

    const Point3 centre = addition.interval().centre();
    // An empty component is infinitely far away, so it gains the addition only when all are empty;
    // then the first one does.
    Tessor::Body& nearest = *std::ranges::min_element(components, {}, [&](const Tessor::Body& component) {
        return component.isEmpty() ? kInfinity : component.closestPointOnBody(centre).distanceTo(centre);
    });
    nearest = nearest + addition;
}

/// Whatever their order, all additions are made before anything is cut away.
void apply(VyrBodies& components, const VyrBodies& additions, const VyrBodies& cuts)
{
    for (const Tessor::Body& addition : additions)
        add(components, addition);
    for (const Tessor::Body& cut : cuts)
        for (Tessor::Body& component : components)
            component = component - cut;
}

} // namespace

VyrBodies VyrDbElement::getComponentBodies(const VyrBodyDetail& detail) const
{
    VyrBodies additions, cuts;
    if (detail.bodyModifiers)
        for (const auto& [kind, solid] : mModifiers) {
            const bool isOpened = detail.openings && kind == VyrBodyModifier::Kind::additiveCutOpenings;
            (kind == VyrBodyModifier::Kind::subtractive ? cuts : additions)
                .push_back(isOpened ? withOpeningsCut(solid) : solid);
        }
    if (detail.interferences)
        for (const VyrInterference& other : mInterferences)
            (other.kind == VyrInterference::Kind::subtractive ? cuts : additions).push_back(interferenceBody(other));

    VyrBodies components = shapeComponents(detail);
    apply(components, additions, cuts);
    // When the details have used up everything, the class shapes its components afresh with all
    // switches off, so modifiers and interferences are left out too.
    if (detail.envelope && std::ranges::all_of(components, &Tessor::Body::isEmpty))
        return shapeComponents({});
    return components;
}

Tessor::Body VyrDbElement::getBody(const VyrBodyDetail& detail) const
{
    Tessor::Body whole;
    for (const Tessor::Body& component : getComponentBodies(detail))
        whole = whole + component;
    return whole;
}

void VyrDbElement::addBodyModifier(VyrBodyModifier modifier)
{
    assertWriteEnabled();
    mModifiers.push_back(std::move(modifier));
}

void VyrDbElement::addInterference(const VyrInterference& interference)
{
    assertWriteEnabled();
    mInterferences.push_back(interference);
}

std::optional<VyrInterference> VyrDbElement::removeInterference(KxDbObjectId object)
{
    const auto entry =
        std::ranges::find(mInterferences, object, [](const VyrInterference& other) { return other.object.hostId(); });
    if (entry == mInterferences.end())
        return std::nullopt;

    assertWriteEnabled();
    const VyrInterference removed = *entry;
    mInterferences.erase(entry);
    return removed;
}

Tessor::Body VyrDbElement::interferenceBody(const VyrInterference& interference) const
{
    const auto other = openForRead<VyrDbEntity>(interference.object);
    if (!other)
        return {};

    VyrBodyDetail detail = VyrBodyDetail::all();
    // Two elements that name each other would otherwise ask for each other's bodies without end.
    detail.interferences = false;
    const VyrDbElement* element = cast(other.get());
    // Out of the other entity's system into the drawing's, then into this one's: unrotated, with
    // origins at x = 12 and x = 10, the other's origin lands at x = 2.
    return (element ? element->getBody(detail) : other->body()).transformed(ecs().inverse() * other->ecs());
}
