/*
 * Translates the module's enumerations into display texts and back. Tables pair each named value
 * with text ids; nameOf searches them by value and valueOf by the text that an id yields, so both
 * directions share one table. A value without a row gives an empty text, and an unknown text gives
 * the zero value, which is none. Operators use fixed strings, and yes and no use two single texts.
 * To name a further value of a table-driven enumeration, add a row to its table.
 */
#include "framework/room_book_utils.hpp"

#include "framework/texts.hpp"

namespace {

constexpr const char* kFamilyBase = "VyrBase80";
constexpr const char* kFamilyArchitecture = "VyrArchApp80";
constexpr TextId kYes{14521, kFamilyBase};
constexpr TextId kNo{14522, kFamilyBase};

template <class Value>
struct Named {
    Value value;
    int name;
};

// Copying such a list copies no rows. The rows of a list defined at namespace scope last as long
// as the program, so the tables can be passed by value.
template <class Value>
using Names = std::initializer_list<Named<Value>>;

// The value none has no row in this or the other tables, so it reads as an empty text.
constexpr Names<eSurfaceType> kSurfaceNames{{eSurfaceType::side, 2001},
                                            {eSurfaceType::floor, 2002},
                                            {eSurfaceType::ceiling, 2003},
                                            {eSurfaceType::circumference, 2004},
                                            {eSurfaceType::furnishing, 2005}};
// Only these two kinds of parts have a name; an opening or a merged neighbour, for example, gives
// an empty text.
constexpr Names<eSubAreaType> kSubAreaNames{{eSubAreaHole, 2056}, {eSubAreaModifierSelf, 2057}};
constexpr Names<eCalculationType> kCalculationNames{{eCalculationType::computed, 2030},
                                                    {eCalculationType::hidden, 2031},
                                                    {eCalculationType::manual, 2032},
                                                    {eCalculationType::numerical, 2033}};
constexpr Names<eMaterialType> kMaterialNames{{eMaterialType::fromStyle, 2037}, {eMaterialType::fromElements, 2038}};
constexpr Names<eCollectMaterial> kCollectNames{{eCollectMaterial::all, 2040}, {eCollectMaterial::finishes, 2041}};
constexpr Names<eExportType> kExportNames{{eExportType::workbook, 2044}, {eExportType::csv, 2045}};
constexpr Names<eHeightReductionType> kReductionNames{{eHeightReductionType::ownTop, 2047},
                                                      {eHeightReductionType::commonTop, 2048}};
constexpr Names<eRenovationFilter> kRenovationNames{{eRenovationFilter::dropDemolished, 2065},
                                                    {eRenovationFilter::dropNew, 2066},
                                                    {eRenovationFilter::dropNothing, 2067}};
// Keyed by the plain number of VyrSpaceEnums::SurfaceType. The text ids belong to
// kFamilyArchitecture and not to this module, so a lookup has to pass that name along.
constexpr Names<int> kSpaceSurfaceNames{{1, 7849},   {2, 7850},   {3, 7851},   {4, 7852},   {5, 7853},
                                        {100, 7854}, {101, 7855}, {102, 7856}, {200, 7857}, {201, 7858},
                                        {202, 7859}, {203, 7860}, {300, 9687}, {301, 9688}};

// One row holds all texts of a finish kind; nameOf picks the column through a pointer to member.
struct FinishNames {
    eFinishSymbolType value;
    int name, shortName, property, description, totalProperty, classification;
};

// Fills the columns for which a kind has no text of its own.
constexpr int kNoText = 0;
// The threshold row shares its total property and classification ids, 2081 and 2091, with the
// floor, but has a short name of its own.
constexpr std::initializer_list<FinishNames> kFinishNames{
    {eFinishSymbolType::side, 2006, 2012, 2070, 2190, 2080, 2090},
    {eFinishSymbolType::floor, 2007, 2013, 2071, 2191, 2081, 2091},
    {eFinishSymbolType::ceiling, 2008, 2014, 2072, 2192, 2082, 2092},
    {eFinishSymbolType::circumference, 2009, 2015, 2073, 2193, 2083, 2093},
    {eFinishSymbolType::furnishing, 2010, 2016, 2074, 2194, 2084, 2094},
    {eFinishSymbolType::threshold, kNoText, 2018, kNoText, kNoText, 2081, 2091},
    {eFinishSymbolType::totals, 2011, 2017, 2075, 2195, 2085, 2095}};

// Row is deduced from the table, and the value must then be of that row's type. For example,
// eSurfaceType::ceiling finds the third row of kSurfaceNames and loads text 2003. Without further
// arguments the name column and this module's texts are used.
template <class Row>
VyrRmCString nameOf(std::initializer_list<Row> table, decltype(Row::value) value, int Row::*column = &Row::name,
                    const char* module = kModuleName)
{
    const auto row = std::ranges::find(table, value, &Row::value);
    return row == table.end() ? VyrRmCString() : text({(*row).*column, module});
}

// Loads the text of each row in turn until one equals the given name, so the first match wins.
// Only the name column and this module's texts are searched.
template <class Row>
decltype(Row::value) valueOf(std::initializer_list<Row> table, const VyrRmCString& name)
{
    const auto row = std::ranges::find(table, name, [](const Row& r) { return text({r.name}); });
    // An empty name gives the zero value even if a row's text is empty as well, which matters for
    // rows whose name is kNoText.
    return row == table.end() || name.empty() ? decltype(Row::value){} : row->value;
}

} // namespace

VyrRmCString VyrDbRbkUtils::enumSurfaceTypeToString(eSurfaceType value)
{
    return nameOf(kSurfaceNames, value);
}

