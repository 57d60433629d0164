#pragma once

#include "framework/renovation.hpp"

#include <map>

/// The regional renovation module, present for as long as this object lives. What it does not list stays as it is.
class Renovation : public VyrMeridIfRefurbish {
public:
    explicit Renovation(std::map<KxDbObjectId, NeRefMarker::Type> categories) : mCategories(std::move(categories))
    {
        rxInit();
        mProvider.addX(desc(), this);
    }

    [[nodiscard]] NeRefMarker::Type renovationCategory(KxDbObjectId id, int /*option*/) const override
    {
        return mCategories.contains(id) ? mCategories.at(id) : NeRefMarker::Type::existing;
    }

private:
    KxRxClass mProvider{"VyrMeridDbVarsRenovation", KxRxObject::desc()};
    std::map<KxDbObjectId, NeRefMarker::Type> mCategories;
};
