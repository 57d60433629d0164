#pragma once

class VyrDbMvBlockRef;

namespace VyrAttributeTextAngle {
enum class Type { asInserted = 0, upright = 2 };
}

/// What a module says about a multi-view block that is one of its symbols rather than a part of the building.
struct VyrMvBlockSpeciality {
    static constexpr int kAnnotates = 1;
    static constexpr int kFacesViewer = 2;

    bool isSpecial = false;
    VyrAttributeTextAngle::Type textAngle = VyrAttributeTextAngle::Type::asInserted;
    int flags = 0;

    bool operator==(const VyrMvBlockSpeciality&) const = default;
};

using VyrSpecialityCallback = VyrMvBlockSpeciality (*)(const VyrDbMvBlockRef* reference);
