/*
 * Decides from plain measurements and the record whether the car has driven off or come to rest
 * and whether an older opening is still owed; distance and speed are compared squared.
 */
#include "career/rules/career_first_drive.h"

namespace Tarmavion::Career::CareerFirstDrive {

bool HasDeparted(float horizontalDistanceSquared, bool driving) {
    return driving && horizontalDistanceSquared >= DepartureDistance * DepartureDistance;
}

bool HasStopped(float now, float speedSquared, bool driving, float& stoppedSince) {
    if (!driving || speedSquared > StoppedSpeed * StoppedSpeed) {
        stoppedSince = -1.0f;
        return false;
    }
    // A car at rest from time 10.0 counts as stopped from 10.5 on; a faster reading in between
    // starts the wait anew.
    if (stoppedSince < 0.0f) stoppedSince = now;
    return now - stoppedSince >= StoppedSeconds;
}

bool HasUnpaidPreviousOpening(const CareerProgress& progress) {
    return !progress.openingCompleted && !progress.rewardPending &&
           progress.missionId == PreviousMissionId && progress.stepId == "thanks";
}

}  // namespace Tarmavion::Career::CareerFirstDrive
