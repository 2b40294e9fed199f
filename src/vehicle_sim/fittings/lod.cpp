/*
 * Picks a detail level from the distance between the car and the active camera, and switches
 * groups of objects and wheel effects to match. OnStart launches a routine that fills the groups
 * one step later, while OnFrame chooses the level and applies it to every group. The groups are
 * told their state each frame but pass it on only when it changes.
 */
#include "vehicle_sim/fittings/lod.h"

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/fittings/camera_mounts.h"
#include "vehicle_sim/lamps/light.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

using namespace engine;

void Traxvel_LOD::LODGroup::Add(Object& object) {
    // The car is searched by component, so an object that carries two of them would otherwise be
    // listed twice.
    if (std::ranges::count(group, Ref(object)) == 0) group.emplace_back(object);
}

void Traxvel_LOD::LODGroup::Switch(bool on) {
    if (std::exchange(active, on) == on) return;
    for (const Ref<Object>& object : group) {
        if (object) object->SetActive(on);
    }
    for (const Ref<Traxvel_WheelCollider>& wheel : tyreColliderGroup) {
        if (wheel) wheel->alignWheel = wheel->drawSkid = on;
    }
}

void Traxvel_LOD::OnStart() {
    Run(FillGroups());
}

// After a step, the car and its wheels have made their sounds and particles.
Routine Traxvel_LOD::FillGroups() {
    co_await NextStep();
    const Object& car = Owner();
    for (Traxvel_Light* lamp : car.GetAllInChildren<Traxvel_Light>()) {
        lodGroup[0].Add(lamp->Owner());
    }
    const auto wheels = car.GetAllInChildren<Traxvel_WheelCollider>();
    lodGroup[0].tyreColliderGroup.assign(wheels.begin(), wheels.end());

    if (Object* sounds = car.Find("All Audio Sources")) lodGroup[1].Add(*sounds);
    if (auto* mount = car.GetInChildren<HoodCameraMount>()) lodGroup[1].Add(mount->Owner());
    if (auto* mount = car.GetInChildren<WheelCameraMount>()) lodGroup[1].Add(mount->Owner());
    for (ParticleSystem* effect : car.GetAllInChildren<ParticleSystem>()) {
        lodGroup[1].Add(effect->Owner());
    }
}

void Traxvel_LOD::OnFrame() {
    // Without a camera the last distance stands, and so does the level. Before any camera is found
    // that distance is 0, which counts as near.
    if (const Ref<Camera>& camera = Traxvel_SceneManager::Instance().activeMainCamera) {
        distanceToCam = Distance(Owner().Position(), camera->Owner().Position());
    }
    // With the default lodBias of 2, level 2 ends at 50 m and level 1 at 100 m.
    if (distanceToCam < 25.0f * lodBias) {
        level = 2;
    } else if (distanceToCam < 50.0f * lodBias) {
        level = 1;
    } else if (distanceToCam < 100.0f * lodBias) {
        level = 0;
    }
    // The level never falls below 0, so group 0, with the lamps and wheels, stays on at any
    // distance.
    for (int i = 0; i < std::ssize(lodGroup); ++i) {
        i <= level ? lodGroup[i].ActivateGroup() : lodGroup[i].DeactivateGroup();
    }
}

}  // namespace Tarmavion
