/*
 * Drives the body-kit page and the siren drawer as a player would, by taps and key presses, then
 * compares what the car shows with what Save has stored. The first fixture opens the page and
 * reads the active car's slots, paint and siren kit. The second builds on it: it picks a kit,
 * returns to the main menu and drives off, because the drawer is tested while driving. The lookups
 * go to the active car at the moment of the call, so a test can use them again after Restart or a
 * scene load. Two tests also place a peer's car beside the player's to check that neither one's
 * kit or saved record leaks into the other.
 */
#include "appearance/body_kit/tuning_anchor.h"
#include "appearance/paint/car_paint_manager.h"
#include "appearance/siren/vehicle_sgu.h"
#include "appearance/siren/vehicle_sgu_panel.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/time.h"
#include "engine/ui/box.h"
#include "scenarios/appearance/appearance_test.h"
#include "shell/garage/car_outline.h"
#include "tuning/body_kit/car_tuning_persistence.h"
#include "tuning/body_kit/car_tuning_ui_manager.h"

namespace Tarmavion {
namespace {

using namespace engine;
using testing::ElementsAre;

class BodyKit : public AppearanceTest {
protected:
    static std::string CarId() { return Save::GetSelectedVehicleId(); }
    // An empty optional means that nothing is stored for the part. It compares unequal to any
    // number, so a missing record fails an EXPECT_EQ just as a wrong one does.
    static std::optional<int> Stored(std::string_view part) {
        return Save::TryGetTuningPart(CarId(), part);
    }
    // Searches the car's slots by part name. It throws instead of returning null, so a misspelt or
    // missing slot fails at the lookup. The reference points into the car's own slots, so look it
    // up again after the car is rebuilt.
    static TuningAnchor& Slot(std::string_view part) {
        for (const auto& slot : PlayerCar().Get<CarTuningAnchors>()->GetAnchors()) {
            if (slot->partName == part) return *slot;
        }
        throw std::runtime_error("no such slot");
    }
    static VehicleSgu& Kit() { return *PlayerCar().Get<VehicleSgu>(); }

    /// The highest point of the car's paint within 15 cm of a point across the car, in its axes.
    static float PaintTopNear(Vec3 at) {
        const MaterialPtr& paint = PlayerCar().Get<CarPaintManager>()->carMaterial;
        // With no painted vertex near the point this stays at minus infinity, and then a check
        // such as low.y < roof + 0.02 fails instead of passing by chance.
        float top = -Infinity;
        for (const MeshRenderer* renderer : PlayerCar().GetAllInChildren<MeshRenderer>()) {
            // Compares material pointers, not colours: a mesh counts when it carries the very
            // material the paint manager holds.
            if (std::ranges::find(renderer->materials, paint) == renderer->materials.end())
                continue;
            for (const Vertex& vertex : renderer->mesh->Vertices()) {
                // From the mesh's own axes to the world, then into the car's, so heights compare
                // directly however the car stands or is turned.
                const Vec3 point = PlayerCar().InverseTransformPoint(
                    renderer->Owner().TransformPoint(vertex.position));
                // The area is a square 30 cm on a side, not a circle. Only vertices are looked at,
                // so a large flat face counts here only if one of its corners falls inside.
                if (std::abs(point.x - at.x) < 0.15f && std::abs(point.z - at.z) < 0.15f)
                    top = std::max(top, point.y);
            }
        }
        return top;
    }

