#pragma once

#include "family/application/database_data.hpp"
#include "host/runtime/service.hpp"

/// The room book's place among the per-drawing data. All that it has to remember is filed in the drawing itself.
class VyrDatabaseDataVyrDbRoomBook : public VyrDatabaseData {
    KX_DECLARE_CLASS(VyrDatabaseDataVyrDbRoomBook, VyrDatabaseData);
};

/// The service through which other modules depend on the room book.
class VyrDbRoomBookServices : public KxRxService {
    KX_DECLARE_CLASS(VyrDbRoomBookServices, KxRxService);
};

/// Adds a dependency to the service; the first registers it, with the per-drawing data. Once it has been released it
/// is `unavailable` for as long as the library stays loaded.
ErrorStatus registerRoomBookServices();

/// Removes a dependency; the last releases the service.
void releaseRoomBookServices();
