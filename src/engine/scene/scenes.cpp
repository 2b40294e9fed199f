/*
 * Builds, activates, unloads and searches the scenes of the current run. Load and Unload queue a
 * request and return its operation; AdvanceOperations then carries out the unloads and takes one
 * step of the foremost load. A load fills a sleeping scene in slices until its progress reaches
 * `built`, waits for allowActivation, and on activation replaces all the listed scenes. The kept
 * scene is outside that list, so it survives until DestroyAll.
 */
#include "engine/scene/scenes.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "engine/scene/guard.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/per_run.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

/// A frame of loading ends after this long, or once the bar has this much to show.
constexpr double loadSecondsPerFrame = 0.03;
constexpr float loadProgressPerFrame = 0.2f;

struct Loading {
    std::shared_ptr<SceneOperation> operation;
    std::unique_ptr<Scene> scene;
    std::function<SceneBuild(Object&)> builder;  ///< a copy: the build may point into it
    // Declared last so that it is destroyed first: its coroutine frame may refer to the builder
    // and to the scene's objects.
    std::optional<SceneBuild> build;
};

struct Unloading {
    std::shared_ptr<SceneOperation> operation;
    Ref<Scene> scene;
};

struct SceneState {
    // A scene's top starts switched off, so the kept one is woken here.
    SceneState() { kept->Top().SetActive(true); }

    void Build(Loading& load);
    void Activate(Loading& load);
    void Unload(Scene& scene);
    void UnloadAll();

    std::vector<SceneEntry> list;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> kept = std::make_unique<Scene>("Kept", "", -1);
    Ref<Scene> active;
    // A deque, so that a load queued by a callback does not move the one being worked on.
    std::deque<Loading> loads;
    std::vector<Unloading> unloads;
    Signal<Scene&> onLoaded, onUnloaded;
};

SceneState& State() {
    return PerRun<SceneState>();
}

// Takes the builder by value because the body first runs after this call has returned, when a
// reference could dangle.
SceneBuild BuildInOneSlice(std::function<void(Object&)> builder, Object& top) {
    builder(top);
    co_return;
}

void SceneState::Build(Loading& load) {
    SceneOperation& operation = *load.operation;
    const double deadline = Time::Real() + loadSecondsPerFrame;
    const float enough = operation.progress + loadProgressPerFrame;

    // Set beforehand and cleared at the end of the guarded work: a throw skips the clearing, and
    // the load then ends as failed and is dropped from the queue.
    operation.failed = true;
    Guarded(nullptr, [&] {
        if (!load.build) load.build.emplace(load.builder(load.scene->Top()));
        bool more = true;
        while (more && operation.progress < enough && Time::Real() < deadline) {
            more = load.build->Advance();
            // AdvanceOperations takes progress at `built` to mean finished. A builder that yields
            // 1 with work still to do is therefore held at 0.99 of it.
            const float share = more ? std::min(load.build->Progress(), 0.99f) : 1.0f;
            // Progress does not run backwards, even if a builder yields a smaller number than
            // before.
            operation.progress = std::max(operation.progress, share * SceneOperation::built);
        }
        operation.failed = false;
    });
    operation.done = operation.failed;
}

void SceneState::Activate(Loading& load) {
    load.build.reset();
    // Comes before the new scene is listed, or that would be unloaded as well.
    UnloadAll();
    Scene& scene = *loaded.emplace_back(std::move(load.scene));
    // Set before waking, so that objects created by the first callbacks land in this scene.
    active = scene;
    scene.Top().SetActive(true);
    load.operation->progress = 1.0f;
    load.operation->done = true;
    Guarded(nullptr, [&] { onLoaded.Raise(scene); });
}

void SceneState::Unload(Scene& scene) {
    // It stays listed while it dies, so that what its last callbacks create dies with it.
    const Ref<Scene> wasActive = std::exchange(active, scene);
    PerRun<LifeCycle>().DestroyNow(scene.Top());
    // Looked up after the destruction, since callbacks may have added scenes and so moved the
    // list's elements.
    const auto place = std::ranges::find(loaded, &scene, &std::unique_ptr<Scene>::get);
    // Keeps the scene itself alive until the handlers below have received it.
    const std::unique_ptr<Scene> leaving = std::move(*place);
    loaded.erase(place);
    // If the unloaded scene was the active one, Active() chooses another when next asked.
    active = wasActive == &scene ? nullptr : wasActive;
    Guarded(nullptr, [&] { onUnloaded.Raise(scene); });
}

void SceneState::UnloadAll() {
    // Loaded returns a list of its own, so the erasing in Unload does not disturb this walk.
    // Scenes made meanwhile are not in it.
    for (const Ref<Scene>& scene : Scenes::Loaded()) Unload(*scene);
}

}  // namespace

Scene::Scene(std::string name, std::string path, int index)
    : name(std::move(name)), path(std::move(path)), index(index) {
    // Marks the unseen top, which Object::Parent hides. Being switched off, it keeps what is built
    // below it asleep until the scene is activated.
    top->scene = this;
    top->activeSelf = false;
}

void Scenes::Add(std::string name, std::function<SceneBuild(Object&)> builder) {
    State().list.push_back({name, "Scenes/" + name, std::move(builder)});
}

