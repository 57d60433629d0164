/*
 * Measures texts and reads and writes their fields. Each derived class with fields of its own
 * files them after those of KxDbText, and reading must keep the order of writing. Single lines
 * take their width from their own factor, multi-line texts from their style.
 */
#include "host/annotation/text.hpp"

#include "host/annotation/text_style.hpp"
#include "host/database/dwg_filer.hpp"
#include "system/text.hpp"

KX_DEFINE_CLASS(KxDbText);
KX_DEFINE_CLASS(KxDbAttribute);
KX_DEFINE_CLASS(KxDbAttributeDefinition);
KX_DEFINE_CLASS(KxDbMText);

namespace {

/// From one base line to the next, in text heights.
constexpr double kLineSpacing = 1.5;

// A style that can't be opened leaves the width unscaled.
double xScaleOf(KxDbObjectId textStyleId)
{
    const auto style = openForRead<KxDbTextStyleTableRecord>(textStyleId);
    return style ? style->font().xScale : 1;
}

} // namespace

Box3 KxDbText::geomExtents() const
{
    // If textWidth gives 4, a width factor of 0.5 and a height of 2 make a box of 4 by 2. Centred
    // on (10, 10), it runs from (8, 9) to (12, 11).
    const Vector3 diagonal = Vector3{textWidth(mLettering.text) * mLettering.widthFactor, 1, 0} * mLettering.height;
    const bool centred = mLettering.alignment == KxTextAlignment::middleCentre;
    const Point3 corner = centred ? mLettering.position - diagonal / 2 : mLettering.position;
    return {corner, corner + diagonal};
}

ErrorStatus KxDbText::dwgInFields(KxDbDwgFiler& filer)
{
    assertWriteEnabled();
    ParentClass::dwgInFields(filer);
    // The style id has its own call, ahead of the other fields, just as dwgOutFields writes it.
    mLettering.textStyleId = filer.readHardPointerId();
    filer.read(mLettering.text, mLettering.height, mLettering.widthFactor, mLettering.alignment, mLettering.position);
    return filer.status();
}

ErrorStatus KxDbText::dwgOutFields(KxDbDwgFiler& filer) const
{
    ParentClass::dwgOutFields(filer);
    filer.writeHardPointerId(mLettering.textStyleId);
    filer.write(mLettering.text, mLettering.height, mLettering.widthFactor, mLettering.alignment, mLettering.position);
    return filer.status();
}

ErrorStatus KxDbAttribute::dwgInFields(KxDbDwgFiler& filer)
{
    ParentClass::dwgInFields(filer);
    filer.read(mTag);
    return filer.status();
}

ErrorStatus KxDbAttribute::dwgOutFields(KxDbDwgFiler& filer) const
{
    ParentClass::dwgOutFields(filer);
    filer.write(mTag);
    return filer.status();
}

ErrorStatus KxDbAttributeDefinition::dwgInFields(KxDbDwgFiler& filer)
{
    ParentClass::dwgInFields(filer);
    filer.read(mField.tag, mField.prompt, mField.isInvisible);
    return filer.status();
}

ErrorStatus KxDbAttributeDefinition::dwgOutFields(KxDbDwgFiler& filer) const
{
    ParentClass::dwgOutFields(filer);
    filer.write(mField.tag, mField.prompt, mField.isInvisible);
    return filer.status();
}

KxArray<Point3> KxDbMText::boundingPoints() const
{
    const Lettering& content = lettering();
    const CStringArray lines = split(content.text, '\n');
    // Besides giving no corners, this keeps the unsigned lines.size() - 1 below from wrapping
    // round.
    if (lines.empty())
        return {};

    double widest = 0;
    for (const CString& line : lines)
        widest = std::max(widest, textWidth(line));
    const Vector3 across = kXAxis * (widest * xScaleOf(content.textStyleId) * content.height);
    const Vector3 down = -kYAxis * ((1 + kLineSpacing * static_cast<double>(lines.size() - 1)) * content.height);
    return {content.position, content.position + across, content.position + down, content.position + across + down};
}

Box3 KxDbMText::geomExtents() const
{
    // Without corners nothing is added, and the box stays as it was constructed.
    Box3 extents;
    for (const Point3& corner : boundingPoints())
        extents.add(corner);
    return extents;
}
