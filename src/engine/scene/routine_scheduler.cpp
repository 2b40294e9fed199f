/*
 * Runs routines as tasks that are resumed at set points of the frame. A wait notes on its task
 * which coroutine to resume and on what condition, and each pass of the scheduler resumes the
 * tasks whose condition is met. Ended tasks stay listed until the end-of-frame pass, so indexes
 * hold while routines run.
 */
#include "engine/scene/routine_scheduler.h"

#include "engine/scene/guard.h"
#include "engine/scene/per_run.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

/// Sums of frame times fall a hair short of the round figures that routines wait for.
constexpr double timeSlack = 1e-6;

RoutineTask& Suspend(Routine::Frame waiting, Wait::Kind kind) {
    RoutineTask& task = *waiting.promise().task;
    task.innermost = waiting;
    task.waitKind = kind;
    task.waitingSinceFrame = Time::Frame();
    return task;
}

}  // namespace

void Wait::await_suspend(Routine::Frame waiting) const {
    // Seconds(1) asked for at game time 2 is due at 2.999999, so a clock that has summed to
    // 2.9999999 is enough.
    Suspend(waiting, kind).due =
        (kind == Kind::RealTime ? Time::Real() : Time::Now()) + seconds - timeSlack;
}

void RoutineHandle::await_suspend(Routine::Frame waiting) const {
    // Waiting for a routine is a next-frame wait with a further condition. The handle need not be
    // cleared afterwards: an ended routine no longer counts as running and holds up no later wait.
    Suspend(waiting, Wait::Kind::NextFrame).waitingFor = *this;
}

bool RoutineHandle::Running() const {
    const std::shared_ptr<RoutineTask> alive = task.lock();
    return alive && !alive->stopped;
}

void RoutineHandle::Stop() {
    if (const std::shared_ptr<RoutineTask> alive = task.lock()) alive->Stop();
}

RoutineHandle RunDetached(Routine routine) {
    const auto task = PerRun<RoutineScheduler>().Add(std::move(routine), nullptr);
    task->Resume();
    return RoutineHandle(task);
}

RoutineTask::RoutineTask(Routine routine, const Component* owner)
    : root(std::move(routine)), owner(owner), innermost(root->frame) {
    // Nested routines copy this pointer from their caller when awaited, so the task must stay at
    // one address.
    root->frame.promise().task = this;
}

void RoutineTask::Resume() {
    executing = true;
    innermost.resume();
    executing = false;
    if (!stopped && !root->frame.done()) return;

    // Copied out first, because Stop destroys the coroutine frame that holds it.
    const std::exception_ptr failure = root->frame.promise().failure;
    Stop();
    if (failure) Guarded(owner, [&] { std::rethrow_exception(failure); });
}

void RoutineTask::Stop() {
    stopped = true;
    // A running coroutine must not be destroyed. If it stops itself, only the flag is set, and
    // Resume calls Stop again once control is back.
    if (!executing) root.reset();
}

std::shared_ptr<RoutineTask> RoutineScheduler::Add(Routine routine, const Component* owner) {
    return tasks.emplace_back(std::make_shared<RoutineTask>(std::move(routine), owner));
}

template <class IsDue>
void RoutineScheduler::ResumeThose(IsDue isDue) {
    // By index and up to the present count: a resumed routine may start others.
    for (std::size_t i = 0, count = tasks.size(); i < count; ++i) {
        // The task is on the heap, so this reference outlives a reallocation of the list by a
        // newly started routine.
        RoutineTask& task = *tasks[i];
        if (!task.stopped && isDue(task)) task.Resume();
    }
}

void RoutineScheduler::ResumeAfterStep() {
    ResumeThose([](const RoutineTask& task) { return task.waitKind == Wait::Kind::NextStep; });
}

void RoutineScheduler::ResumeInFrame() {
    ResumeThose(
        [frame = Time::Frame(), game = Time::Now(), real = Time::Real()](const RoutineTask& task) {
            // A wait begun in this frame is not over in it, so even Seconds(0) lasts until the
            // next frame.
            if (task.waitingSinceFrame == frame) return false;
            switch (task.waitKind) {
                case Wait::Kind::NextFrame: return !task.waitingFor.Running();
                case Wait::Kind::GameTime: return game >= task.due;
                case Wait::Kind::RealTime: return real >= task.due;
                default: return false;
            }
        });
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    ResumeThose([](const RoutineTask& task) { return task.waitKind == Wait::Kind::EndOfFrame; });
    std::erase_if(tasks, [](const std::shared_ptr<RoutineTask>& task) { return task->stopped; });
}

void RoutineScheduler::StopAll() {
    // The size is read at each turn, so that routines started by a stop are stopped too.
    for (std::size_t i = 0; i < tasks.size(); ++i) tasks[i]->Stop();
}

}  // namespace engine