eSurfaceType VyrDbRbkUtils::enumStringToSurfaceType(const VyrRmCString& name)
{
    return valueOf(kSurfaceNames, name);
}

VyrRmCString VyrDbRbkUtils::enumFinishSymbolTypeToString(eFinishSymbolType value)
{
    return nameOf(kFinishNames, value);
}

eFinishSymbolType VyrDbRbkUtils::enumStringToFinishSymbolType(const VyrRmCString& name)
{
    // Short names, property names and the other columns are not searched, so only a text from
    // enumFinishSymbolTypeToString is meant to be read back here.
    return valueOf(kFinishNames, name);
}

VyrRmCString VyrDbRbkUtils::enumFinishSymbolTypeToStringShort(eFinishSymbolType value)
{
    return nameOf(kFinishNames, value, &FinishNames::shortName);
}

VyrRmCString VyrDbRbkUtils::enumFinishSymbolTypeToStringProperty(eFinishSymbolType value)
{
    return nameOf(kFinishNames, value, &FinishNames::property);
}

VyrRmCString VyrDbRbkUtils::enumFinishSymbolTypeToStringPropertyDesc(eFinishSymbolType value)
{
    return nameOf(kFinishNames, value, &FinishNames::description);
}

VyrRmCString VyrDbRbkUtils::enumFinishSymbolTypeToStringPropertyTotal(eFinishSymbolType value)
{
    // For a threshold this is the same text as for the floor.
    return nameOf(kFinishNames, value, &FinishNames::totalProperty);
}

VyrRmCString VyrDbRbkUtils::enumFinishSymbolTypeToStringClassification(eFinishSymbolType value)
{
    return nameOf(kFinishNames, value, &FinishNames::classification);
}

VyrRmCString VyrDbRbkUtils::enumSubAreaTypeToString(eSubAreaType value)
{
    return nameOf(kSubAreaNames, value);
}

eSubAreaType VyrDbRbkUtils::enumStringToSubAreaType(const VyrRmCString& name)
{
    return valueOf(kSubAreaNames, name);
}

VyrRmCString VyrDbRbkUtils::enumCalculationTypeToString(eCalculationType value)
{
    return nameOf(kCalculationNames, value);
}

VyrRmCString VyrDbRbkUtils::enumOperatorToString(eOperator value)
{
    // The signs are the same in every language, as they are not looked up by id; none gives an
    // empty text.
    return value == eOperator::subtract ? "-" : value == eOperator::add ? "+" : "";
}

eOperator VyrDbRbkUtils::enumStringToOperator(const VyrRmCString& name)
{
    // The text must be exactly one of the signs. Anything else, including the words of
    // enumOperatorToStringDesc, reads as none.
    return name == "-" ? eOperator::subtract : name == "+" ? eOperator::add : eOperator::none;
}

VyrRmCString VyrDbRbkUtils::enumOperatorToStringDesc(eOperator value)
{
    return value == eOperator::subtract ? "Negative" : value == eOperator::add ? "Positive" : "";
}

VyrRmCString VyrDbRbkUtils::enumMaterialTypeToString(eMaterialType value)
{
    return nameOf(kMaterialNames, value);
}

eMaterialType VyrDbRbkUtils::enumStringToMaterialType(const VyrRmCString& name)
{
    return valueOf(kMaterialNames, name);
}

VyrRmCString VyrDbRbkUtils::enumCollectMaterialToString(eCollectMaterial value)
{
    return nameOf(kCollectNames, value);
}

eCollectMaterial VyrDbRbkUtils::enumStringToCollectMaterial(const VyrRmCString& name)
{
    return valueOf(kCollectNames, name);
}

VyrRmCString VyrDbRbkUtils::enumRenovationFilterToString(eRenovationFilter value)
{
    // The value dropNothing has a text of its own, 2067, whereas none has an empty one.
    return nameOf(kRenovationNames, value);
}

eRenovationFilter VyrDbRbkUtils::enumStringToRenovationFilter(const VyrRmCString& name)
{
    // An unknown text reads as none and not as dropNothing, though CsDbUtils::droppedCategory
    // treats both alike.
    return valueOf(kRenovationNames, name);
}

VyrRmCString VyrDbRbkUtils::enumHeightReductionTypeToString(eHeightReductionType value)
{
    return nameOf(kReductionNames, value);
}

eHeightReductionType VyrDbRbkUtils::enumStringToHeightReductionType(const VyrRmCString& name)
{
    return valueOf(kReductionNames, name);
}

VyrRmCString VyrDbRbkUtils::enumExportTypeToString(eExportType value)
{
    return nameOf(kExportNames, value);
}

eExportType VyrDbRbkUtils::enumStringToExportType(const VyrRmCString& name)
{
    return valueOf(kExportNames, name);
}

VyrRmCString VyrDbRbkUtils::enumVyrSpaceSurfaceTypeToString(VyrSpaceEnums::SurfaceType value)
{
    // The column is the default one and is spelled out only to reach the module argument after it.
    // A number without a row, such as 6, gives an empty text.
    return nameOf(kSpaceSurfaceNames, static_cast<int>(value), &Named<int>::name, kFamilyArchitecture);
}

VyrRmCString VyrDbRbkUtils::yesNoBooleanToString(bool value)
{
    return text(value ? kYes : kNo);
}

bool VyrDbRbkUtils::yesNoStringToBoolean(const VyrRmCString& name)
{
    // Just the exact yes text counts as true; the no text, an empty text and any other are false.
    return name == text(kYes);
}
