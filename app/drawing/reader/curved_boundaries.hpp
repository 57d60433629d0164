#pragma once

#include "family/profiles/profile.hpp"
#include "host/database/object_id.hpp"

namespace app {

/// Where a space stands, and how far its outline may be off a wall's face.
struct SpaceSite {
    KxDbObjectId block;
    double bottom, top;
    double slack;
};

/// Names the curved wall on each arc that lies on one's face and names nothing yet. An arc that runs along several
/// walls is divided between them.
void nameCurvedWalls(VyrGeProfile& outline, const SpaceSite& site);

} // namespace app
