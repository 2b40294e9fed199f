#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine {

/// Calls the World's components at each turn of their lives, in their execution order.
///
/// Nothing is freed but in `DestroyNow` and `DestroyWhatIsDue`, which only the frame loop reaches,
/// so plain pointers stay good across any callback.
class LifeCycle {
public:
    /// Wakes a tree, or puts it to sleep.
    void Switch(Object& tree, bool active);
    void Wake(Component& component);
    /// Enables or disables a created component so as to match its switch and its object.
    void UpdateRunning(Component& component);

    void StartNewcomers();
    void RunSteps();
    void RunFrames();
    void RunLateFrames();

    void TellPaused(bool paused);
    void TellFocused(bool focused);
    void TellQuit();

    void DestroyLater(Object& object, float gameSeconds);
    void DestroyLater(Component& component);
    void DestroyWhatIsDue();
    /// Disables and destroys all in the tree, which stays in memory for its owner to free.
    void DestroyNow(Object& tree);

private:
    struct Entry {
        Ref<Component> component;
        std::uint32_t term;
        int order;
    };
    struct CallList {
        std::vector<Entry> sorted;
        std::vector<Entry> joining;
    };
    struct Doom {
        Ref<Object> object;
        double due;
    };
    using Components = std::vector<Component*>;

    static Entry EntryOf(Component& component);
    static Component* StillRunning(const Entry& entry);
    static void SortByOrder(Components& components);
    static Components InOrder(const std::vector<Object*>& trees, Inactive inactive);
    static void SetActiveFlags(Object& tree, bool active, Components& reached);
    template <class Call>
    static void Run(CallList& list, unsigned char bit, Call call);
    template <class Call>
    static void TellAll(Call call);

    void Create(Component& component);
    void Enlist(Component& component);
    void Finish(Component& component);
    void Remove(Component& component);

    std::vector<Entry> newcomers;
    CallList steps, frames, lateFrames;
    std::vector<Doom> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
};

}  // namespace engine
