/*
 * Builds the test ground step by step as a coroutine that yields its progress. Managers, cameras
 * and HUD come first, then one area per step through a shared Site, which is finished before the
 * vehicles go in. The cameras are two objects: one renders, and the other carries the chase view,
 * which brings its own virtual camera. As `top` is held by reference across the pauses, it must
 * stay alive until the last step has run.
 */
#include "content/scenes/proving_ground/proving_ground.h"

#include "content/cars/car_builder.h"
#include "content/cars/plain_car.h"
#include "content/scenes/proving_ground/chase_camera.h"
#include "content/scenes/proving_ground/site.h"
#include "content/screens/touch_panel.h"
#include "engine/animation/camera_brain.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/render/post_layer.h"
#include "engine/scene/object.h"
#include "localization/untranslated_text.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_sim/helpers/burnout_controller.h"

namespace Tarmavion::Content {

using namespace engine;
using namespace ProvingGround;

namespace {

void AddManagers(Object& top) {
    Traxvel_Settings::Instance().txUseTelemetry = true;
    top.AddChild("Scene Manager").Add<Traxvel_SceneManager>().useRecord = true;
    top.AddChild("Burnout").Add<BurnoutController>();
}

void AddCamera(Object& top) {
    Object& camera = top.AddChild("Main Camera", Start + Vec3(0.0f, 2.5f, -6.0f));
    camera.SetTag("MainCamera");
    camera.Add<Camera>();
    camera.Add<PostLayer>();
    camera.Add<AudioListener>();
    camera.Add<CameraBrain>();
    top.AddChild("Chase Camera").Add<ChaseCamera>();
}

void AddKeyList(const Node& screen) {
    // The count is written out: a tenth pair does not compile until it is raised, and a count too
    // high leaves null strings for the labels.
    constexpr std::array<std::pair<const char*, const char*>, 9> keys{{
        {"W A S D", "Drive"},
        {"Space", "Handbrake"},
        {"F", "Nitrous"},
        {"L  K", "Low and high beam"},
        {"Q  E  Z", "Indicators"},
        {"C  B", "View, look back"},
        {"R  P", "Record, replay"},
        {"T", "Drop the trailer"},
        {"G", "Slow motion"},
    }};
    const auto list = screen.Glass("Keys")
                          .At(Anchor::TopRight, {-24, -24})
                          .Width(320.0f)
                          .AsColumn({.spacing = 0.0f, .padding = {20.0f, 14.0f}})
                          .FitHeight();
    list.Add<QRX::Localization::UntranslatedText>();
    for (const auto& [key, action] : keys) {
        const auto row = list.Row(action, {.spacing = 0.0f}).Height(25.0f);
        row.Label("Key", key).FontSize(19.0f).Colored(TuningUiTheme::Accent).Width(100.0f);
        row.Label("Action", action).FontSize(19.0f).Grow();
    }
}

void AddHud(Object& top) {
    const auto screen = MakeCanvas(top.AddChild("HUD")).SafeArea();
    AddTouchPanel(screen);
    AddKeyList(screen);
}

void BuildPlayerCar(Object& root) {
    root.SetTag("Player");
    Traxvel_CarControllerV3& car = BuildPlainCar(root, Color::Hex(0x1C8FB8));
    car.txUseNOS = true;
    car.useFuelConsumption = true;
    car.fuelConsumptionRate = 0.02f;
}

}  // namespace

SceneBuild BuildProvingGround(Object& top) {
    AddManagers(top);
    AddCamera(top);
    AddHud(top);

    // The site lives in the coroutine's frame, so it lasts through the pauses between the areas.
    Site site(top);
    // The array's type is deduced, so the builders must share one signature; a new entry shifts
    // the progress shares by itself.
    constexpr std::array areas{BuildLandscape, BuildStraight,    BuildApron,
                               BuildCrashRigs, BuildRoughGround, BuildPark};
    for (size_t i = 0; i < areas.size(); ++i) {
        areas[i](site);
        // The extra one in the divisor keeps a share for the work after the loop: six areas yield
        // 1/7 up to 6/7, about 0.86, and never 1.
        co_yield (i + 1.0f) / (areas.size() + 1.0f);
    }
    site.Finish();

    site.AddVehicle("Trailer", {ParkedTrailer},
                    [](Object& root) { BuildTrailer(root, CarTrailerSheet); });
    site.AddVehicle("Player Car", {Start}, BuildPlayerCar);
}

}  // namespace Tarmavion::Content
