/*
 * Runs one calculation on the standard style and turns what the module reports into lines of
 * warning. A `Calculation` opens the command, picks the working style and refreshes the rooms;
 * `run`, `edit` and `finish` then act on that style, which lives in the shared calculation manager
 * and not in the object. `require` turns a refused status into an exception, and the destructors
 * then end what is still open. `finish` must come last, because it moves the working style out.
 */
#include "app/calculation.hpp"

#include "calculation/calculation_manager.hpp"
#include "geometry/face_manager.hpp"
#include "system/text.hpp"

#include <fmt/core.h>

#include <stdexcept>
#include <utility>

namespace app {
namespace {

VyrDbRbkCalculationManager& manager()
{
    return VyrDbRbkCalculationManager::instance();
}

CString nameOfRoom(const CString& number, const CString& name)
{
    return fmt::format("room {} \"{}\"", number, name);
}

const auto* rowOf(const VyrDbObjectId& spaceId, const VyrRbkSelectionData& selection)
{
    // The result points into `selection` and is null for an object that has no row there, so both
    // forms of `describe` must test it.
    return selection.mSpaceRows.findIf([&](const auto& space) { return space.mId == spaceId; });
}

CString describe(const CsFailure& failure, const VyrRbkSelectionData& selection)
{
    const auto* row = rowOf(failure.mObjectId, selection);
    if (!row)
        return "a step of the calculation was given up: " + failure.mReason;
    return nameOfRoom(row->mNumber, row->mName) + " is not measured in full: " + failure.mReason;
}

CString describe(const CsLostEdit& edit, const VyrRbkSelectionData& selection)
{
    const auto* row = rowOf(edit.mRoomId, selection);
    const CString room = row ? nameOfRoom(row->mNumber, row->mName) : CString("a room");
    return fmt::format("{}: the edits of \"{}\" no longer apply and are left out", room, edit.mElement);
}

CStringArray missingSurfaces(const VyrRbkRoomQuantityData& room, std::uint16_t askedFor)
{
    CStringArray missing;
    for (const auto& [kind, name] :
         {std::pair{eSurfaceType::side, "wall"}, {eSurfaceType::floor, "floor"}, {eSurfaceType::ceiling, "ceiling"}}) {
        const auto isMeasured = [](const VyrRbkSurfaceData& surface) { return !surface.mFaces.empty(); };
        // A surface without faces counts as missing. If walls and floor are asked for and the room
        // has faces on its floor alone, the answer holds just "wall"; the ceiling was not asked
        // for and is passed over.
        if (hasBit(askedFor, kind) && !room.getSurfaces(kind)->findIf(isMeasured))
            missing.emplace_back(name);
    }
    return missing;
}

CStringArray takeWarnings(const VyrRbkCalculationStyleData& style)
{
    CStringArray warnings;
    for (const CsFailure& failure : CsAlgorithm::takeFailures())
        warnings.push_back(describe(failure, style.mSelection));
    for (const CsLostEdit& edit : CsAlgorithm::takeLostEdits())
        warnings.push_back(describe(edit, style.mSelection));

    for (const VyrRbkRoomQuantityData& room : style.mRoomQuantityData)
        if (const CStringArray missing = missingSurfaces(room, style.mSurfaceTypes); !missing.empty())
            warnings.push_back(fmt::format("{} has no {} surface", nameOfRoom(room.mRoomNumber, room.mRoomName),
                                           join(missing, " or ")));

    if (const std::size_t count = CsDbGeoFace3dManager::instance().takeFailureCount(); count > 0)
        warnings.push_back(
            fmt::format("{} of the modeller's operations failed at every tolerance; figures may be wrong", count));
    return warnings;
}

} // namespace

void require(ErrorStatus status, const char* step)
{
    if (failed(status))
        throw std::runtime_error(fmt::format("{} failed with status {}", step, static_cast<int>(status)));
}

Command::Command(eCommand command) : mCommand(command)
{
    // If this throws, the destructor does not run, so a command that was refused is not finished
    // either.
    require(VyrDbRbkStandardManager::instance().initCommand(mCommand), "starting the command");
}

Command::~Command()
{
    VyrDbRbkStandardManager::instance().finishCommand(mCommand);
}

Calculation::Calculation(CsProgressSink* progress)
{
    // What went wrong before this command says nothing about its figures.
    CsAlgorithm::takeFailures();
    CsAlgorithm::takeLostEdits();
    CsDbGeoFace3dManager::instance().takeFailureCount();

    // The style must be chosen first: the test for an empty surface mask below reads the style
    // that this call makes the working one.
    manager().setWorkingCalculationStyle(VyrRmCString(kVyrStandardStyleName));
    manager().updateSelectionData(true);
    manager().mpProgress = progress;
    if (style().mSurfaceTypes == 0)
        style().mSurfaceTypes = kAllSurfaces;
}

Calculation::~Calculation()
{
    // The flag is still set when `finish` was not called or threw before clearing it. The status
    // is dropped because a destructor must not throw. `mCommand` is destroyed after this body, so
    // the session ends before its command.
    if (mInSession)
        manager().finishCalculationSession();
    manager().mpProgress = nullptr;
}

VyrRbkCalculationStyleData& Calculation::style()
{
    return manager().getWorkingCalculationStyleData();
}

void Calculation::run()
{
    // Set before the call, so that the destructor also ends a session whose preparation was
    // refused.
    mInSession = true;
    require(manager().initCalculationSession(), "preparing the calculation");
    require(manager().startCalculation(), "the calculation");
}

void Calculation::edit(const std::function<void()>& edits)
{
    require(manager().initEditSession(), "starting to edit");
    edits();
    require(manager().finishEditSession(), "finishing the edits");
}

RoomBook Calculation::finish()
{
    require(manager().saveWorkingCalculationStyle(), "storing the calculation");
    // The flag is cleared before the call, so a refusal here does not make the destructor finish
    // the session a second time. Without `run` there is no session to finish.
    if (std::exchange(mInSession, false))
        require(manager().finishCalculationSession(), "placing the finish tags");

    RoomBook book{std::move(style())};
    // Reads the style in the book, because the manager's own has just been moved from.
    book.warnings = takeWarnings(book.style);
    return book;
}

RoomBook calculate(CsProgressSink* progress)
{
    Calculation calculation(progress);
    calculation.run();
    return calculation.finish();
}

} // namespace app
