#pragma once

#include "host/entities/entity.hpp"

/// Which point of a text lies at its position.
enum class KxTextAlignment : std::int16_t { baseLeft = 0, middleCentre = 10 };

/// One line of text in the XY plane.
class KxDbText : public KxDbEntity {
    KX_DECLARE_CLASS(KxDbText, KxDbEntity);

    struct Lettering {
        CString text;
        KxDbObjectId textStyleId;
        double height = 1;
        double widthFactor = 1;
        KxTextAlignment alignment = KxTextAlignment::baseLeft;
        Point3 position;
    };

    KxDbText() = default;
    explicit KxDbText(Lettering content) : mLettering(std::move(content)) {}

    [[nodiscard]] const Lettering& lettering() const { return mLettering; }

    [[nodiscard]] Box3 geomExtents() const override;
    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    Lettering mLettering;
};

/// The text that one reference of a block shows in the place of the definition with the same tag.
class KxDbAttribute : public KxDbText {
    KX_DECLARE_CLASS(KxDbAttribute, KxDbText);

    KxDbAttribute() = default;
    KxDbAttribute(CString name, Lettering content) : KxDbText(std::move(content)), mTag(std::move(name)) {}

    [[nodiscard]] const CString& tag() const { return mTag; }

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    CString mTag;
};

/// Stands in a block for a text that each reference fills in; its own text is the default.
class KxDbAttributeDefinition : public KxDbText {
    KX_DECLARE_CLASS(KxDbAttributeDefinition, KxDbText);

    struct Field {
        CString tag;
        CString prompt;
        bool isInvisible = false;
    };

    KxDbAttributeDefinition() = default;
    KxDbAttributeDefinition(Field defined, Lettering content) : KxDbText(std::move(content)), mField(std::move(defined))
    {
    }

    [[nodiscard]] const Field& field() const { return mField; }

    /// Empty: a reference shows its attribute, never the definition.
    [[nodiscard]] Box3 geomExtents() const override { return {}; }
    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    Field mField;
};

/// Lines of text that hang from their position, in the width of their style.
class KxDbMText : public KxDbText {
    KX_DECLARE_CLASS(KxDbMText, KxDbText);

    using KxDbText::KxDbText;

    /// The corners: top left, top right, bottom left, bottom right. None for an empty text.
    [[nodiscard]] KxArray<Point3> boundingPoints() const;
    [[nodiscard]] Box3 geomExtents() const override;
};
