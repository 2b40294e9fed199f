/*
 * Bakes a navigation mesh from the colliders at and below its object, and lists the enabled
 * surfaces of a run so that agents can find them. BeginBake gathers the triangles on the calling
 * thread and leaves the rest to a task; Mesh collects the result without waiting, FinishBake by
 * waiting.
 */
#include "engine/navigation/navigation_surface.h"

#include "engine/navigation/navigation_mesh.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"

namespace engine {

namespace {

struct Surfaces {
    std::vector<NavigationSurface*> enabled;
};

// Whatever has a body or is a character may move away, so it must not shape the mesh.
bool IsSolidScenery(const Collider& collider) {
    return collider.ActiveAndEnabled() && !collider.IsTrigger() && !collider.AttachedBody() &&
           !dynamic_cast<const CharacterCapsule*>(&collider);
}

}  // namespace

NavigationSurface::NavigationSurface() = default;

NavigationSurface::~NavigationSurface() {
    // The future waits for its thread as it goes.
    cancel.request_stop();
}

std::span<NavigationSurface* const> NavigationSurface::AllEnabled() {
    return PerRun<Surfaces>().enabled;
}

NavigationMesh* NavigationSurface::Mesh() {
    if (bake.valid() && bake.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // Taking the result makes the future invalid, so this happens once for each bake.
        mesh = bake.get();
    }
    return mesh.get();
}

void NavigationSurface::FinishBake() {
    BeginBake();
    if (bake.valid()) mesh = bake.get();
}

void NavigationSurface::OnEnable() {
    PerRun<Surfaces>().enabled.push_back(this);
}

void NavigationSurface::OnStart() {
    BeginBake();
}

void NavigationSurface::OnDisable() {
    std::erase(PerRun<Surfaces>().enabled, this);
}

void NavigationSurface::BeginBake() {
    if (mesh || bake.valid()) return;
    std::vector<Vec3> corners;
    for (const Collider* collider : Owner().GetAllInChildren<Collider>()) {
        if (IsSolidScenery(*collider) && Layers::Contains(layers, collider->Owner().Layer())) {
            Physics::AppendTriangles(*collider, corners);
        }
    }
    // The task owns the corners and a copy of the settings, so it reads nothing of the surface,
    // and later changes to either do not reach it.
    bake = std::async(std::launch::async, [corners = std::move(corners), settings = settings,
                                           stop = cancel.get_token()] {
        return std::make_unique<NavigationMesh>(corners, settings, stop);
    });
}

}  // namespace engine
