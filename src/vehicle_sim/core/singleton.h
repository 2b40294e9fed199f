#pragma once

#include "engine/scene/per_run.h"
#include "engine/scene/scenes.h"

namespace Tarmavion {

/// The base of a component of which each scene has one, found or made when first asked for.
template <class T>
class Traxvel_Singleton : public engine::Component {
public:
    static T& Instance() {
        if (T* present = Existing()) return *present;
        return engine::Object::Create({}).AddWith<T>([](T& made) {
            const std::string type = made.TypeName();
            made.Owner().SetName(type.substr(type.rfind(':') + 1));
            Cached() = made;
        });
    }

    /// Makes none: for code that runs while a scene is being taken down.
    static T* Existing() {
        engine::Ref<T>& cached = Cached();
        if (!cached) cached = engine::Scenes::Find<T>();
        return cached.Get();
    }

private:
    static engine::Ref<T>& Cached() {
        struct Cache {
            engine::Ref<T> instance;
        };
        return engine::PerRun<Cache>().instance;
    }
};

}  // namespace Tarmavion
