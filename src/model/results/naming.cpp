/// \file
/// The generated names of surfaces, faces, groups and their pieces. Each is numbered among the objects of its class
/// within its container, and is given only where the user has not chosen one.

#include "family/spaces/space.hpp"
#include "framework/drawing_utils.hpp"
#include "framework/room_book_utils.hpp"
#include "framework/texts.hpp"
#include "host/runtime/application.hpp"
#include "model/results/containers.hpp"
#include "model/results/surface.hpp"
#include "system/text.hpp"

namespace {

constexpr TextId kFaceFormat{2050};
constexpr TextId kMainGroupName{2051};
constexpr TextId kMainPieceFormat{2052};
constexpr TextId kOuterPerimeterName{2054};
constexpr TextId kInnerPerimeterFormat{2055};
constexpr TextId kHoleName{2056};
constexpr TextId kModifierFormat{2057};
constexpr TextId kModifierFaceFormat{2058};
constexpr TextId kMergedPartFormat{2059};

/// How a name is made: the format takes the class of the object, and is followed by the number and the suffix.
struct NameRule {
    VyrRmCString format;
    VyrDbObjectId object;
    VyrRmCString suffix;
};

void giveName(VyrRbkSubFaceData& piece, int number, const NameRule& rule)
{
    VyrDbRbkUtils::formatDesc(number, rule.object, rule.suffix, piece.mName, rule.format);
}

// The number is drawn for the piece's own object, even when the rule names no object. Holes are
// therefore counted by the class of the object they belong to.
void giveNextName(VyrRbkSubFaceData& piece, ClassToIndexMap& numbers, const NameRule& rule)
{
    giveName(piece, numbers.next(piece.mObjectId), rule);
}

bool needsName(const Total& total)
{
    return total && !isNamedByUser(*total);
}

NameRule holeRule()
{
    return {.format = text(kHoleName) + "%s"};
}

/// None for a hidden piece, which is named after the group that hides it.
std::optional<NameRule> memberRule(const VyrRbkSubFaceData& member)
{
    // The sub-area kinds are tested before the hidden state, so a hidden hole still gets a
    // numbered name of its own.
    if (member.mSubAreaType == eSubAreaHole)
        return holeRule();
    if (member.mSubAreaType == eSubAreaModifierSelf)
        return NameRule{text(kModifierFaceFormat), member.mObjectId};
    if (member.mCalculationType == eCalculationType::hidden)
        return std::nullopt;
    return NameRule{text(kFaceFormat), member.mObjectId};
}

/// None for the total of a face's main piece, which the face names.
std::optional<NameRule> groupRule(const VyrRbkSubFaceData& total, bool first, const VyrDbObjectId& faceObjectId)
{
    // These tests come before the one for the first group, so even a first group is named here
    // when its total is a hole, a modifier's own face or a merged part of the face's object.
    if (total.mSubAreaType == eSubAreaHole)
        return holeRule();
    if (total.mSubAreaType == eSubAreaModifierSelf)
        return NameRule{text(kModifierFormat), total.mObjectId, total.mStyleName};
    // A merged part of another object falls through and is named after that object and its style.
    if (total.mSubAreaType == eSubAreaMerged && total.mObjectId == faceObjectId)
        return NameRule{text(kMergedPartFormat)};
    if (first)
        return std::nullopt;
    return NameRule{.object = total.mObjectId, .suffix = total.mStyleName};
}

// Expects at least one group. The total gets a fixed name, and the main piece is named without an
// index, so neither uses up a number of the face.
void nameMainGroup(CsArray<VyrRbkSubFaceGroupData>& groups)
{
    VyrRbkSubFaceGroupData& mainGroup = groups.front();
    if (needsName(mainGroup.mTotal))
        mainGroup.mTotal->mName = text(kMainGroupName);
    if (mainGroup.mMembers.empty())
        return;

    if (VyrRbkSubFaceData& main = *mainGroup.mMembers.front(); !isNamedByUser(main)) {
        main.mName.clear();
        giveName(main, VyrDbRbkUtils::kNoIndex, {text(kMainPieceFormat), main.mObjectId});
    }
    // A hidden piece takes the name of the computed group with the same object, which ties it to
    // what hides it. If several groups match, the last one's name stays; if none does, the name is
    // left unchanged.
    for (std::size_t m = 1; m < mainGroup.mMembers.size(); ++m) {
        VyrRbkSubFaceData& member = *mainGroup.mMembers[m];
        for (std::size_t g = 1; g < groups.size() && member.mCalculationType == eCalculationType::hidden; ++g)
            if (const Total& total = groups[g].mTotal;
                total && total->mCalculationType == eCalculationType::computed && total->mObjectId == member.mObjectId)
                member.mName = total->mName;
    }
}

VyrDbObjectId objectOf(const VyrRbkFaceData& face)
{
    return face.mTotal ? face.mTotal->mObjectId : VyrDbObjectId();
}

bool isRoomPerimeter(const VyrRbkSurfaceData& surface)
{
    // The total is dereferenced without a test, so callers check needsName first.
    return surface.mSurfaceType == eSurfaceType::circumference &&
           surface.mCalculationType == eCalculationType::computed &&
           surface.mTotal->mObjectId.isKindOf(VyrDbSpace::desc());
}

VyrRmCString surfaceSuffix(const VyrRbkSubFaceData& total)
{
    // Furniture puts the style first and other surfaces the type text: "Chair: Oak", but "Wall:
    // Brick".
    if (total.mSurfaceTypeText.empty())
        return total.mStyleName;
    return total.mSurfaceType == eSurfaceType::furnishing ? total.mStyleName + ": " + total.mSurfaceTypeText
                                                          : total.mSurfaceTypeText + ": " + total.mStyleName;
}

/// The styles of a referenced drawing are called "Drawing|Style", but a chair is the same chair in any drawing.
void dropDrawingPrefix(VyrRbkSubFaceData& furniture)
{
    KxDbDatabase* database = furniture.mObjectId.database();
    if (!database || database == workingDatabase() || furniture.mName.find('|') == CString::npos)
        return;
    CString drawing = CsDbUtils::getDrawingName(database);
    // From "plans/ground.dwg" this leaves "ground.dwg", and the next step removes "ground|" from
    // the name, so "ground|Chair" becomes "Chair". Without a separator find_last_of yields npos,
    // which wraps to 0 when 1 is added, so nothing is erased. Only the last extension is cut off.
    drawing.erase(0, drawing.find_last_of("\\/") + 1);
    furniture.mName = replaceAll(furniture.mName, drawing.substr(0, drawing.rfind('.')) + '|', "");
}

} // namespace

