#include "content/dev/crush_gallery_pages.h"

#include "content/screens/parking_training_screen.h"
#include "content/screens/widgets.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/box.h"
#include "modes/training/parking_training_hud.h"
#include "modes/training/training_mode_actions.h"
#include "shell/tuning_ui_theme.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// A course of so many rings and mannequins, part of each done.
struct Objectives final : ICrushObjectives {
    int rings = 0, cleared = 0, mannequins = 0;
    int RingCount() const override { return rings; }
    int RingsCleared() const override { return cleared; }
    int MannequinCount() const override { return mannequins; }
};

/// Shows one HUD's driving overlay, worded, for a course, and words it again in a new language.
/// Its buttons do nothing: the page only shows it.
class ShowHint final : public Component, public ITrainingModeActions {
public:
    Ref<ParkingTrainingHud> hud;
    Objectives course;

    void Pause() override {}
    void Resume() override {}
    void ToggleView() override {}
    void OpenMissions() override {}
    void Exit() override {}
    void Retry() override {}
    void Next() override {}
    void RefreshText() override { hud->ShowCrushDriving(2, 8, 47, 35, 1, 1, course); }

private:
    void OnStart() override {
        hud->Bind(*this);
        hud->Owner().SetActive(true);
        RefreshText();
    }
};

void AddHud(Object& top, int rings, int mannequins, float lower) {
    ParkingTrainingHud& hud = AddParkingTrainingScreen(top).hud;
    hud.crushObjectives = nullptr;  // words in place of the counts
    ui::Box& panel = ui::Box::Of(*hud.hintPanel);
    panel.SetAnchoredPosition(panel.AnchoredPosition() - Vec2(0.0f, lower));
    auto& show = top.AddChild("Show Hint").Add<ShowHint>();
    show.hud = hud;
    show.course.rings = rings;
    show.course.cleared = rings / 2;
    show.course.mannequins = mannequins;
}

}  // namespace

void BuildCrushHintsPage(Object& top) {
    Object& eye = top.AddChild("Camera");
    eye.SetTag("MainCamera");
    eye.Add<Camera>().background = TuningUiTheme::Card;
    AddHud(top, 0, 4, 0.0f);
    AddHud(top, 2, 3, 120.0f);
}

}  // namespace Tarmavion::Content
