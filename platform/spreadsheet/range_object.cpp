/*
 * Turns a caller's requests on a rectangle of cells into changes of the sheet. A range and the
 * font object that it hands out hold the same sheet and area, and both set formats cell by cell
 * through their common base. Writing a value fills the whole area, while reading one looks at its
 * first cell. Input that the sheet cannot hold is refused with an exception.
 */
#include "spreadsheet/range_object.hpp"

#include "system/text.hpp"

#include <algorithm>
#include <cmath>

namespace spreadsheet {
namespace {

using automation::Arguments;
using automation::Dispatch;
using automation::DispatchId;
using automation::Error;
using automation::Object;
using automation::Variant;

// In points, like the heights that the sheet stores.
constexpr double kGreatestRowHeight = 409.5;

/// Callers write number formats with their own decimal separator; a workbook keeps them with a point.
Name numberFormatFrom(const CString& localised)
{
    // The index behind the last character that is not a zero: 2 for "0,00". For a text of zeros
    // alone the search gives npos, and adding 1 wraps that to 0.
    const auto decimals = localised.find_last_not_of('0') + 1;
    // Demands one zero, a separator, and then zeros to the end. "0,00" passes and becomes "0.00";
    // "0%" has nothing behind its sign and "#,##0" does not start with a zero, so both stay as
    // they are.
    const bool isFixedPoint = localised.starts_with('0') && decimals > 1 && decimals < localised.size() &&
                              localised.find_first_of("0#", 1) == decimals;
    return isFixedPoint ? Name("0." + localised.substr(decimals)) : Name(localised);
}

// The caller lists what its direction allows, so kAlignTop is refused as a horizontal alignment.
// Codes are compared as doubles, so 1.5 matches none instead of being cut down to kAlignGeneral.
Alignment alignmentFrom(const Variant& value, std::initializer_list<Alignment> possible)
{
    const auto found = std::ranges::find(possible, value.number(), [](Alignment code) -> double { return code; });
    if (found == possible.end())
        throw Error("there is no such alignment");
    return *found;
}

class AreaObject : public Object {
public:
    AreaObject(std::shared_ptr<Sheet> sheet, const Area& area) : mSheet(std::move(sheet)), mArea(area) {}

protected:
    template <class Value>
    void setInAllCells(Value Format::*field, Value value) const
    {
        // Cells that do not exist yet are created by `at`, so formatting an empty area fills it
        // with cells.
        mArea.forEach([&](Position position) { mSheet->at(position).format.*field = value; });
    }

    std::shared_ptr<Sheet> mSheet;
    Area mArea;
};

class FontObject : public AreaObject {
public:
    using AreaObject::AreaObject;

    void put(DispatchId member, const Variant& value) override
    {
        switch (member) {
        case kBold: return setInAllCells(&Format::bold, value.truth());
        case kItalic: return setInAllCells(&Format::italic, value.truth());
        default: return Object::put(member, value);
        }
    }
};

class RangeObject : public AreaObject {
public:
    using AreaObject::AreaObject;

    Variant call(DispatchId member, Arguments arguments) override
    {
        switch (member) {
        case kSelect: mSheet->selection = mArea; return {};
        case kMerge: mSheet->merge(mArea); return {};
        case kBorderAround: borderAround(arguments); return {};
        default: return Object::call(member, arguments);
        }
    }

    Variant get(DispatchId member, Arguments arguments) override
    {
        switch (member) {
        // Reading does not create the cell; one that does not exist gives the same as an empty
        // one.
        case kValue: return std::visit([](const auto& held) { return Variant(held); }, mSheet->valueAt(mArea.first));
        case kFont: return Dispatch(std::make_shared<FontObject>(mSheet, mArea));
        case kWidth: return mSheet->widthOf(mArea);
        case kHeight: return mSheet->heightOf(mArea);
        default: return Object::get(member, arguments);
        }
    }

    void put(DispatchId member, const Variant& value) override
    {
        switch (member) {
        case kValue:
        // The same value goes to each cell, so one that is refused is refused at the first cell,
        // before any value has changed.
        case kValue2: return mArea.forEach([&](Position position) { enter(mSheet->at(position), value); });
        case kNumberFormat: return setInAllCells(&Format::numberFormat, numberFormatFrom(value.text()));
        case kHorizontalAlignment:
            return setInAllCells(&Format::horizontal,
                                 alignmentFrom(value, {kAlignGeneral, kAlignLeft, kAlignCentre, kAlignRight}));
        case kVerticalAlignment:
            return setInAllCells(&Format::vertical, alignmentFrom(value, {kAlignTop, kAlignCentre, kAlignBottom}));
        case kRowHeight: return setRowHeight(value.number());
        default: return Object::put(member, value);
        }
    }

private:
    static void enter(Cell& cell, const Variant& value)
    {
        const auto* text = value.as<CString>();
        if (text && !fitsUtf16Units(*text, kCellTextLimit))
            throw Error("a cell holds at most 32,767 characters");
        // A text may still become a number in `Cell::enter`, depending on the cell's number
        // format. An empty value clears the content and leaves the format alone.
        if (text)
            cell.enter(*text);
        else if (value.isEmpty())
            cell.value = {};
        else if (std::isfinite(value.number()))
            cell.value = value.number();
        else
            throw Error("a cell holds only finite numbers");
    }

    void borderAround(Arguments arguments) const
    {
        if (arguments[0].number() != kContinuousLine || arguments[1].number() != kThinWeight)
            throw Error("only thin, continuous lines are drawn");
        mSheet->outline(mArea);
    }

    void setRowHeight(double height) const
    {
        // Written as a negation so that NaN, which fails both comparisons, is refused as well. A
        // height of 0 is allowed.
        if (!(height >= 0 && height <= kGreatestRowHeight))
            throw Error("a row cannot have that height");
        for (int row = mArea.first.row; row <= mArea.last.row; ++row)
            mSheet->rowHeights[row] = height;
    }
};

} // namespace

Dispatch rangeObject(std::shared_ptr<Sheet> sheet, const Area& area)
{
    return Dispatch(std::make_shared<RangeObject>(std::move(sheet), area));
}

} // namespace spreadsheet
