#pragma once

#include "family/base/object_id.hpp"
#include "framework/array.hpp"
#include "system/status.hpp"
#include "system/string.hpp"

#include <functional>

/// Told by a calculation how far it has come.
class CsProgressSink {
public:
    static constexpr int kScale = 1000;

    virtual ~CsProgressSink() = default;
    virtual void setPosition(int position) = 0;
};

/// A piece of work that was given up, so that some figure is missing from the results.
struct CsFailure {
    VyrDbObjectId mObjectId; ///< the room concerned; null when it was a whole step
    CString mReason;
};

/// An edit of the user's that a recalculation has left out, because what it was made on has gone from the room.
struct CsLostEdit {
    VyrDbObjectId mRoomId;
    CString mElement; ///< as the room's result named it

    bool operator==(const CsLostEdit&) const = default;
};

/// One step of a calculation. It owns a window of the progress scale, which it walks through in equal steps.
class CsAlgorithm {
public:
    virtual ~CsAlgorithm() = default;

    /// Runs `init`, `run` and `end`, each whatever became of the others, and answers the status of `end`.
    static ErrorStatus run(CsAlgorithm* algorithm);

    /// Reports the start of the window.
    virtual ErrorStatus init();
    virtual ErrorStatus run() { return ErrorStatus::ok; }
    /// Reports the end of the window.
    virtual ErrorStatus end();

    void makeStep();

    /// Lets no exception out of the work on an object, but records it. False when there was one.
    static bool fenced(const VyrDbObjectId& objectId, const std::function<void()>& work);
    static void recordFailure(const VyrDbObjectId& objectId, CString reason);
    /// What has been given up since the last call. Nothing stops a calculation, so whoever starts one asks afterwards.
    static CsArray<CsFailure> takeFailures();
    /// Each element of each room once, however many of its edits were left out.
    static void recordLostEdit(CsLostEdit edit);
    /// What has been left out since the last call.
    static CsArray<CsLostEdit> takeLostEdits();

    CsProgressSink* mpProgress = nullptr;

protected:
    void setWindow(int start, int end, std::size_t steps);

private:
    void report(int position) const;

    int mWindowStart = -1;
    int mWindowEnd = -1;
    std::size_t mSteps = 0;
    std::size_t mStepsMade = 0;
};
