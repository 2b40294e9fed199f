#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_build.h"

namespace engine {

/// One load of a scene. Each load has its own `Id()`.
class Scene final : public Tracked {
public:
    Scene(std::string name, std::string path, int index);

    const std::string& Name() const { return name; }
    /// "Scenes/" and the name; empty for a scene made at run time.
    const std::string& Path() const { return path; }
    /// Its place in the list of scenes; -1 for one made at run time.
    int Index() const { return index; }
    /// The unseen object whose children are the scene's topmost objects. Never move it.
    Object& Top() const { return *top; }

private:
    std::string name;
    std::string path;
    int index;
    std::unique_ptr<Object> top = std::make_unique<Object>();
};

/// A scene that can be loaded.
struct SceneEntry {
    std::string name;
    std::string path;
    /// Fills the top of the scene, which sleeps until the build is done and activation allowed.
    std::function<SceneBuild(Object& top)> builder;
};

/// How a load or an unload is getting on.
struct SceneOperation {
    /// Where the progress of a load stands while it waits for activation.
    static constexpr float built = 0.9f;

    float progress = 0.0f;
    bool allowActivation = true;
    /// Of a load: the scene, which sleeps until it is activated. Null once a failed load is gone.
    Ref<Scene> scene;
    bool done = false;
    bool failed = false;  ///< the builder threw: the error is logged and no scene has changed
};

/// The list of scenes and those that are loaded. Scenes come and go only between frames.
class Scenes {
public:
    static void Add(std::string name, std::function<SceneBuild(Object& top)> builder);
    /// For a scene small enough to build in one slice.
    static void AddSimple(std::string name, std::function<void(Object& top)> builder);
    static const std::vector<SceneEntry>& List();
    /// The index of the scene with this name or path, or -1.
    static int IndexOf(std::string_view nameOrPath);

    /// Starts to load a scene in place of all loaded ones. Null when there is no such scene.
    static std::shared_ptr<SceneOperation> Load(std::string_view nameOrPath);
    static bool IsLoading();
    /// Null for a scene that is not loaded.
    static std::shared_ptr<SceneOperation> Unload(Scene& scene);
    /// An empty scene beside the loaded ones.
    static Scene& Create(std::string name);

    /// Where new objects go. With no scene loaded, an unnamed one is made.
    static Scene& Active();
    static void SetActive(Scene& scene);
    static std::vector<Ref<Scene>> Loaded();
    /// The scene of the objects that are kept across loads. It is not among the loaded.
    static Scene& Kept();

    /// Raised when a new scene has woken, before its components start.
    static Signal<Scene&>& OnLoaded();
    /// Raised when a scene's objects have been destroyed.
    static Signal<Scene&>& OnUnloaded();

    // Searches of all live objects. They walk every tree: not for each frame.

    /// The tops of the loaded scenes and of the kept one.
    static std::vector<Object*> Tops();
    template <class T>
    static T* Find(Inactive inactive = Inactive::Skip) {
        for (const Object* top : Tops()) {
            if (T* found = top->GetInChildren<T>(inactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) {
        std::vector<T*> all;
        for (const Object* top : Tops()) {
            const std::vector<T*> found = top->GetAllInChildren<T>(inactive);
            all.insert(all.end(), found.begin(), found.end());
        }
        return all;
    }
    /// By a path such as "A/B/C" whose first name may stand at any depth; inactive ones included.
    static Object* FindObject(std::string_view path);
    /// Active objects only.
    static Object* FindTagged(std::string_view tag);
    static std::vector<Object*> FindAllTagged(std::string_view tag);

private:
    friend class World;

    static void AdvanceOperations();
    static void DestroyAll();
};

}  // namespace engine
