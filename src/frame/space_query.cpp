/*
 * Adds one item to the queries on spaces: a text that tells where a space's finish materials come
 * from. The space's record is read through the current standard manager, and item ids other than
 * this one are left to the base class.
 */
#include "frame/space_query.hpp"

#include "family/spaces/space.hpp"
#include "frame/standard_manager.hpp"
#include "framework/room_book_utils.hpp"
#include "framework/texts.hpp"
#include "model/results/extended_data_space.hpp"
#include "model/styles/dictionaries.hpp"

KX_DEFINE_CLASS(VyrQuerySpaceExRbk, KxRxClassInfo{.proxyFlags = 80});

namespace {

constexpr TextId kItemName{2060};

CString materialSourceOf(const VyrDbSpace& space)
{
    const auto record = VyrDbRbkStandardManager::instance().getSpaceDataEx(space);
    // Only a source of `fromStyle` needs the style's name; any other is described by the text of
    // its enum value.
    if (record.mMaterialType != eMaterialType::fromStyle)
        return VyrDbRbkUtils::enumMaterialTypeToString(record.mMaterialType);
    const VyrDictRbkSurfaceMaterialStyle styles(space.database());
    return styles.isAvailable() ? styles.nameOrStandard(record.mSurfaceMaterialStyleId) : CString{};
}

} // namespace

KxRxClass* VyrQuerySpaceExRbk::targetClass() const
{
    return VyrDbSpace::desc();
}

void VyrQuerySpaceExRbk::initQueryItems()
{
    VyrQuery::initQueryItems();
    addItem(kSurfaceMaterialStyleItem, text(kItemName));
}

ErrorStatus VyrQuerySpaceExRbk::evaluate(const KxDbObject* object, int itemId, resbuf::Value& result,
                                         VyrValueDescription& description) const
{
    // Cleared on every path, so that nothing from an earlier item remains.
    description = {};
    if (itemId != kSurfaceMaterialStyleItem)
        return VyrQuery::evaluate(object, itemId, result, description);
    const auto* space = VyrDbSpace::cast(object);
    if (!space)
        return ErrorStatus::missing;
    result = materialSourceOf(*space);
    return ErrorStatus::ok;
}
