/*
 * Runs a calculation step so that an exception in one phase does not keep the next from running,
 * and turns its progress into positions on a shared scale. Failures and lost edits gather in two
 * module-wide lists until someone takes them.
 */
#include "framework/algorithm.hpp"

#include <exception>
#include <utility>

namespace {

CsArray<CsFailure> gFailures;
CsArray<CsLostEdit> gLostEdits;

} // namespace

ErrorStatus CsAlgorithm::run(CsAlgorithm* algorithm)
{
    if (!algorithm)
        return ErrorStatus::missing;

    // Stays the answer if `end` throws before it returns a status.
    ErrorStatus status = ErrorStatus::endFailed;
    fenced({}, [&] { algorithm->init(); });
    fenced({}, [&] { algorithm->run(); });
    fenced({}, [&] { status = algorithm->end(); });
    return status;
}

ErrorStatus CsAlgorithm::init()
{
    report(mWindowStart);
    return ErrorStatus::ok;
}

ErrorStatus CsAlgorithm::end()
{
    report(mWindowEnd);
    return ErrorStatus::ok;
}

void CsAlgorithm::makeStep()
{
    if (!mpProgress)
        return;
    mStepsMade = std::min(mStepsMade + 1, mSteps);
    const auto width = static_cast<std::size_t>(mWindowEnd - mWindowStart);
    // Multiplying before dividing keeps the integer result exact to the step: in a window from 200
    // to 300 with 4 steps, the first call reports 200 + 1 * 100 / 4 = 225. Calls beyond the fourth
    // stay at 300.
    report(mWindowStart + static_cast<int>(mSteps > 0 ? mStepsMade * width / mSteps : 0));
}

bool CsAlgorithm::fenced(const VyrDbObjectId& objectId, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        recordFailure(objectId, error.what());
    } catch (...) {
        recordFailure(objectId, "unknown error");
    }
    return false;
}

void CsAlgorithm::recordFailure(const VyrDbObjectId& objectId, CString reason)
{
    gFailures.push_back({objectId, std::move(reason)});
}

CsArray<CsFailure> CsAlgorithm::takeFailures()
{
    // Empties the list as it hands it over, so no failure is reported twice.
    return std::exchange(gFailures, {});
}

void CsAlgorithm::recordLostEdit(CsLostEdit edit)
{
    gLostEdits.appendUnique(std::move(edit));
}

CsArray<CsLostEdit> CsAlgorithm::takeLostEdits()
{
    return std::exchange(gLostEdits, {});
}

void CsAlgorithm::setWindow(int start, int end, std::size_t steps)
{
    mWindowStart = start;
    mWindowEnd = end;
    mSteps = steps;
    mStepsMade = 0;
}

void CsAlgorithm::report(int position) const
{
    if (mpProgress)
        mpProgress->setPosition(position);
}
