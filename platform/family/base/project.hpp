#pragma once

#include "system/string.hpp"

#include <map>
#include <memory>

/// The drawings of one building, and the levels that they show.
class VyrProject {
public:
    struct Level {
        int id = 0;
        CString name;
    };

    struct Drawing {
        /// A sheet only presents other drawings; it stands on no level itself.
        enum class Kind { model = 1, sheet = 3 };

        Kind kind = Kind::model;
        KxArray<int> levelIds;

        [[nodiscard]] bool spans(int levelId) const { return levelIds.contains(levelId); }
    };

    /// In the order in which they were first named.
    [[nodiscard]] const KxArray<Level>& levels() const { return mLevels; }

    /// Null for a file that is no part of the project.
    [[nodiscard]] const Drawing* findDrawing(const CString& fileName) const;

    /// A level exists by being named.
    void addDrawing(const CString& fileName, const CStringArray& levelNames, Drawing::Kind kind = Drawing::Kind::model);

private:
    KxArray<Level> mLevels;
    std::map<CString, int> mLevelIds;
    std::map<CString, Drawing> mDrawings;
};

/// Knows which project the user works on, for as long as its owner keeps it.
class VyrProjectManager {
public:
    [[nodiscard]] static VyrProjectManager& instance();

    /// Null when there is none.
    [[nodiscard]] std::shared_ptr<const VyrProject> currentProject() const { return mCurrent.lock(); }
    void setCurrentProject(const std::shared_ptr<const VyrProject>& project) { mCurrent = project; }

private:
    std::weak_ptr<const VyrProject> mCurrent;
};
