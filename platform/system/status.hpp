#pragma once

#include <cstdint>

namespace Plandra {

/// How an operation ended. Callers of the module compare the numbers, so these never change.
enum class ErrorStatus : std::int32_t {
    ok = 0,
    declined = 1,    ///< the operation has nothing to do for this class
    nothingToDo = 2, ///< nothing was found to work on
    unsuitable = 3,  ///< an argument does not fit the operation
    unavailable = 6,
    missing = 15, ///< a pointer, key or algorithm was not given
    nullId = 16,
    notFound = 22,
    duplicate = 23,
    notText = 34,
    wrongClass = 46,
    wrongGroupCode = 50,
    dxfRefused = 52,
    unreadableValue = 53,
    fileError = 72,
    templateUnreadable = 76,
    erased = 81,
    noDatabase = 124,
    notAttached = 137, ///< an object without a valid id or without an extension dictionary
    outsideTable = 151,
    revealsFailed = 153,
    unanswered = 180,
    noTransaction = 250,
    nothingToList = 261,
    versionTooNew = 301,
    templateNotOpened = 330,
    notApplicable = 335,
    notCreated = 337,
    refusedByUser = 362,
    noDocument = 374,
    endFailed = 431,
    noXmlParser = 503,
    missingInput = 506,
    noResults = 550,
    pathSelectsNothing = 20079,

    // The refusals of the database and its filers.
    notOpenForWrite = 1001,
    layerLocked = 1003,
    endOfStream = 1004,
    damagedStream = 1005,
    countOverflow = 1006, ///< a list is longer than its stored count can say
};

[[nodiscard]] constexpr bool succeeded(ErrorStatus status)
{
    return status == ErrorStatus::ok;
}

[[nodiscard]] constexpr bool failed(ErrorStatus status)
{
    return status != ErrorStatus::ok;
}

} // namespace Plandra

using Plandra::ErrorStatus;
