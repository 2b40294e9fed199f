/*
 * Runs one session of the application: it sets up the run-wide state, drives the frames and tears
 * everything down. RunFrame advances the timeline first, then lets scenes change and newcomers
 * start, takes the physics steps that are due, and ends with the frame callbacks, drawing and
 * destruction. Run-wide state sits in slots of the current World, so a World must exist before
 * that state is asked for.
 */
#include "engine/scene/world.h"

#include <stdexcept>

#include "engine/scene/guard.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scenes.h"
#include "engine/scene/timeline.h"

namespace engine {
namespace {

World* current = nullptr;

}  // namespace

// Slot numbers outlast a World, so a later World's `states` may still be too short for a slot;
// FindRunState then gives null.
std::size_t detail::NewRunSlot() {
    static std::size_t count = 0;
    return count++;
}

void* detail::FindRunState(std::size_t slot) {
    const auto& states = World::Current().states;
    return slot < states.size() ? states[slot].get() : nullptr;
}

void detail::KeepRunState(std::size_t slot, std::shared_ptr<void> state) {
    World& world = World::Current();
    if (slot >= world.states.size()) world.states.resize(slot + 1);
    world.states[slot] = std::move(state);
    world.slotsInOrderOfMaking.push_back(slot);
}

World::World(WorldSetup handed) : setup(std::move(handed)), random(setup.seed) {
    if (current) throw std::logic_error("There is a World already.");
    // Must precede the PerRun calls below, whose state is found and kept through Current().
    current = this;
    // Without this, the first frame would count the clock's whole earlier reading as time passed.
    PerRun<Timeline>().real = setup.clock.RealSeconds();
    PerRun<LifeCycle>();
    PerRun<RoutineScheduler>();
}

World::~World() {
    Quit();
    // The newest state goes first, while what was made before it still exists. State kept during a
    // destructor is appended to the list, so this loop destroys it too.
    while (!slotsInOrderOfMaking.empty()) {
        const std::size_t slot = slotsInOrderOfMaking.back();
        slotsInOrderOfMaking.pop_back();
        std::exchange(states[slot], nullptr).reset();
    }
    current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("There is no World.");
    return *current;
}

bool World::Exists() {
    return current != nullptr;
}

void World::RunFrame() {
    Timeline& timeline = PerRun<Timeline>();
    LifeCycle& life = PerRun<LifeCycle>();
    RoutineScheduler& routines = PerRun<RoutineScheduler>();

    timeline.BeginFrame(setup.clock.RealSeconds());
    Enter(Phase::Input);
    Scenes::AdvanceOperations();
    life.StartNewcomers();

    while (timeline.TakeStep()) RunStep();
    // The TakeStep that ended the loop also cleared `inStep`, so Time gives frame values again
    // from here.
    Enter(Phase::Interpolate);

    Enter(Phase::Pointer);
    life.RunFrames();
    routines.ResumeInFrame();
    Enter(Phase::Animation);
    life.RunLateFrames();

    for (Phase phase : {Phase::Camera, Phase::Effects, Phase::Layout, Phase::Sound, Phase::Draw})
        Enter(phase);
    routines.ResumeAtEndOfFrame();
    life.DestroyWhatIsDue();
}

void World::RunStep() {
    Enter(Phase::BeforeStep);
    PerRun<LifeCycle>().RunSteps();
    for (Phase phase : {Phase::Solve, Phase::Contacts, Phase::AfterStep}) Enter(phase);
    PerRun<RoutineScheduler>().ResumeAfterStep();
}

void World::Enter(Phase phase) {
    Guarded(nullptr, [&] { On(phase).Raise(); });
}

void World::SetPaused(bool paused) {
    if (std::exchange(isPaused, paused) == paused) return;
    PerRun<LifeCycle>().TellPaused(paused);
    Guarded(nullptr, [&] { afterPause.Raise(paused); });
}

void World::SetFocused(bool focused) {
    if (std::exchange(isFocused, focused) == focused) return;
    PerRun<LifeCycle>().TellFocused(focused);
    Guarded(nullptr, [&] { afterFocus.Raise(focused); });
}

void World::Quit() {
    // Set before anything is told, so a Quit from within a callback returns at once, as does the
    // destructor's call after an explicit Quit.
    if (std::exchange(hasQuit, true)) return;
    PerRun<LifeCycle>().TellQuit();
    Guarded(nullptr, [&] { afterQuit.Raise(); });
    Scenes::DestroyAll();
    PerRun<RoutineScheduler>().StopAll();
    // Comes last, so that preferences changed by quit callbacks or during destruction are written
    // too.
    setup.preferences.Flush();
}

}  // namespace engine
