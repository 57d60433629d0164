#include "family/base/project.hpp"

const VyrProject::Drawing* VyrProject::findDrawing(const CString& fileName) const
{
    const auto found = mDrawings.find(fileName);
    return found == mDrawings.end() ? nullptr : &found->second;
}

void VyrProject::addDrawing(const CString& fileName, const CStringArray& levelNames, Drawing::Kind kind)
{
    // Adding a file again replaces its kind and level list, while levels named earlier stay in the
    // project.
    Drawing& drawing = mDrawings[fileName] = {kind, {}};
    for (const CString& name : levelNames) {
        // Ids count from 1 and are shared by name: after "A" and "B" get 1 and 2, another drawing
        // that names "B" gets 2 again.
        const auto [level, isNew] = mLevelIds.try_emplace(name, static_cast<int>(mLevels.size()) + 1);
        if (isNew)
            mLevels.push_back({level->second, name});
        drawing.levelIds.push_back(level->second);
    }
}

VyrProjectManager& VyrProjectManager::instance()
{
    static VyrProjectManager manager;
    return manager;
}