    /// The menu's body-kit screen with a siren kit chosen on it.
    void PickKit(std::string_view option) {
        // Must be called on the main menu, since OpenPage starts by tapping Tuning there. The
        // category comes before the option, because the options belong to the chosen category.
        OpenPage("Body Kit");
        game.Tap("Category SGU");
        game.Tap(option);
    }
};

TEST_F(BodyKit, TheScreenListsTheSlotsAndAPickIsShownAndSavedAtOnce) {
    OpenMenu();
    OpenPage("Body Kit");
    EXPECT_TRUE(game.Sees("Category Spoiler"));
    EXPECT_TRUE(game.Sees("Category Roof"));
    EXPECT_EQ(game.Read("Option 0"), "Standard");  // the first slot is chosen
    EXPECT_EQ(game.Read("Option 2"), "Variant 2");

    game.Tap("Category Roof");
    EXPECT_EQ(game.Read("Option 0"), "No part");
    game.Tap("Option 2");
    // The roof has no stock part, so its options run one ahead of its variants: option 0 is no
    // part, and option 2 is variants[1] and is stored as 2.
    EXPECT_TRUE(Slot("Roof").variants[1]->ActiveSelf());
    EXPECT_FALSE(Slot("Roof").variants[0]->ActiveSelf());
    EXPECT_EQ(Stored("Roof"), 2);
    EXPECT_TRUE(game.Sees("Option 2/Installed Mark"));
    EXPECT_FALSE(game.Sees("Option 0/Installed Mark"));

    // After the restart the variant can only come from the save, so this checks the stored number
    // as well as the picture.
    Restart();
    EXPECT_TRUE(Slot("Roof").variants[1]->ActiveSelf());
}

TEST_F(BodyKit, ASirenKitIsPickedByItsTitleAndStoredByItsPresetNumber) {
    OpenMenu();
    PickKit("Kit 4");
    // The title's number and the preset's differ: Kit 4 is preset 8, and it is the preset that
    // goes into the save.
    EXPECT_EQ(Stored("SGU"), 8);
    EXPECT_EQ(Kit().Preset(), 8);
    Restart();
    EXPECT_EQ(Kit().Preset(), 8);
}

TEST_F(BodyKit, APartInTheBodysColourIsRepaintedWithTheBody) {
    OpenMenu();
    OpenPage("Body Kit");
    game.Tap("Category Spoiler");
    game.Tap("Option 1");
    // The index is the option's own number here, unlike the roof's, where option 2 is variants[1].
    // The reference is taken before the repaint, so the checks below look at the part that was
    // already fitted.
    const MeshRenderer& lip = *Slot("Spoiler").variants[1]->Get<MeshRenderer>();
    BackToMenu("Body Kit");
    OpenPage("Paint");
    game.Fill("Hex", "1E46C8");
    game.Press(Key::Enter);
    game.Frames(2);
    const CarPaintManager& paint = *PlayerCar().Get<CarPaintManager>();
    // The part must share the body's material itself. An equal colour on a separate copy would not
    // pass.
    EXPECT_EQ(lip.materials.front(), paint.carMaterial);
    // Both sides are brought to 8 bits a channel, so float rounding in the material cannot fail
    // the comparison.
    EXPECT_EQ(Color32(CarPaintManager::ReadColor(lip.materials.front().get())),
              Color32(Color::Hex(0x1E46C8)));

    // From here on nothing is expected of the car; the loop fits two options in turn for the
    // optional pictures.
    BackToMenu("Paint");
    OpenPage("Body Kit");
    for (const char* option : {"Option 1", "Option 2"}) {
        game.Tap("Category Spoiler");
        game.Tap(option);
        game.Advance(1.5);
        ShootIfAsked(std::string("spoiler-") + option + ".png");
    }
}

TEST_F(BodyKit, EverySirenKitOnSaleHasItsUnitOnTheRoofWhereTheCameraLooks) {
    OpenMenu();
    // Measured before a siren kit is picked, so a unit cannot widen the limit it is held to below.
    const Bounds bare = *MeasureCar(PlayerCar());
    OpenPage("Body Kit");
    game.Tap("Category SGU");
    for (int kit = 1; kit <= 10; ++kit) {
        SCOPED_TRACE(kit);
        game.Tap("Kit " + std::to_string(kit));
        game.Advance(1.5);
        const TuningAnchor& slot = Slot("SGU");
        // The current index counts from 1 with 0 for no part, so index 3 is variants[2].
        const Object& unit = *slot.variants[slot.CurrentVariantIndex() - 1];  // no stock part
        const MeshRenderer* shown = unit.GetInChildren<MeshRenderer>();
        // These two are fatal on failure, since the lines below read the renderer's bounds.
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(unit.ActiveInHierarchy());
        // In the car's axes: standing on the roof's paint, not sunk in it nor over it.
        const Bounds bounds = shown->WorldBounds();
        // The centre lowered by half the height gives the middle of the box's underside: a centre
        // at 1.50 with a half height of 0.10 gives 1.40.
        const Vec3 low =
            PlayerCar().InverseTransformPoint(bounds.center - Vec3(0, bounds.extents.y, 0));
        const float roof = PaintTopNear(low);
        EXPECT_LT(low.y, roof + 0.02f);  // its feet reach the paint, where the roof falls away
        // Together with the check above this leaves a band from 6 cm below the paint to 2 cm above
        // it: for a roof at 1.40, from 1.34 to 1.42.
        EXPECT_GT(low.y, roof - 0.06f);
        // Extents are half sizes, so this allows a unit just under 30 cm tall.
        EXPECT_LT(bounds.extents.y, 0.15f);
        EXPECT_LT(std::abs(low.x), bare.extents.x);
        const Vec3 seen = Camera::Main()->WorldToScreen(bounds.center);
        // Read again for each kit, because ShootIfAsked may have resized the window to 1600 by 900
        // in the pass before.
        const Vec2 screen = Screen::Size();
        // A point behind the camera can still land inside the screen in x and y; a positive depth
        // rules that out.
        EXPECT_GT(seen.z, 0.0f);
        // The middle 60 percent both ways: on a 1280 by 720 screen, x from 256 to 1024 and y from
        // 144 to 576.
        EXPECT_TRUE(Rect::FromMinMax(screen * 0.2f, screen * 0.8f).Contains(Vec2(seen)))
            << seen.x << " " << seen.y;
        if (kit <= 3) ShootIfAsked("siren-kit-" + std::to_string(kit) + ".png");
    }
}

TEST_F(BodyKit, TitlesFollowTheLanguage) {
    OpenMenu();
    PickKit("Kit 3");
    // Switched while the page is open, so titles already on show have to change too.
    QRX::Localization::QrxUiLocalization::SetLanguage("Russian");
    game.Frames(2);
    EXPECT_EQ(game.Read("Option 3"), "Комплект 3");
    EXPECT_EQ(game.Read("Category Spoiler"), "Спойлер");
    EXPECT_EQ(game.Read("Categories/Heading"),
              QRX::Localization::QrxUiLocalization::Text("upgrades.parts"));
    // Also puts the language back to English at its end, which undoes the switch to Russian above.
    CheckEveryLanguage("bodykit");
}

class SirenDrawer : public BodyKit {
protected:
    // Goes from a fresh menu to the drive. The kit page has to be left first, since Drive is
    // tapped on the main menu, and the drawer is used only after loading has finished.
    void DriveWithKit(std::string_view option) {
        OpenMenu();
        PickKit(option);
        BackToMenu("Body Kit");
        game.Tap("Drive");
        FinishLoading();
        game.Frames(3);
    }
    static VehicleSguPanel& Panel() { return *VehicleSguPanel::Instance(); }
};

TEST_F(SirenDrawer, AKitOfThreeTonesShowsItsButtonsInTwoRows) {
    DriveWithKit("Kit 3");
    ASSERT_NE(VehicleSguPanel::Instance(), nullptr);
    game.Tap("Siren Toggle");
    game.Advance(0.3);
    EXPECT_EQ(Panel().DrawerProgress(), 1.0f);
    // Hidden buttons are skipped and the rest kept in order, so one comparison covers which
    // buttons show, their captions and their sequence. The captions are 1, 2 and 5, not 1 to 3.
    std::vector<std::string> shown;
    for (const char* button : {"Tone 1", "Tone 2", "Tone 3", "Tone 4", "Tone 5", "Stop"}) {
        if (game.Sees(button)) shown.push_back(game.Read(button));
    }
    EXPECT_THAT(shown, ElementsAre("1", "2", "5", "Stop"));
    EXPECT_EQ(Panel().panel->Height(), 172.0f);

    for (const auto& [language, toggle, stop] : {std::tuple{"English", "SGU", "Stop"},
                                                 {"Russian", "СГУ", "Стоп"},
                                                 {"Turkish", "SİREN", "Durdur"},
                                                 {"Azerbaijan", "SİREN", "Dayandır"}}) {
        QRX::Localization::QrxUiLocalization::SetLanguage(language);
        game.Frames(2);
        EXPECT_EQ(game.Read("Siren Toggle"), toggle);
        EXPECT_EQ(game.Read("Stop"), stop);
        EXPECT_THAT(game.ClippedLabels(), testing::IsEmpty()) << language;
        ShootIfAsked(std::string("siren-") + language + ".png");
    }
    // The language is set through a static call, not on the fixture, so it is put back for
    // whatever runs next.
    QRX::Localization::QrxUiLocalization::SetLanguage("English");
}

TEST_F(SirenDrawer, KeysLatchAndHoldTonesAndPausingSilencesTheKit) {
    DriveWithKit("Kit 3");
    // A press latches: the tone goes on after the key is up.
    game.Press(Key::Digit1);
    EXPECT_EQ(Kit().Tone(), 1);
    EXPECT_TRUE(Kit().ToneSource()->IsPlaying());
    game.Hold(Key::Digit5);
    game.Frames(2);
    // Key 5 sounds tone 4, so a key's digit is not always the tone's number. While held it
    // overrides the latched tone, which returns on release.
    EXPECT_EQ(Kit().Tone(), 4);
    game.Release(Key::Digit5);
    game.Frames(2);
    EXPECT_EQ(Kit().Tone(), 1);

    game.Press(Key::Escape);
    EXPECT_EQ(Time::Scale(), 0.0f);
    // The tone has to stop while the time scale is 0, so the silencing cannot wait for game time
    // to pass.
    game.Advance(0.1);
    EXPECT_EQ(Kit().Tone(), 0);
    EXPECT_FALSE(Kit().ToneSource()->IsPlaying());
}

TEST_F(SirenDrawer, APeersKitIsRepliedWithoutTouchingTheLocalRecord) {
    DriveWithKit("Kit 4");
    game.Press(Key::Digit1);
    // A copy, not a reference, so a later write to the record shows up as a difference.
    const auto before = Save::Current().publicProfile.vehicles.at(CarId());

    // A second car of the same kind, dressed as another player's would be.
    Object& peer = TarmavionVehicleRoster::TryGet(ActiveCarIndex())->Instantiate({{5, 0, 5}, {}});
    // Set before the first frames run, so the peer's car is under outside control from its first
    // update.
    peer.Get<Traxvel_CarControllerV3>()->externalController = true;
    game.Frames(2);
    auto& anchors = *peer.Get<CarTuningAnchors>();
    // The profile names the spoiler alone. The roof and the siren kit are left out and must come
    // out as 0, even though this car is of the player's own kind.
    ApplyProfileBodyKit(anchors, {{"Spoiler", 2}});
    auto& remote = *peer.Get<VehicleSgu>();
    remote.PrepareRemote(false);
    game.Frames(2);

    EXPECT_EQ(remote.Preset(), 0);  // the peer has no kit, whatever the local car carries
    EXPECT_EQ(Kit().Preset(), 8);
    EXPECT_EQ(Kit().Tone(), 1);
    std::map<std::string, int> shown;
    for (const auto& slot : anchors.GetAnchors())
        shown[slot->partName] = slot->CurrentVariantIndex();
    EXPECT_EQ(shown["Roof"], 0);
    EXPECT_EQ(shown["Spoiler"], 2);
    // Saving is called on the peer on purpose: it shares the player's car id, so a write from it
    // would land in the player's record.
    peer.Get<CarTuningPersistence>()->SaveTuning();
    EXPECT_EQ(Save::Current().publicProfile.vehicles.at(CarId()), before);
}

TEST_F(SirenDrawer, APeersTapIsHeardBrieflyAndItsSilenceEndsTheTone) {
    DriveWithKit("Kit 4");
    Object& peer = TarmavionVehicleRoster::TryGet(ActiveCarIndex())->Instantiate({{5, 0, 5}, {}});
    peer.Get<Traxvel_CarControllerV3>()->externalController = true;
    game.Frames(2);
    VehicleSgu& remote = *peer.Get<VehicleSgu>();
    remote.PrepareRemote(false);
    QRX::Multiplayer::VehicleMotionSample sample;
    // Raises the sequence number on each call, so a sample is always newer than the last. The one
    // sample object is reused, and only its siren state changes.
    const auto receive = [&](QRX::Multiplayer::SguNetworkState state, bool reset = false) {
        ++sample.Sequence;
        sample.Sgu = state;
        remote.Receive(sample, reset);
    };
    // The first number is the preset that Kit 4 stores, and the last rises by one from sample to
    // sample: 40, 41, 42. This first one is sent with the reset flag.
    receive({8, 0, 0, 40}, true);
    receive({8, 0, 4, 41});  // a tap of the horn that ended between two samples
    EXPECT_TRUE(remote.ToneSource()->IsPlaying());
    game.Advance(0.3);
    EXPECT_FALSE(remote.ToneSource()->IsPlaying());

    receive({8, 1, 1, 42});
    game.Advance(1.0);
    EXPECT_TRUE(remote.ToneSource()->IsPlaying());
    // 1.0 s and 0.6 s make 1.6 s without a sample, just past the limit. The check above shows that
    // 1.0 s of silence is still tolerated.
    game.Advance(0.6);  // no sample for 1.5 s
    EXPECT_FALSE(remote.ToneSource()->IsPlaying());
    EXPECT_EQ(remote.Tone(), 0);
    EXPECT_EQ(Kit().Tone(), 0);  // the player's own kit is left alone
}

}  // namespace
}  // namespace Tarmavion
