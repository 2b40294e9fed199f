/*
 * Connects modules that do not know each other, in three steps that `Game` calls. `Earliest` runs
 * from the constructor, when the world exists but no scene has been asked for, and registers
 * scenes, resources and layers. `BeforeFirstScene` runs once the first load has been requested,
 * and fills the hooks and installs the services. `AfterFirstScene` runs from the first loaded
 * notice. Much of the wiring passes functions rather than values, so that the answer is worked out
 * when it is asked for.
 */
#include "game/startup.h"

#include "appearance/plates/plate_manager.h"
#include "appearance/scratches/vehicle_paint_scratches.h"
#include "appearance/siren/vehicle_sgu_panel.h"
#include "career/director/career_hooks.h"
#include "career/director/career_parking_port.h"
#include "career/parking/career_parking_job.h"
#include "career/record/career_save.h"
#include "career/record/career_settings.h"
#include "content/appearance_resources.h"
#include "content/career_resources.h"
#include "content/cars/changable_wheels.h"
#include "content/cars/plate_fittings.h"
#include "content/cars/vehicle_resources.h"
#include "content/cars/wheel_library.h"
#include "content/dev/car_views.h"
#include "content/dev/city_views.h"
#include "content/dev/engine_gallery.h"
#include "content/dev/proving_ground/proving_ground.h"
#include "content/dev/ui_gallery.h"
#include "content/dev/workshop/workshop.h"
#include "content/scenes/city_scene.h"
#include "content/scenes/main_menu.h"
#include "content/scenes/walking_kit.h"
#include "content/screens/icons.h"
#include "content/screens/loading_screen.h"
#include "content/screens/online_menu.h"
#include "content/screens/progression_screens.h"
#include "content/screens/siren_panel.h"
#include "content/shell_resources.h"
#include "engine/core/sheet.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "localization/ui_localization.h"
#include "modes/crush/crush_layer.h"
#include "modes/crush/crush_mode.h"
#include "modes/free_roam/free_roam_director.h"
#include "modes/shared/career_port.h"
#include "modes/training/parking_training_progress.h"
#include "online/relay/multiplayer_config.h"
#include "online/session/remote/remote_collider_controller.h"
#include "online/session/session.h"
#include "player_data/nickname/player_profile_service.h"
#include "player_data/progression/driving_tracker.h"
#include "player_data/progression/player_progression.h"
#include "player_data/progression/rules/quest_catalog.h"
#include "player_data/progression/screens/toast.h"
#include "player_data/save_file_notice.h"
#include "player_data/user_data_service.h"
#include "procedural/sounds/siren_kit_sounds.h"
#include "shell/ads/ads_manager.h"
#include "shell/analytics/analytics_bootstrap.h"
#include "shell/preferences/driving_preferences.h"
#include "shell/preferences/game_volume_controller.h"
#include "shell/preferences/graphics_quality.h"
#include "shell/preferences/render_scale_preference.h"
#include "shell/preferences/switch_preferences.h"
#include "shell/scenes/scene_names.h"
#include "shell/vehicles/spawn_hooks.h"
#include "shell/vehicles/vehicle_roster.h"
#include "tuning/customization/vehicle_customization_data_adapter.h"

