/*
 * Starts the real game with two small scenes added and gives tests the means to steer it. Start
 * registers both scenes ahead of the test's own preparation and then lets three frames pass; GoTo
 * changes scene and waits until loading is over. Lobby hangs its car on a bootstrap and a drive
 * session, Yard on a spawner, so a test can check either route with the same helpers.
 */
#pragma once

#include <gmock/gmock.h>

#include "driver/game_driver.h"
#include "engine/audio/audio_listener.h"
#include "engine/physics/collider.h"
#include "shell/scenes/scene_transition.h"
#include "shell/vehicles/drive_session_controller.h"
#include "shell/vehicles/menu_car_freezer.h"
#include "shell/vehicles/vehicle_roster.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "shell/vehicles/vehicle_spawner.h"

namespace Tarmavion {

/// The real game with two tiny scenes more: "Lobby" spawns as a menu does, "Yard" as the city does.
class ShellTest : public testing::Test {
protected:
    using Transition = TarmavionSceneTransition;

    // More than 31 m from the origin, so a car left at the origin cannot pass for one spawned
    // here.
    static constexpr engine::Vec3 YardSpawnPoint{30.0f, 0.1f, 10.0f};

    void Start(
        std::string scene, std::function<void()> prepare = [] {}) {
        game.Start({.scene = std::move(scene), .prepare = [prepare] {
                        engine::Scenes::AddSimple("Lobby", BuildLobby);
                        engine::Scenes::AddSimple("Yard", BuildYard);
                        prepare();
                    }});
        game.Frames(3);
    }

    void FinishLoading() {
        ASSERT_TRUE(game.AdvanceUntil([] { return !Transition::IsLoading(); }, 60.0));
    }
    void GoTo(std::string_view scene) {
        ASSERT_TRUE(Transition::Load(scene));
        FinishLoading();
    }

    static const std::string& ActiveScene() { return engine::Scenes::Active().Name(); }
    static TarmavionDriveSessionController& Session() {
        return *engine::Ref(engine::Scenes::Find<TarmavionDriveSessionController>());
    }
    // Looked up from the car that stands in the scene, not from the saved selection, so the two
    // can be compared.
    static int ActiveCarIndex() {
        return TarmavionVehicleRoster::FindIndex(TarmavionVehicleRuntime::ActiveVehicle());
    }

    static void AddGround(engine::Object& top) {
        top.AddChild("Ground", {0, -0.5f, 0}).Add<engine::BoxCollider>(engine::Vec3(200, 1, 200));
        top.AddChild("Ears").Add<engine::AudioListener>();
    }

    static void BuildLobby(engine::Object& top) {
        AddGround(top);
        engine::Object& host = top.AddChild("Session");
        // The right side of an assignment is evaluated first, so the session controller joins the
        // host before the bootstrap that points to it.
        host.Add<MainMenuVehicleBootstrap>().driveSession =
            host.Add<TarmavionDriveSessionController>();
        host.Add<MenuCarFreezer>();
    }

    static void BuildYard(engine::Object& top) {
        AddGround(top);
        // Empty entries stand on both sides of the only real point, so the spawner has to pass
        // over them.
        top.AddChild("Spawner").Add<VehicleSpawner>().spawnPoints = {
            nullptr, top.AddChild("Point", YardSpawnPoint), nullptr};
    }

    support::GameDriver game;
};

}  // namespace Tarmavion