void Scenes::AddSimple(std::string name, std::function<void(Object&)> builder) {
    Add(std::move(name), [builder](Object& top) { return BuildInOneSlice(builder, top); });
}

const std::vector<SceneEntry>& Scenes::List() {
    return State().list;
}

int Scenes::IndexOf(std::string_view nameOrPath) {
    const auto found = std::ranges::find_if(List(), [&](const SceneEntry& entry) {
        return entry.name == nameOrPath || entry.path == nameOrPath;
    });
    // The first match wins when names repeat.
    return found == List().end() ? -1 : static_cast<int>(found - List().begin());
}

std::shared_ptr<SceneOperation> Scenes::Load(std::string_view nameOrPath) {
    const int index = IndexOf(nameOrPath);
    if (index < 0) return nullptr;
    Loading& load = State().loads.emplace_back();
    load.scene = std::make_unique<Scene>(List()[index].name, List()[index].path, index);
    load.builder = List()[index].builder;
    load.operation = std::make_shared<SceneOperation>();
    load.operation->scene = *load.scene;
    return load.operation;
}

bool Scenes::IsLoading() {
    return !State().loads.empty();
}

std::shared_ptr<SceneOperation> Scenes::Unload(Scene& scene) {
    SceneState& state = State();
    // Scenes still loading and the kept scene are not in this list, so they give null.
    if (std::ranges::count(state.loaded, &scene, &std::unique_ptr<Scene>::get) == 0) return nullptr;
    state.unloads.push_back({std::make_shared<SceneOperation>(), scene});
    return state.unloads.back().operation;
}

Scene& Scenes::Create(std::string name) {
    Scene& scene = *State().loaded.emplace_back(std::make_unique<Scene>(std::move(name), "", -1));
    scene.Top().SetActive(true);
    return scene;
}

Scene& Scenes::Active() {
    SceneState& state = State();
    // Falls back to the first loaded scene, or to a new nameless one when there is none.
    if (!state.active) state.active = state.loaded.empty() ? Create("") : *state.loaded.front();
    return *state.active;
}

void Scenes::SetActive(Scene& scene) {
    State().active = scene;
}

std::vector<Ref<Scene>> Scenes::Loaded() {
    std::vector<Ref<Scene>> scenes;
    for (const std::unique_ptr<Scene>& scene : State().loaded) scenes.push_back(*scene);
    return scenes;
}

Scene& Scenes::Kept() {
    return *State().kept;
}

Signal<Scene&>& Scenes::OnLoaded() {
    return State().onLoaded;
}

Signal<Scene&>& Scenes::OnUnloaded() {
    return State().onUnloaded;
}

std::vector<Object*> Scenes::Tops() {
    std::vector<Object*> tops;
    for (const std::unique_ptr<Scene>& scene : State().loaded) tops.push_back(&scene->Top());
    tops.push_back(&Kept().Top());
    return tops;
}

Object* Scenes::FindObject(std::string_view path) {
    Object* found = nullptr;
    for (const Object* top : Tops()) {
        const auto holdsPath = [&](const Object& object) {
            return (found = object.Find(path)) != nullptr;
        };
        // The path is tried below every object, so "Body/Door" is also found inside "Car". The
        // kept scene comes last.
        if (top->Search(Inactive::Include, holdsPath)) break;
    }
    return found;
}

Object* Scenes::FindTagged(std::string_view tag) {
    const std::vector<Object*> all = FindAllTagged(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Object*> Scenes::FindAllTagged(std::string_view tag) {
    std::vector<Object*> found;
    for (const Object* top : Tops()) {
        top->Search(Inactive::Skip, [&](Object& object) {
            // The top is left out because it is not an object that users see.
            if (&object != top && object.Tag() == tag) found.push_back(&object);
            return false;
        });
    }
    return found;
}

void Scenes::AdvanceOperations() {
    SceneState& state = State();
    // The list is taken out first, so unloads requested by callbacks wait for the next call.
    for (const Unloading& unload : std::exchange(state.unloads, {})) {
        // A scene queued twice is already dead at its second entry, whose operation still
        // completes.
        if (unload.scene) state.Unload(*unload.scene);
        unload.operation->progress = 1.0f;
        unload.operation->done = true;
    }
    if (state.loads.empty()) return;

    Loading& load = state.loads.front();
    // A built load that may not activate yet stays in front and holds back those behind it.
    if (load.operation->progress < SceneOperation::built) {
        state.Build(load);
    } else if (load.operation->allowActivation) {
        state.Activate(load);
    }
    if (load.operation->done) state.loads.pop_front();
}

void Scenes::DestroyAll() {
    SceneState& state = State();
    state.loads.clear();
    state.UnloadAll();
    PerRun<LifeCycle>().DestroyNow(state.kept->Top());
    // The last callbacks may have made objects, and with them a scene.
    state.UnloadAll();
    // The replacement is in place before the old scene is destroyed, so Kept() stays usable during
    // its destruction.
    std::exchange(state.kept, std::make_unique<Scene>("Kept", "", -1)).reset();
}

}  // namespace engine
