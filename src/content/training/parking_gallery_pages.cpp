#include "content/training/parking_gallery_pages.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/screens/widgets.h"
#include "content/training/parking_levels_screen.h"
#include "engine/core/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "modes/training/parking_mission_selection.h"
#include "modes/training/parking_training_progress.h"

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

/// Holds the player's own values of some keys while a page writes its own, and puts them back
/// when the page goes.
class KeptPreferences final : public Component {
public:
    void Keep(std::vector<std::string> keys) {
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
    }

    std::vector<std::pair<std::string, std::optional<Preferences::Value>>> kept;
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

}  // namespace

void BuildParkingOldProgressPage(Object& top) {
    top.Add<KeptPreferences>().Keep(ProgressKeys());
    SeedOlderProgress();
    AddCamera(top);
    const auto screen = MakeCanvas(top.AddChild("Screen"));
    ParkingMissionSelection& levels = AddParkingLevelGrid(screen);
    top.Add<OpenLevels>().levels = levels;
}

}  // namespace Tarmavion::Content