void VyrRbkSubFaceGroupData::formatDescription(ClassToIndexMap& faceNumbers, bool first,
                                               const VyrDbObjectId& faceObjectId)
{
    // Members are numbered within the group, its total within the face. The first member of the
    // first group is passed over, because nameMainGroup names it. A member without a rule draws no
    // number.
    for (std::size_t i = first ? 1 : 0; i < mMembers.size(); ++i)
        if (VyrRbkSubFaceData& member = *mMembers[i]; !isNamedByUser(member))
            if (const auto rule = memberRule(member))
                giveNextName(member, mClassToIndexMap, *rule);
    if (needsName(mTotal))
        if (const auto rule = groupRule(*mTotal, first, faceObjectId))
            giveNextName(*mTotal, faceNumbers, *rule);
}

void VyrRbkSubFaceGroupData::resetClassToIndexMap(ClassToIndexMap& faceNumbers, bool first,
                                                  const VyrDbObjectId& faceObjectId)
{
    // Picked pieces and numerical entries get a generated name that is then marked as the user's, to keep it.
    mClassToIndexMap.clear();
    // The numbers are drawn only to advance the map; no name is changed. After two draws for a
    // class, the next piece of that class gets the third number.
    for (std::size_t i = first ? 1 : 0; i < mMembers.size(); ++i)
        if (!isNamedByUser(*mMembers[i]) || mMembers[i]->mCalculationType == eCalculationType::manual)
            mClassToIndexMap.next(mMembers[i]->mObjectId);

    if (needsName(mTotal)) {
        // A total that its face names draws nothing, just as in formatDescription.
        if (groupRule(*mTotal, first, faceObjectId))
            faceNumbers.next(mTotal->mObjectId);
    } else if (mTotal && mTotal->mCalculationType == eCalculationType::numerical) {
        // Numerical entries are counted together under an empty id.
        faceNumbers.next({});
    }
}

void VyrRbkFaceData::formatDescription(ClassToIndexMap& surfaceNumbers)
{
    for (std::size_t i = 0; i < mGroups.size(); ++i)
        mGroups[i].formatDescription(mClassToIndexMap, i == 0, objectOf(*this));
    // This must follow the loop above, since hidden pieces copy the names that the further groups
    // have just received.
    if (!mGroups.empty() && hasFaces(mSurfaceType))
        nameMainGroup(mGroups);

    if (needsName(mTotal)) {
        // Only an object that generates faces gets the face format; any other is named with an
        // empty format, as the further groups are.
        const bool isFace = VyrDbRbkUtils::isFaceGeneratingEntity(mTotal->mObjectId, mTotal->mTouchingFaces);
        giveNextName(*mTotal, surfaceNumbers, {isFace ? text(kFaceFormat) : VyrRmCString(), mTotal->mObjectId});
    }
}

void VyrRbkFaceData::resetClassToIndexMap(ClassToIndexMap& surfaceNumbers)
{
    // Only the face's own map is cleared. The surface's map is shared by all its faces, so the
    // surface clears it once before it walks them.
    mClassToIndexMap.clear();
    for (std::size_t i = 0; i < mGroups.size(); ++i)
        mGroups[i].resetClassToIndexMap(mClassToIndexMap, i == 0, objectOf(*this));
    if (needsName(mTotal))
        surfaceNumbers.next(mTotal->mObjectId);
}

void VyrRbkSurfaceData::formatDescription(ClassToIndexMap& roomNumbers, bool first)
{
    for (VyrRbkFaceData& face : mFaces)
        face.formatDescription(mClassToIndexMap);
    if (!needsName(mTotal))
        return;

    // The outer perimeter has a fixed name and draws no number, so the inner ones start their
    // count without a gap. The caller decides through `first` which perimeter is the outer one.
    if (!isRoomPerimeter(*this))
        giveNextName(*mTotal, roomNumbers, {.object = mTotal->mObjectId, .suffix = surfaceSuffix(*mTotal)});
    else if (first)
        mTotal->mName = text(kOuterPerimeterName);
    else
        giveNextName(*mTotal, roomNumbers, {text(kInnerPerimeterFormat)});

    // The prefix comes in with the style name, so it can be removed only after the name has been
    // made. A name chosen by the user never gets this far.
    if (mTotal->mSurfaceType == eSurfaceType::furnishing)
        dropDrawingPrefix(*mTotal);
}

void VyrRbkSurfaceData::resetClassToIndexMap(ClassToIndexMap& roomNumbers)
{
    mClassToIndexMap.clear();
    for (VyrRbkFaceData& face : mFaces)
        face.resetClassToIndexMap(mClassToIndexMap);
    if (needsName(mTotal) && !isRoomPerimeter(*this))
        roomNumbers.next(mTotal->mObjectId);
}
