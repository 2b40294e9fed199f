#include "content/dev/parking_gallery_pages.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/driving_kit.h"
#include "content/scenes/parking_training_kit.h"
#include "content/scenes/walking_kit.h"
#include "content/screens/parking_levels_screen.h"
#include "content/screens/widgets.h"
#include "engine/core/preferences.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/world.h"
#include "modes/training/kit/parking_course_builder.h"
#include "modes/training/kit/parking_courses.h"
#include "modes/training/parking_mission_catalog.h"
#include "modes/training/parking_mission_selection.h"
#include "modes/training/parking_training_mode.h"
#include "modes/training/parking_training_progress.h"
#include "player_data/user_data_service.h"

namespace Tarmavion::Content {

using namespace engine;
namespace Progress = ParkingTrainingProgress;

namespace {

/// Keys of parking progress, of both course sets.
std::vector<std::string> ProgressKeys() {
    std::vector<std::string> keys{Progress::ProgressKey, Progress::ProgressKeyV2};
    for (int index = 0; index < Progress::CountV2; ++index) {
        keys.push_back(Progress::RatingKey + std::to_string(index));
        keys.push_back(Progress::RatingKeyV2 + std::to_string(index));
    }
    return keys;
}

/// Holds the player's own progress while a page writes its own, and puts it back when the page
/// goes: the values of some preference keys, and the save's coins, experience and quests.
class KeptProgress final : public Component {
public:
    void Keep(std::vector<std::string> keys) {
        progress = QRX::UserData::UserDataService::Current().privateData;
        for (std::string& key : keys) {
            const Preferences::Value* value = Prefs().Find(key);
            kept.emplace_back(std::move(key), value ? std::optional(*value) : std::nullopt);
            Prefs().Delete(kept.back().first);
        }
    }

private:
    void OnDestroy() override {
        for (auto& [key, value] : kept) {
            if (value)
                Prefs().Set(key, *value);
            else
                Prefs().Delete(key);
        }
        Prefs().Flush();
        if (progress) {
            QRX::UserData::UserDataService::Current().privateData = *progress;
            QRX::UserData::UserDataService::SavePrivateProgress();
        }
    }

    std::vector<std::pair<std::string, std::optional<Preferences::Value>>> kept;
    std::optional<QRX::UserData::UserDataPrivateData> progress;
};

/// A player of the older set who finished it all: three stars on the even levels, two on the odd.
void SeedOlderProgress() {
    Prefs().SetInt(Progress::ProgressKeyV2, 25);
    for (int index = 0; index < Progress::CountV2; ++index)
        Prefs().SetInt(Progress::RatingKeyV2 + std::to_string(index), index % 2 ? 2 : 3);
    // The carrying over runs once a run; this page asks for it again.
    Progress::ClearRequest();
}

/// Opens the level grid once the page is running, as the menu's button does.
class OpenLevels final : public Component {
public:
    Ref<ParkingMissionSelection> levels;

private:
    void OnStart() override { levels->OpenFromMenu(); }
};

void AddCamera(Object& top) {
    Object& eye = top.AddChild("Camera");
    eye.SetTag("MainCamera");
    eye.Add<Camera>().background = TuningUiTheme::Card;
}

/// Runs the one level of the page, whose car starts in its bay, and once it is passed asks for
/// the next level, which there is not.
class PlayTheLastLevel final : public Component {
public:
    Ref<ParkingTrainingMode> mode;

private:
    void OnStart() override {
        mode->SetEnabled(true);
        Run(AfterThePass());
    }
    Routine AfterThePass() {
        while (mode && mode->CurrentPhase() != ParkingTrainingMode::Phase::Result)
            co_await NextFrame();
        co_await Seconds(2.0);
        if (mode) mode->Next();
    }
};

void AddYard(Object& top) {
    Object& ground = top.AddChild("Ground", {0, -0.5f, 0});
    ground.Add<BoxCollider>(Vec3(200, 1, 200));
    MeshBuilder slab;
    slab.Paint(Color::Hex(0x55585E)).Box({0, 0.49f, 0}, {200, 0.02f, 200});
    AddMesh(ground, slab.Build(), Material::Lit(Colors::White));
}

}  // namespace

void BuildParkingLastLevelPage(Object& top) {
    top.Add<KeptProgress>().Keep(ProgressKeys());
    Progress::ClearRequest();
    AddYard(top);
    const DrivingKit kit = AddDrivingKit(top, {{0, 3, -9}, LookRotation({0, -0.3f, 1})});
    AddWalkingKit(top, kit);
    // The last level of the catalogue, alone, so that the first pass is the last level's.
    auto catalog = std::make_shared<ParkingMissionCatalog>();
    catalog->missions.push_back(ParkingCatalog()->missions.back());
    const ParkingCoursePlan plan{"", {0, 0, 0}, {0, 0, 0}, true, {{-2.4f, 5}, {2.4f, 5}}};
    std::vector<ParkingTrainingCourse> courses{
        BuildParkingCourse(top.AddChild("Parking Courses"), plan, 0, Vec3(0.0f), WaitingOutline())};
    ParkingTrainingMode& mode = AddParkingTrainingMode(top, kit, std::move(courses), catalog);
    top.Add<PlayTheLastLevel>().mode = mode;
}

void BuildParkingOldProgressPage(Object& top) {
    top.Add<KeptProgress>().Keep(ProgressKeys());
    SeedOlderProgress();
    AddCamera(top);
    const auto screen = MakeCanvas(top.AddChild("Screen"));
    ParkingMissionSelection& levels = AddParkingLevelGrid(screen);
    top.Add<OpenLevels>().levels = levels;
}

}  // namespace Tarmavion::Content
