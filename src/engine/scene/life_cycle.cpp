/*
 * Moves components through creation, start, the repeated callbacks, disabling and destruction. One
 * that runs for the first time waits among the newcomers until the next pass starts it, then joins
 * the lists for steps, frames and late frames. Stopping raises its term, which voids its old
 * entries without a search for them. Requests to destroy are only noted, and DestroyWhatIsDue
 * carries them out.
 */
#include "engine/scene/life_cycle.h"

#include <algorithm>

#include "engine/scene/guard.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"

namespace engine {

// The flags of the whole tree are set before any callback, so no callback sees it half switched.
// On waking, each OnCreate in the tree comes before the first OnEnable made here; on going to
// sleep, routines end before OnDisable.
void LifeCycle::Switch(Object& tree, bool active) {
    Components reached;
    SetActiveFlags(tree, active, reached);
    SortByOrder(reached);
    for (Component* component : reached) active ? Create(*component) : component->StopAllRoutines();
    for (Component* component : reached) UpdateRunning(*component);
}

void LifeCycle::SetActiveFlags(Object& tree, bool active, Components& reached) {
    tree.activeInHierarchy = active;
    for (Component& component : tree.Components()) reached.push_back(&component);
    for (Object& child : tree.Children()) {
        // A child that is switched off or dying is inactive already, with all below it, so its
        // branch is left as it is.
        if (child.activeSelf && !child.dying) SetActiveFlags(child, active, reached);
    }
}

void LifeCycle::SortByOrder(Components& components) {
    if (!std::ranges::is_sorted(components, {}, &Component::ExecutionOrder)) {
        // Stable, so components of equal order keep the order in which the tree was walked.
        std::ranges::stable_sort(components, {}, &Component::ExecutionOrder);
    }
}

LifeCycle::Components LifeCycle::InOrder(const std::vector<Object*>& trees, Inactive inactive) {
    Components all;
    for (const Object* tree : trees) {
        tree->Search(inactive, [&](const Object& object) {
            for (Component& component : object.Components()) {
                if (component.created && !component.destroyed) all.push_back(&component);
            }
            return false;
        });
    }
    SortByOrder(all);
    return all;
}

void LifeCycle::Wake(Component& component) {
    Create(component);
    UpdateRunning(component);
}

void LifeCycle::Create(Component& component) {
    // Makes repeated calls harmless. It also passes over a component whose object was deactivated
    // by an earlier OnCreate; that one is created when the object next becomes active.
    if (component.created || component.destroyed || !component.owner->activeInHierarchy) return;
    component.created = true;
    Guarded(&component, [&] { component.OnCreate(); });
}

void LifeCycle::UpdateRunning(Component& component) {
    const bool run = component.created && component.enabled && !component.destroyed &&
                     component.owner->activeInHierarchy;
    // The new state is stored before the callback, so a nested call from OnEnable or OnDisable
    // compares against it and does not repeat the callback.
    if (std::exchange(component.running, run) == run) return;
    if (run) {
        // Enlisted before OnEnable: if that callback disables the component, the term rises and
        // this entry is void. A component that has already started skips the newcomers, so OnStart
        // does not come again.
        component.started ? Enlist(component) : newcomers.push_back(EntryOf(component));
        Guarded(&component, [&] { component.OnEnable(); });
    } else {
        // An entry made at term 3 is void once the term is 4. Enabling again adds an entry with
        // term 4, and the old one cannot cause a second call per pass.
        ++component.term;
        Guarded(&component, [&] { component.OnDisable(); });
    }
}

LifeCycle::Entry LifeCycle::EntryOf(Component& component) {
    return {component, component.term, component.ExecutionOrder()};
}

Component* LifeCycle::StillRunning(const Entry& entry) {
    Component* component = entry.component.Get();
    return component && component->term == entry.term ? component : nullptr;
}

void LifeCycle::Enlist(Component& component) {
    const Entry entry = EntryOf(component);
    // The base callbacks set these bits when called, so a component without an override costs one
    // empty call and is not enlisted for that list again.
    if (!(component.unwanted & Component::stepBit)) steps.joining.push_back(entry);
    if (!(component.unwanted & Component::frameBit)) frames.joining.push_back(entry);
    if (!(component.unwanted & Component::lateBit)) lateFrames.joining.push_back(entry);
}

void LifeCycle::StartNewcomers() {
    // OnStart may wake more components. They gather in the emptied list and are started in a
    // further round, before the pass begins.
    while (!newcomers.empty()) {
        std::vector<Entry> batch = std::exchange(newcomers, {});
        std::ranges::stable_sort(batch, {}, &Entry::order);
        for (const Entry& entry : batch) {
            Component* component = StillRunning(entry);
            if (!component) continue;
            // Both steps precede OnStart. If it disables the component and enables it again, the
            // component is enlisted directly instead of being started twice.
            component->started = true;
            Enlist(*component);
            Guarded(component, [&] { component->OnStart(); });
        }
    }
}

template <class Call>
void LifeCycle::Run(CallList& list, unsigned char bit, Call call) {
    // New entries wait in a list of their own, so enlisting during a pass leaves the loop below
    // undisturbed; they are first called in the next pass.
    if (!list.joining.empty()) {
        list.sorted.insert(list.sorted.end(), list.joining.begin(), list.joining.end());
        list.joining.clear();
        if (!std::ranges::is_sorted(list.sorted, {}, &Entry::order)) {
            std::ranges::stable_sort(list.sorted, {}, &Entry::order);
        }
    }
    std::erase_if(list.sorted, [&](const Entry& entry) {
        const Component* component = StillRunning(entry);
        return !component || (component->unwanted & bit);
    });
    for (const Entry& entry : list.sorted) {
        // Checked again, since a callback earlier in this pass may have stopped the component.
        if (Component* component = StillRunning(entry))
            Guarded(component, [&] { call(*component); });
    }
}

void LifeCycle::RunSteps() {
    StartNewcomers();
    Run(steps, Component::stepBit, [](Component& component) { component.OnStep(); });
}

void LifeCycle::RunFrames() {
    StartNewcomers();
    Run(frames, Component::frameBit, [](Component& component) { component.OnFrame(); });
}

void LifeCycle::RunLateFrames() {
    StartNewcomers();
    Run(lateFrames, Component::lateBit, [](Component& component) { component.OnLateFrame(); });
}

template <class Call>
void LifeCycle::TellAll(Call call) {
    for (Component* component : InOrder(Scenes::Tops(), Inactive::Skip)) {
        Guarded(component, [&] { call(*component); });
    }
}

void LifeCycle::TellPaused(bool paused) {
    TellAll([&](Component& component) { component.OnApplicationPause(paused); });
}

void LifeCycle::TellFocused(bool focused) {
    TellAll([&](Component& component) { component.OnApplicationFocus(focused); });
}

void LifeCycle::TellQuit() {
    TellAll([](Component& component) { component.OnApplicationQuit(); });
}

void LifeCycle::DestroyLater(Object& object, float gameSeconds) {
    // A delay of 2 at time 10 is due at 12. Zero or less is stored as 0.0, due at the next round.
    doomedObjects.push_back({object, gameSeconds > 0.0f ? Time::Now() + gameSeconds : 0.0});
}

void LifeCycle::DestroyLater(Component& component) {
    doomedComponents.push_back(component);
}

void LifeCycle::DestroyWhatIsDue() {
    const double now = Time::Now();
    // By index: the callbacks of the dying may doom more.
    for (std::size_t nextObject = 0, nextComponent = 0;;) {
        // Components go first, and those doomed by an object's callbacks go before the next
        // object.
        if (nextComponent < doomedComponents.size()) {
            if (Component* component = doomedComponents[nextComponent++].Get()) Remove(*component);
        } else if (nextObject < doomedObjects.size()) {
            // A copy, because callbacks may add to the list and move its storage.
            const Doom doom = doomedObjects[nextObject++];
            if (!doom.object || doom.due > now || !doom.object->parent) continue;
            DestroyNow(*doom.object);
            // The returned owner is dropped here, which frees the tree.
            doom.object->Unlink();
        } else {
            break;
        }
    }
    doomedComponents.clear();
    std::erase_if(doomedObjects, [&](const Doom& doom) { return !doom.object || doom.due <= now; });
}

void LifeCycle::DestroyNow(Object& tree) {
    // Set first, so that RefreshActive puts the tree to sleep: everything running gets OnDisable
    // before any OnDestroy.
    tree.dying = true;
    tree.RefreshActive();
    for (Component* component : InOrder({&tree}, Inactive::Include)) {
        // An earlier callback may have moved it out of harm's way.
        if (component->owner->IsWithin(tree)) Finish(*component);
    }
}

void LifeCycle::Finish(Component& component) {
    // With the mark set, UpdateRunning can only stop the component, and a second call does
    // nothing.
    if (std::exchange(component.destroyed, true)) return;
    UpdateRunning(component);
    if (component.created) Guarded(&component, [&] { component.OnDestroy(); });
    // After OnDestroy, to end any routine started there as well.
    component.StopAllRoutines();
}

void LifeCycle::Remove(Component& component) {
    Finish(component);
    component.Expire();
    auto& owned = component.owner->components;
    // Searched for only after Finish, whose callbacks may add components and so invalidate an
    // iterator.
    const auto place = std::ranges::find(owned, &component, &std::unique_ptr<Component>::get);
    // Taken out before the erase, so the destructor runs when the list is whole again.
    const std::unique_ptr<Component> leaving = std::move(*place);
    owned.erase(place);
}

}  // namespace engine
