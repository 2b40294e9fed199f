#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/routine.h"

namespace engine {

class Component;

/// One started routine and what it waits for.
struct RoutineTask {
    RoutineTask(Routine routine, const Component* owner);

    void Resume();
    void Stop();

    std::optional<Routine> root;  ///< empty once it has ended
    const Component* owner;       ///< stops this before it goes
    std::coroutine_handle<> innermost;
    bool executing = false;
    bool stopped = false;

    Wait::Kind waitKind = Wait::Kind::NextFrame;
    std::int64_t waitingSinceFrame = 0;
    double due = 0.0;
    RoutineHandle waitingFor;
};

/// Resumes the World's routines, each at its point of the frame, in the order they started.
class RoutineScheduler {
public:
    /// Takes the routine on without running it, so that its owner can note it first.
    std::shared_ptr<RoutineTask> Add(Routine routine, const Component* owner);

    void ResumeAfterStep();
    void ResumeInFrame();
    void ResumeAtEndOfFrame();
    void StopAll();

private:
    template <class IsDue>
    void ResumeThose(IsDue isDue);

    std::vector<std::shared_ptr<RoutineTask>> tasks;
};

}  // namespace engine
