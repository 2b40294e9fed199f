#pragma once

#include "engine/scene/component.h"

namespace QRX::UserData {

/// Times the deferred save of the player document, so that a burst of changes is written once.
/// It belongs to `UserDataService`, and is made when the first save is deferred.
class UserDataRuntime final : public engine::Component {
public:
    static constexpr float DefaultSaveDelaySeconds = 0.75f;  ///< real time
    static constexpr float RetryDelaySeconds = 5.0f;         ///< real time

    /// From now on a pending save is written when the application pauses, loses the focus or quits:
    /// after every component has been told, since some report their progress only then.
    static void FollowApplication();

    /// Replaces the pending save. Once the application quits, this saves at once.
    static void ScheduleSave(float delaySeconds);
    /// Keeps a save that failed pending, for as long as there is a later.
    static void ScheduleRetry();

private:
    static UserDataRuntime& FindOrCreate();
    static void Flush();
    static engine::Routine SaveAfter(float delaySeconds);

    engine::RoutineHandle saveRoutine;
};

}  // namespace QRX::UserData