namespace Tarmavion::Startup {
namespace {

using namespace engine;

/// The game starts in the first of these.
void ListScenes() {
    // Order matters for this first entry: `Game::Start` takes the front of the list when the
    // command line names no scene. The names are also what `--scene` accepts and what a refusal
    // prints.
    Scenes::AddSimple(SceneNames::Loader, Content::BuildLoaderScene);
    Scenes::AddSimple(SceneNames::MainMenu, Content::BuildMainMenu);
    Scenes::Add(SceneNames::City, Content::BuildCityScene);
    Scenes::Add("MapSceneNight", Content::BuildCityNightScene);
    Scenes::AddSimple(SceneNames::Showroom, Content::BuildShowroom);
    Scenes::AddSimple("EngineGallery", Content::BuildEngineGallery);
    Content::AddUiGalleryScenes();
    Content::AddCarViewScenes();
    Content::AddCityViewScenes();
    Scenes::Add("ProvingGround", Content::BuildProvingGround);
    Scenes::AddSimple("Workshop", Content::BuildWorkshop);
}

bool IsCareerEnabled() {
    // Missing settings mean no career. This is handed over as a function in `BeforeFirstScene`, so
    // the settings are looked up at each call.
    const Career::CareerSettings* settings = Career::CareerSettings::Load();
    return settings && settings->careerEnabled;
}

void AddOnlineSettings() {
    using Config = QRX::Multiplayer::QrxMultiplayerConfig;
    // Only the recipe is registered here; the sheet is read when the factory runs. With `--relay`,
    // `PointAtRelay` later adds its own factory under the same path.
    Resources::Add<Config>(std::string(Config::ResourcePath), [] {
        return std::make_shared<Config>(Sheet::Load("settings/online.json").As<Config>());
    });
}

/// Online cars pass through each other on the ghost layer until they stand clear.
void AddRemoteVehicleLayers() {
    constexpr int GhostLayer = 11, SolidLayer = 12;
    QRX::Multiplayer::ConfigureRemoteVehicleLayers(
        GhostLayer, SolidLayer, *QRX::Multiplayer::QrxMultiplayerConfig::LoadOrCreateDefault());
}

void ApplySavedPreferences() {
    DrivingModePreference::ApplySavedBehaviorBeforeSceneLoad();
    GameVolumeController::ApplySavedVolumeBeforeSceneLoad();
    GradualPedalsPreference::ApplySavedBeforeSceneLoad();
    // This runs inside `Game::Start`. `Application` applies `--quality` after `Start` returns, so
    // the command line has the last word over the saved level; moving this later would undo it.
    GraphicsQualityButtons::ApplySavedQualityBeforeSceneLoad();
    MobileControllerPreference::ApplySavedControllerBeforeSceneLoad();
    PostEffectsPreference::Install();
    RenderScalePreference::Install();
}

}  // namespace

void Earliest() {
    // These static calls reset state that lives outside `Game`, so they come before anything below
    // registers or reads it.
    Career::CareerSave::ResetSession();
    Career::CareerSettings::ResetCache();
    ParkingTrainingProgress::ClearRequest();
    CrushMode::ClearRequest();
    Content::RegisterTextSprites();
    // Has to be done before `Game::Start`, which reads the front of the list and loads by name.
    ListScenes();
    Content::AddVehicleResources();
    Content::AddPlateResources();
    Content::Sounds::AddSirenKitSounds();
    Content::AddShellResources();
    Content::AddAppearanceResources();
    Content::AddChangableWheels();
    Content::AddWalkingResources();
    // Comes before `AddRemoteVehicleLayers`, which asks for this config while it sets up the
    // layers.
    AddOnlineSettings();
    Content::AddOnlineScreenResources();
    Content::AddCareerResources();
    QRX::Multiplayer::QrxMultiplayerBootstrap::ResetStatics();
    VehiclePaintScratches::Install();
    AddRemoteVehicleLayers();
    AddCrushLayer();
    // Only the template is named here. `AfterFirstScene` installs the toast itself, so the
    // template is known by then.
    Resources::AddTemplate(Progression::ProgressionToast::ResourcePath,
                           Content::BuildProgressionToast);
    Resources::AddTemplate(VehicleSguPanel::TemplateResource, Content::BuildSirenPanel);
}

void BeforeFirstScene() {
    // Saved data comes first, ahead of the hooks and services below.
    QRX::UserData::UserDataService::EnsureLoaded();
    QRX::UserData::PlayerProfileService::EnsureInitialized();
    // A broken quest catalogue stops the game at launch rather than in the middle of a drive.
    Progression::QuestCatalog::Daily();
    // The save code knows cars only by this callback, which turns a car into its index in the
    // roster.
    QRX::UserData::UserDataService::SetRosterLookup(
        [](const Traxvel_CarControllerV3& car) { return TarmavionVehicleRoster::FindIndex(&car); });
    // The hooks hold the functions themselves, not their results: a request for parking or crush
    // training made later in the menu is still seen when the city asks.
    SpawnHooks::Current().connectPlates = PlateManager::ConnectSceneManager;
    SpawnHooks::Current().parkingTrainingRequested = ParkingTrainingProgress::CitySessionRequested;
    SpawnHooks::Current().crushTrainingRequested = CrushMode::CitySessionRequested;
    Career::CareerHooks::Current().freeRoamBusy = FreeRoam::FreeRoamDirector::Busy;
    // Each call makes a new job and hands its ownership to the caller. The return type is spelled
    // out because the hook deals in the port, not in the concrete job. Settings are loaded per
    // job, not once at launch.
    Career::CareerHooks::Current().makeParkingJob = [](Career::CareerDirector& director) {
        return std::unique_ptr<Career::CareerParkingPort>(
            std::make_unique<Career::CareerParkingJob>(director, Career::CareerSettings::Load()));
    };
    // The config is fetched once, here, and kept by the callback, unlike the career settings
    // above, which are loaded anew for every job.
    VehicleSguPanel::Register(
        [config = QRX::Multiplayer::QrxMultiplayerConfig::LoadOrCreateDefault()](
            std::string_view scene) { return config->IsGameplayScene(scene); });
    QRX::UserData::VehicleCustomizationDataAdapter::RegisterAutomaticPhysicsLoad();
    // With no career director present the answer is false, so the career makes no claim on the
    // first spawn. The director is looked up at each call, as it need not exist yet when this
    // runs.
    SpawnHooks::Current().careerOwnsInitialSpawn = [] {
        const Career::CareerDirectorLink* career = Career::CareerDirectorLink::Instance();
        return career && career->OwnsInitialSpawn();
    };
    ApplySavedPreferences();
    // The library goes under the kept scene rather than the one being loaded, so it does not
    // depend on which scene comes first.
    Content::AddWheelLibrary(Scenes::Kept().Top());
    Progression::PlayerProgression::SetCareerSwitch(IsCareerEnabled);
    QRX::Localization::QrxUiLocalization::Install();
    AnalyticsBootstrap::Initialize();
    AdsManager::Install();
    Progression::ProgressionDrivingTracker::Install();
    QRX::Multiplayer::QrxMultiplayerBootstrap::Install();
    // Null stands for no loan car, and also covers a scene without a career director. The explicit
    // return type lets both branches give a plain `Object` pointer.
    QRX::Multiplayer::QrxMultiplayerSession::SetLoanVehicleSource([]() -> const Object* {
        const Career::CareerDirectorLink* career = Career::CareerDirectorLink::Instance();
        return career ? career->LoanVehicle() : nullptr;
    });
}

void AfterFirstScene() {
    // Waits for the loaded notice, unlike the services in `BeforeFirstScene`. `Game` drops its
    // subscription first, so later scenes do not install these again.
    Progression::ProgressionToast::Install();
    QRX::UserData::SaveFileNotice::Install();
}

}  // namespace Tarmavion::Startup
