/*
 * Sets up the names and the font that tags use, and brackets the work on them. A command starts by
 * collecting the drawing's tags and leaders into maps; a calculation session within it resets the
 * claims, and at its end erases the tags that nothing claimed. The end of the command clears
 * leftover leaders, forgets the maps and applies the visibility switches. An edit session goes by
 * the list of ids to update instead of claims.
 */
#include "tags/tag_manager.hpp"

#include "family/base/drawing_settings.hpp"
#include "family/base/entity.hpp"
#include "framework/texts.hpp"
#include "framework/xml_filler.hpp"
#include "host/annotation/text_style.hpp"
#include "host/runtime/application.hpp"
#include "tags/markers.hpp"
#include "tags/unlocked_layers.hpp"

namespace {

constexpr TextId kPropertySetSuffix{2068};
constexpr TextId kQuantityTagName{2220};
constexpr TextId kFinishTagName{2221};
constexpr TextId kTextStyleName{2222};
constexpr TextId kQuantityLayerName{2223};
constexpr TextId kFinishLayerName{2224};
constexpr TextId kClassificationName{2225};

constexpr int kTagSettingsItem = 12;
constexpr int kFontFileProperty = 121;

} // namespace

VyrDbRbkIDtagManager::VyrDbRbkIDtagManager()
    : mQuantityIdName(text(kQuantityTagName)), mFinishIdName(text(kFinishTagName)),
      mTextStyleName(text(kTextStyleName)), mQuantityIdLayerName(text(kQuantityLayerName)),
      mFinishIdLayerName(text(kFinishLayerName)), mClassificationDefName(text(kClassificationName)),
      mPropertySetDefSuffix(text(kPropertySetSuffix)), mFontFile(kDefaultFontFile)
{
    // A failure is ignored here, as mFontFile already holds the default.
    getDefaults();
    initCatalogue();
}

ErrorStatus VyrDbRbkIDtagManager::getDefaults()
try {
    using Settings = VyrDbXmlSettingsFiller;
    Settings settings(Settings::kConfigFile);
    ErrorStatus status = settings.loadSettings();
    if (succeeded(status))
        status = settings.pushXPath(Settings::configItemStep(kTagSettingsItem));
    if (succeeded(status))
        status = settings.pushXPath(Settings::propertyStep(kFontFileProperty));
    // The default is replaced only after a successful read. A value that cannot be read leaves the
    // returned status as it was.
    if (CString fontFile; succeeded(status) && succeeded(settings.readString(Settings::kValue, fontFile)))
        mFontFile = std::move(fontFile);
    return status;
} catch (const std::exception&) {
    return ErrorStatus::unreadableValue;
}

ErrorStatus VyrDbRbkIDtagManager::initCalculationCommand()
{
    // forgetTags also resets mInCommand, so it has to come before the flag is set.
    forgetTags();
    mInCommand = true;
    collectTags();
    readAreaUnit();
    return ErrorStatus::ok;
}

ErrorStatus VyrDbRbkIDtagManager::finishCalculationCommand()
{
    const UnlockedLayers unlocked{layerOf(TagKind::quantity), layerOf(TagKind::finish)};
    // Compares the two maps, and so must precede forgetTags, which empties them.
    for (const auto& [id, leader] : mQuantityIdLeaders)
        if (!mQuantityIdTags.contains(id))
            CsDbUtils::eraseObject(leader);
    forgetTags();

    quantityIdVisibility(false);
    materialIdVisibility(false);
    materialIdModelVisibility(false);
    return ErrorStatus::ok;
}

ErrorStatus VyrDbRbkIDtagManager::initCalculationSession()
{
    // Keeps the id and resets `used` and `reserved`, so claims of an earlier session in the same
    // command do not count.
    for (auto& [id, tag] : mQuantityIdTags)
        tag = {tag.id};
    groupTagsByObject();
    loadLastQuantityId();
    return ErrorStatus::ok;
}

ErrorStatus VyrDbRbkIDtagManager::finishCalculationSession()
{
    const UnlockedLayers unlocked{layerOf(TagKind::quantity), layerOf(TagKind::finish)};
    // eraseTag removes the map node, so the iterator moves on first and the binding holds a copy
    // of the entry.
    for (auto next = mQuantityIdTags.begin(); next != mQuantityIdTags.end();)
        if (const auto [id, tag] = *next++; !tag.used) {
            eraseLeader(id);
            eraseTag(id);
        }
    storeLastQuantityId();
    // Finish tags of pieces go even if they were made during the session; totals stay.
    eraseAll(findFinishTags(&FinishMarker::isOfPiece));
    return ErrorStatus::ok;
}

ErrorStatus VyrDbRbkIDtagManager::initEditSession()
{
    // Ids to update must therefore be entered after this call.
    clearIdsToUpdate();
    groupTagsByObject();
    return ErrorStatus::ok;
}

ErrorStatus VyrDbRbkIDtagManager::finishEditSession()
{
    const UnlockedLayers unlocked{layerOf(TagKind::finish)};
    eraseAll(findFinishTags(
        [&](const FinishMarker& marker) { return marker.isOfPiece() && isIdToUpdate(marker.quantityId); }));
    return ErrorStatus::ok;
}

void VyrDbRbkIDtagManager::collectTags()
{
    for (const MarkedEntity& tag : findQuantityTags())
        mQuantityIdTags.try_emplace(tag.quantityId, KnownTag{tag.id});
    for (const MarkedEntity& leader : findLeaders())
        mQuantityIdLeaders.try_emplace(leader.quantityId, leader.id);
}

// A tag that cannot be opened or has no anchor stays in mQuantityIdTags but is listed under no
// object.
void VyrDbRbkIDtagManager::groupTagsByObject()
{
    mObjectQuantityIdTags.clear();
    for (const auto& [id, known] : mQuantityIdTags)
        if (const auto tag = openForRead<VyrDbEntity>(known.id); tag && tag->anchor())
            mObjectQuantityIdTags[tag->anchor()->referencedObject()].try_emplace(id, known.id);
}

void VyrDbRbkIDtagManager::readAreaUnit()
{
    const auto settings = VyrDrawingSettings::openCurrent(workingDatabase());
    if (!settings)
        return;
    const double factor =
        VyrUnit::conversionFactor(settings->linearUnit(), CsDbUtils::toLinearUnit(settings->areaUnit()));
    mAreaUnit = static_cast<std::uint32_t>(settings->areaUnit());
    // Areas scale with the square of the linear factor: from millimetres to square metres, 0.001 *
    // 0.001 = 0.000001.
    mAreaFactor = factor * factor;
}

void VyrDbRbkIDtagManager::forgetTags()
{
    mQuantityIdTags.clear();
    mObjectQuantityIdTags.clear();
    mQuantityIdLeaders.clear();
    mKits.clear();
    mInCommand = false;
    mLastQuantityId = 0;
    clearIdsToUpdate();
}

void VyrDbRbkIDtagManager::eraseTag(QuantityId id)
{
    // The entry leaves the map and hands over its entity in one step; an unknown id erases
    // nothing.
    if (const auto entry = mQuantityIdTags.extract(id))
        CsDbUtils::eraseObject(entry.mapped().id);
}

void VyrDbRbkIDtagManager::eraseLeader(QuantityId id)
{
    if (const auto entry = mQuantityIdLeaders.extract(id))
        CsDbUtils::eraseObject(entry.mapped());
}
