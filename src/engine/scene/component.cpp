/*
 * Carries out a component's own switch, its routines and its name for messages. Switching and
 * destroying are handed to the run's LifeCycle. Routines are added to the RoutineScheduler and
 * also listed in the component, so that they can all be stopped with it.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/scene/guard.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

Routine Once(float seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    action();
}

Routine Repeatedly(float first, float period, std::function<void()> action) {
    // Each due time counts from the previous one, so small delays do not add up. With a period of
    // 0.5, a call due at 11 but made at 12.2 is followed by one due at 12.2, not 11.5: missed
    // calls are dropped.
    for (double due = Time::Now() + first;; due = std::max(due + period, Time::Now())) {
        co_await Seconds(due - Time::Now());
        action();
    }
}

}  // namespace

Component::~Component() {
    StopAllRoutines();
}

void Component::SetEnabled(bool on) {
    // Before creation only the flag changes; LifeCycle reads it when the component wakes.
    if (std::exchange(enabled, on) != on && created) PerRun<LifeCycle>().UpdateRunning(*this);
}

void Component::Destroy() {
    PerRun<LifeCycle>().DestroyLater(*this);
}

RoutineHandle Component::Run(Routine routine) {
    if (!owner->ActiveInHierarchy()) return {};
    std::erase_if(routines, [](const std::shared_ptr<RoutineTask>& task) { return task->stopped; });
    const auto task = PerRun<RoutineScheduler>().Add(std::move(routine), this);
    routines.push_back(task);
    // The task is listed before it first runs, so a StopAllRoutines from within its opening part
    // reaches it too.
    task->Resume();
    return RoutineHandle(task);
}

RoutineHandle Component::CallAfter(float seconds, std::function<void()> action) {
    return Run(Once(seconds, std::move(action)));
}

RoutineHandle Component::CallEvery(float first, float period, std::function<void()> action) {
    return Run(Repeatedly(first, period, std::move(action)));
}

void Component::StopAllRoutines() {
    // The list is emptied first, so nothing that a stop sets off can alter the list being walked.
    for (const std::shared_ptr<RoutineTask>& task : std::exchange(routines, {})) task->Stop();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    // The demangler allocates with malloc, hence free as the deleter; on failure it gives null and
    // the raw name is used.
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr), std::free);
    return readable ? readable.get() : mangled;
}

bool Component::IsBuiltIn() const {
    return TypeName().starts_with("engine::");
}

void Component::WatchObject() {
    watching = owner->watched = true;
}

void ReportFailure(const Component* source, const std::exception& failure) {
    if (!source) return LogError("{}", failure.what());
    LogError("{} on \"{}\": {}", source->TypeName(), source->Owner().Path(), failure.what());
}

}  // namespace engine
