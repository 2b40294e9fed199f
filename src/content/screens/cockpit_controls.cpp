/*
 * Draws the door pictures, hangs a switch for each door on a row that starts folded away, and
 * builds the horn from two looping sources. AddCockpitControls needs a HUD whose controls and
 * switches nodes already exist: the door row and the horn go under controls, and the switch that
 * folds the row goes into switches. The sprites are function statics, drawn at first use and
 * shared by each HUD built later.
 */
#include "content/screens/cockpit_controls.h"

#include "engine/ui/graphics/drawing.h"
#include "engine/ui/graphics/sprite.h"
#include "procedural/sounds/sounds.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_views/instruments/simple_dashboard.h"
#include "vehicle_views/sounds/signal_sound_components.h"

namespace Tarmavion::Content {

using namespace engine;
using ui::Drawing;
using ui::Sprite;

namespace {

/// A car from above, nose up.
Drawing Plan() {
    return Drawing()
        .Pen(1.4f)
        .Loop({{9.5f, 22},
               {14.5f, 22},
               {16.5f, 19.5f},
               {16.5f, 3.5f},
               {15, 2},
               {9, 2},
               {7.5f, 3.5f},
               {7.5f, 19.5f}})
        .Polygon({{9.2f, 15.6f}, {14.8f, 15.6f}, {14, 13.2f}, {10, 13.2f}}, 0.2f);
}

/// With the left door that is hinged at this height swung out.
Drawing WithDoor(float hinge) {
    // The free end lies 5 units out and 5 units back from the hinge, so a hinge at 16 draws from
    // (7.5, 16) to (2.5, 11). The pen is thicker than the body's 1.4 to make the door stand out.
    return Plan().Pen(2.2f).Line({{7.5f, hinge}, {2.5f, hinge - 5.0f}});
}

/// A car from the side, nose left.
Drawing Profile() {
    // The pen comes last because it is meant for the line that the caller adds for the raised hood
    // or trunk lid.
    return Drawing()
        .Polygon({{2, 7}, {2, 11}, {8, 12}, {10.5f, 16}, {16, 16}, {18, 12}, {22, 11.5f}, {22, 7}},
                 0.4f)
        .Disc({6.5f, 6.5f}, 2.4f)
        .Disc({17.5f, 6.5f}, 2.4f)
        .Pen(1.8f);
}

struct DoorPicture {
    CarDoorType type;
    const char* name;
    ui::SpritePtr sprite;
};

const std::vector<DoorPicture>& DoorPictures() {
    using enum CarDoorType;
    // The plan is symmetric about x = 12, so mirroring it leaves the body as it is and only moves
    // the door to the right side. Front doors hinge at 16, rear ones at 9.5.
    static const std::vector<DoorPicture> pictures{
        {Hood, "Hood", Sprite::FromDrawing(Profile().Line({{8, 12.5f}, {2.5f, 18}}))},
        {FrontLeftDoor, "Front Left", Sprite::FromDrawing(WithDoor(16.0f))},
        {FrontRightDoor, "Front Right", Sprite::FromDrawing(WithDoor(16.0f).MirrorX())},
        {RearLeftDoor, "Rear Left", Sprite::FromDrawing(WithDoor(9.5f))},
        {RearRightDoor, "Rear Right", Sprite::FromDrawing(WithDoor(9.5f).MirrorX())},
        {Trunk, "Trunk", Sprite::FromDrawing(Profile().Line({{18, 12.5f}, {22, 18}}))},
    };
    return pictures;
}

void AddDoorButtons(const DrivingHud& hud) {
    // The second line is the mirror image of the left door about x = 12, written out so that both
    // doors show in one picture.
    static const ui::SpritePtr bothDoors =
        Sprite::FromDrawing(WithDoor(16.0f).Line({{16.5f, 16}, {21.5f, 11}}));
    const auto row = hud.controls.Row("Door Buttons", {.spacing = 14.0f, .stretch = false})
                         .At(Anchor::Top, {0, -126})
                         .Hidden();
    auto& dashboard = row.Add<SimpleDashboard>();
    for (const auto& [type, name, sprite] : DoorPictures()) {
        const auto button = AddHudSwitch(row, name, sprite);
        // The dashboard gets the icon apart from its button. This relies on AddHudSwitch making a
        // child named "Icon" that carries a graphic.
        dashboard.doorButtons.push_back(
            {type, button, button.Child("Icon").Object().Get<ui::Graphic>()});
    }
    dashboard.closeAllDoorsButton = AddHudSwitch(row, "Close All", Icon::Lock);

    // The handler keeps its own Ref to the row and not the HUD, which is only borrowed for this
    // call and may be gone by the time of a press. ActiveSelf reads the row's own flag, so the
    // toggle does not depend on whether its parents are shown.
    AddHudSwitch(hud.switches, "Doors", bothDoors)->Bind("Fold", [buttons = Ref(row.Object())] {
        buttons->SetActive(!buttons->ActiveSelf());
    });
}

void AddHorn(const DrivingHud& hud) {
    const auto button =
        AddHudSwitch(hud.controls, "Horn", Icon::Horn).At(Anchor::BottomLeft, {40, 410});
    // Each call adds another source to the same button, so the high and the low tone can sound
    // together. Both loop, so a held horn does not end with its clip.
    const auto tone = [&](AudioClipPtr clip) -> AudioSource& {
        auto& source = button.Add<AudioSource>();
        source.clip = std::move(clip);
        source.output = Traxvel_Settings::Instance().audioMixer;
        source.loop = true;
        source.SetVolume(0.3f);
        return source;
    };
    auto& horn = button.Add<DualHornFull>();
    horn.fiSound = tone(Sounds::HornHigh());
    horn.faSound = tone(Sounds::HornLow());
    horn.fadeDuration = 0.35f;
}

}  // namespace

void AddCockpitControls(const DrivingHud& hud) {
    AddDoorButtons(hud);
    AddHorn(hud);
}

}  // namespace Tarmavion::Content
