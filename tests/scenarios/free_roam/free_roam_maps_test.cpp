/*
 * Tests the minimap, the full map and the on-screen markers as a player in the car meets them, and
 * how they share the screen with the other controls. Most tests either let the director feed the
 * navigation, or cut the two apart and fill the marker slots by hand. Positions are set in the
 * world, a few frames are run, and the resulting interface boxes are read back. Separate tests
 * cover the distance text, the translated full map, the gallery page and the level toast.
 */
#include <cstdlib>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "modes/free_roam/free_roam_airdrop.h"
#include "modes/free_roam/free_roam_director.h"
#include "modes/free_roam/free_roam_landmark.h"
#include "modes/free_roam/free_roam_navigation.h"
#include "modes/free_roam/full_map_pan_zoom.h"
#include "player_data/progression/player_progression.h"
#include "player_data/progression/screens/toast.h"
#include "scenarios/free_roam/free_roam_test.h"

namespace Tarmavion::FreeRoam {
namespace {

using namespace engine;
using testing::IsEmpty;

/// The city's maps and markers, seen from the driver's seat.
class FreeRoamMaps : public FreeRoamTest {
protected:
    static FreeRoamNavigation& Maps() { return *FreeRoam().navigation; }
    static FullMapPanZoom& PanZoom() { return *Maps().fullMapArea->Owner().Get<FullMapPanZoom>(); }
    static Vec2 At(const Ref<ui::Box>& box) { return box->AnchoredPosition(); }
    static Vec3 CarPosition() { return Car()->Owner().Position(); }
    /// Stops the car on the boulevard, facing the way given in degrees from north.
    void Park(float heading) {
        // The car is set down from slightly above the road and given a second at rest, so that the
        // car and the view behind it are still when positions are read.
        const Vec3 spot = Car()->Owner().Position();
        Car()->Rigid().Teleport({spot + Axis::Up * 0.3f, Euler(0.0f, heading, 0.0f)});
        Car()->Rigid().SetVelocity(Vec3(0.0f));
        game.Advance(1.0);
    }
    /// The slot of a landmark's map icon: after the challenges' and the crate's.
    static int LandmarkSlot(int landmark) {
        // With five challenges, for example, slots 0 to 4 are theirs, slot 5 is the crate's and
        // landmark 0 has slot 6.
        return static_cast<int>(FreeRoam().challenges.size()) + 1 + landmark;
    }
    /// Lets the test own the marker slots.
    static void Detach() { FreeRoam().navigation = {}; }
};

TEST_F(FreeRoamMaps, TheMinimapTurnsWithTheCarAndHoldsFarGoalsOnItsRim) {
    EXPECT_EQ(Maps().MapIconCapacity(), 13);
    EXPECT_EQ(Maps().MarkerCapacity(), 4);
    EXPECT_EQ(Maps().legendLabels.size(), 7u);
    EXPECT_FLOAT_EQ(Maps().worldSize, 1400.0f);
    for (int landmark = 0; landmark < 7; ++landmark)
        EXPECT_TRUE(Maps().mapIcons[LandmarkSlot(landmark)]->Owner().ActiveSelf()) << landmark;

    Park(90.0f);  // facing east
    const float radius = Maps().minimap->Width() / 2.0f;
    const float scale = Maps().Scale();
    // The minimap's radius stands for 300 m. At a radius of 150 units the scale is 0.5 units per
    // metre, and a goal 100 m away is drawn 50 units from the middle.
    EXPECT_NEAR(scale, radius / 300.0f, 1e-4f);
    Maps().SetMapIcon(12, true, CarPosition() + Axis::Forward * 100.0f, 0);
    Maps().SetMapIcon(11, true, CarPosition() + Vec3(2000.0f, 0.0f, 0.0f), 0);
    // The icons are placed as the map updates, so frames have to run before their positions are
    // read.
    game.Frames(2);
    // North lies to the driver's left.
    EXPECT_NEAR(At(Maps().mapIcons[12]).x, -100.0f * scale, 2.0f);
    EXPECT_NEAR(At(Maps().mapIcons[12]).y, 0.0f, 2.0f);
    // The map turns so that the car's heading points up. Facing east, the north mark therefore
    // sits at the far left of the rim.
    EXPECT_NEAR(At(Maps().north).x, -radius, 1.0f);
    EXPECT_NEAR(At(Maps().north).y, 0.0f, 2.0f);
    // A goal 2 km east is straight ahead, on the rim.
    EXPECT_NEAR(Length(At(Maps().mapIcons[11])), radius - 14.0f, 0.01f);
    // The icon is held 14 units inside the rim. With that length fixed, a height above radius
    // minus 15 means it points almost straight up.
    EXPECT_GT(At(Maps().mapIcons[11]).y, radius - 15.0f);

    // Offline, no other player shows.
    EXPECT_EQ(Maps().RemoteCount(), 0);
    for (const auto& icon : Maps().MinimapRemoteIcons())
        EXPECT_FALSE(icon.root->Owner().ActiveSelf());
}

TEST_F(FreeRoamMaps, TheCrateAndNewPlacesShowOnTheMapsUntilTheyAreDone) {
    const int crateSlot = static_cast<int>(FreeRoam().challenges.size());
    FreeRoamAirdrop& drop = *FreeRoam().airdrop;
    // The crate is called down directly at the car, which spares the test the long drive that
    // normally brings one.
    ASSERT_TRUE(drop.Drop(CarPosition(), 0));
    game.Advance(0.3);
    const Ref<ui::Box>& icon = Maps().mapIcons[crateSlot];
    EXPECT_TRUE(icon->Owner().ActiveSelf());
    // This reference stays on the first marker slot, which is read again below once the crate has
    // gone.
    const FreeRoamNavigation::Marker& marker = Maps().markers[0];
    ASSERT_TRUE(marker.root->Owner().ActiveSelf());
    EXPECT_EQ(marker.kind, FreeRoamDirector::AirdropKind);
    EXPECT_EQ(marker.icon->sprite, Maps().kindIcons[FreeRoamDirector::AirdropKind]);
    const Vec3 car = CarPosition();
    // Height is left out of the distance, since the crate may still be far above the road.
    const float away = Distance(Vec2{car.x, car.z}, Vec2{drop.Target().x, drop.Target().z});
    EXPECT_EQ(marker.distance->Text(),
              FreeRoamNavigation::DistanceText(FreeRoamNavigation::ShownMetres(away)));
    // The nearest challenges take the markers after it.
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_LT(Maps().markers[slot].kind, FreeRoamDirector::AirdropKind) << slot;

    drop.Hide();
    game.Advance(0.3);
    EXPECT_FALSE(icon->Owner().ActiveSelf());
    // Without the crate the first slot passes to a challenge, whose kinds are numbered below the
    // crate's.
    EXPECT_LT(marker.kind, FreeRoamDirector::AirdropKind);

    int monument = 0;
    while (FreeRoam().landmarks[monument]->id != "monument") ++monument;
    Car()->Rigid().Teleport(
        {FreeRoam().landmarks[monument]->Owner().Position() + Axis::Up * 0.6f, Quat()});
    Car()->Rigid().SetVelocity(Vec3(0.0f));
    game.Advance(0.5);
    // Asserted first, so that the icon's absence below can be put down to the discovery.
    ASSERT_TRUE(FreeRoam().Discovered(monument));
    EXPECT_FALSE(Maps().mapIcons[LandmarkSlot(monument)]->Owner().ActiveSelf());
}

TEST_F(FreeRoamMaps, TheOpenFullMapFollowsACrateThatDropsAndGoes) {
    const int crateSlot = static_cast<int>(FreeRoam().challenges.size());
    // The map is opened before there is a crate, so the icon has to appear and vanish while the
    // map is showing, not just when it opens.
    game.Tap("Minimap");
    ASSERT_TRUE(Maps().FullMapOpen());
    const Ref<ui::Box>& icon = Maps().fullMapIcons[crateSlot];
    EXPECT_FALSE(icon->Owner().ActiveSelf());

    FreeRoamAirdrop& drop = *FreeRoam().airdrop;
    ASSERT_TRUE(drop.Drop(CarPosition(), 0));
    game.Advance(0.3);
    EXPECT_TRUE(icon->Owner().ActiveSelf());
    // The icon must stand where the map itself would place the crate's target, within half a unit.
    EXPECT_NEAR(At(icon).x, Maps().FullMapPoint(drop.Target()).x, 0.5f);
    EXPECT_NEAR(At(icon).y, Maps().FullMapPoint(drop.Target()).y, 0.5f);
    EXPECT_EQ(Maps().fullMapGlyphs[crateSlot]->sprite,
              Maps().kindIcons[FreeRoamDirector::AirdropKind]);

    drop.Hide();
    game.Advance(0.3);
    EXPECT_FALSE(icon->Owner().ActiveSelf());
}

TEST_F(FreeRoamMaps, TheFullMapOpensOnThePlayerAndPansAndZoomsWithinItsBorder) {
    game.Tap("Minimap");
    ASSERT_TRUE(Maps().FullMapOpen());
    // Out of a room, the key has no row for other players.
    EXPECT_TRUE(game.Sees("Full Map/Card/Legend/Row 5"));
    // Rows are numbered from 0, so the last of the seven is row 6.
    EXPECT_FALSE(game.Sees("Full Map/Card/Legend/Row 6"));
    FullMapPanZoom& view = PanZoom();
    EXPECT_FLOAT_EQ(view.Zoom(), 3.0f);
    const Vec2 size = Maps().fullMapArea->Size();
    // Panning by the player's map point times the zoom, with the sign turned, puts the player in
    // the middle. A point at x = 100 is drawn at 300 when the zoom is 3, so the pan is -300.
    const Vec2 expected = -Maps().FullMapPoint(CarPosition()) * 3.0f;
    // At zoom 3 the map overhangs the area by (3 - 1) / 2 = 1 area size on each side, so the pan
    // cannot go beyond one full size either way.
    EXPECT_NEAR(view.Pan().x, Clamp(expected.x, -size.x, size.x), 1.0f);
    EXPECT_NEAR(view.Pan().y, Clamp(expected.y, -size.y, size.y), 1.0f);
    EXPECT_NEAR(At(Maps().fullMapPlayer).x, Maps().FullMapPoint(CarPosition()).x, 1.0f);
    // The icons keep their size on screen.
    EXPECT_NEAR(Maps().fullMapIcons[LandmarkSlot(0)]->Owner().WorldScale().x,
                Maps().fullMapArea->Owner().WorldScale().x, 0.001f);

    // Dragged far right, the map stops with its left border on the area's.
    game.Drag("Full Map/Card/Area", {0.5f, 0.5f}, {3.0f, 0.5f});
    // The overhang on one side is the limit: at zoom 3 the map may move by exactly one area width.
    EXPECT_NEAR(view.Pan().x, size.x * (view.Zoom() - 1.0f) / 2.0f, 0.01f);

    // Two fingers moving apart from 100 to 200 pixels double the zoom.
    view.ResetView();
    const ui::Box& area = *Maps().fullMapArea;
    const Vec2 middle = area.LocalToScreen(area.LocalRect().Center());
    // The fingers start 50 pixels to either side of the middle. The first stays put while the
    // second moves out by 10 pixels a frame, ten times.
    InputFeed::PlaceFinger(0, middle - Vec2{50.0f, 0.0f});
    InputFeed::PlaceFinger(1, middle + Vec2{50.0f, 0.0f});
    // Both fingers need to be down before either moves, so that the pinch is measured from a gap
    // of 100 pixels.
    game.Frames(2);
    for (int step = 1; step <= 10; ++step) {
        InputFeed::PlaceFinger(1, middle + Vec2{50.0f + 10.0f * step, 0.0f});
        game.Frames(1);
    }
    // The reset view has a zoom of 1, and 200 / 100 doubles it to 2.
    EXPECT_NEAR(view.Zoom(), 2.0f, 0.02f);
    // Both fingers are lifted so that the wheel is tried without a pinch still going on.
    game.Lift(1);
    game.Lift(0);

    ui::PointerEvent wheel;
    wheel.position = middle;
    // Thirty notches are more than the range needs either way, so the zoom must stop at its limits
    // of 6 and 1.
    for (float notch : {1.0f, -1.0f}) {
        wheel.scroll = {0.0f, notch};
        for (int i = 0; i < 30; ++i) view.OnScroll(wheel);
        EXPECT_FLOAT_EQ(view.Zoom(), notch > 0 ? 6.0f : 1.0f);
    }
    game.Tap("Full Map/Card/Close");
    EXPECT_FALSE(Maps().FullMapOpen());
}

TEST_F(FreeRoamMaps, WithoutTheChallengesTheRestOfTheLegendClosesUp) {
    // The places are noted before any row is hidden, because hiding moves the rows that remain.
    std::vector<Vec2> before;
    for (const auto& label : Maps().legendLabels)
        before.push_back(ui::Box::Of(*label->Owner().Parent()).AnchoredPosition());
    // Rows 0 to 2 go, and row 3 takes the place row 0 had, row 4 that of row 1, and so on.
    Maps().HideLegendRows(3);
    // Row 6 is left out, as it is for other players and there are none here. The map is closed, so
    // the rows' own active flags are read and not whether they can be seen.
    for (int row = 0; row < 6; ++row) {
        Object& line = *Maps().legendLabels[row]->Owner().Parent();
        EXPECT_EQ(line.ActiveSelf(), row >= 3) << row;
        if (row >= 3) {
            EXPECT_EQ(ui::Box::Of(line).AnchoredPosition(), before[row - 3]) << row;
        }
    }
}

TEST_F(FreeRoamMaps, MarkersOffScreenKeepToTheEdgeAndStepAsideForEachOther) {
    Park(0.0f);
    // The reference has to be taken before Detach: afterwards the director no longer holds the
    // navigation and Maps() cannot reach it.
    FreeRoamNavigation& maps = Maps();
    Detach();
    const Camera& camera = *Camera::Main();
    // Goals are placed from the camera's eye. A marker is drawn markerHeight above its goal, so
    // taking that height off again brings it level with the eye.
    const Vec3 eye = camera.Owner().Position();
    const Vec3 ahead = camera.Owner().Forward(), right = camera.Owner().Right();
    // Anchored positions count from the middle of the canvas. On a canvas 1920 wide with a right
    // margin of 100, the right edge for markers is at 960 - 100 = 860.
    const Vec2 half = maps.canvasRect->Size() / 2.0f;
    const float bottom = maps.bottomMargin - half.y, edgeRight = half.x - maps.rightMargin;

    // Straight behind the camera: at the bottom edge, with its distance above it.
    maps.SetMarker(0, true, eye - ahead * 80.0f - Axis::Up * maps.markerHeight, 3);
    // Two goals far to the right, one just behind the other.
    maps.SetMarker(1, true, eye + right * 200.0f + ahead * 20.0f, 0);
    maps.SetMarker(2, true, eye + right * 200.0f + ahead * 22.0f, 1);
    game.Frames(2);
    const FreeRoamNavigation::Marker& behind = maps.markers[0];
    EXPECT_NEAR(At(behind.root).x, 0.0f, 2.0f);
    EXPECT_NEAR(At(behind.root).y, bottom, 1.0f);
    EXPECT_TRUE(behind.arrow->Owner().ActiveSelf());
    EXPECT_TRUE(behind.labelAbove);
    // A label under a marker at the bottom edge would run into the margin, so it is set above the
    // marker's full height.
    EXPECT_GT(behind.distance->GetBox().AnchoredPosition().y, behind.root->Height());

    const FreeRoamNavigation::Marker &first = maps.markers[1], &second = maps.markers[2];
    EXPECT_NEAR(At(first.root).x, edgeRight, 1.0f);
    EXPECT_FALSE(first.labelAbove);
    EXPECT_FLOAT_EQ(At(second.root).x, At(first.root).x);
    // Both goals lead to nearly the same point on the edge, so the second marker moves 116 units
    // along it toward the middle. If the first is at height 200, the second goes to 84; if the
    // first is at -50, the second goes to 66.
    const float toward = At(first.root).y > 0 ? -116.0f : 116.0f;
    EXPECT_NEAR(At(second.root).y, At(first.root).y + toward, 0.01f);

    // A goal in sight is drawn over it, with no arrow.
    maps.SetMarker(3, true, eye + ahead * 60.0f - Axis::Up * maps.markerHeight, 4);
    game.Frames(1);
    EXPECT_LT(Length(At(maps.markers[3].root)), 40.0f);
    EXPECT_FALSE(maps.markers[3].arrow->Owner().ActiveSelf());

    // A kind with an icon but no colour of its own is drawn in white.
    maps.kindColors.resize(3);
    maps.SetMarker(3, true, eye + ahead * 60.0f, 3);
    // Three colours remain, for kinds 0 to 2, while kind 3 still has its icon.
    EXPECT_EQ(maps.markers[3].icon->sprite, maps.kindIcons[3]);
    EXPECT_EQ(maps.markers[3].background->color, Colors::White);
    maps.SetMarker(3, true, eye + ahead * 60.0f, 7);
    // Kind 7 is not taken up, and the marker goes on showing kind 3.
    EXPECT_EQ(maps.markers[3].kind, 3);

    // Without a camera they hide, and come back once one is found again.
    Camera& main = *Camera::Main();
    main.SetEnabled(false);
    game.Frames(2);
    EXPECT_FALSE(behind.root->Owner().ActiveSelf());
    main.SetEnabled(true);
    // Finding the camera again can take more than a frame, so over a second is allowed.
    game.Advance(1.2);
    EXPECT_TRUE(behind.root->Owner().ActiveSelf());
}

TEST_F(FreeRoamMaps, MarkersOnTheEdgeKeepClearOfTheDrivingControlsAndTheMinimap) {
    // The size is set first because the controls' rectangles below are in screen pixels and are
    // read just once.
    game.Resize(1920, 1080);
    Park(0.0f);
    FreeRoamNavigation& maps = Maps();
    Detach();
    std::vector<std::pair<std::string, Rect>> controls;
    for (const char* name : {"Handbrake", "Gas", "Brake", "Steer Left", "Steer Right", "Minimap"}) {
        const Object* control = Scenes::Active().Top().FindDescendant(name);
        // A control that has been renamed or removed stops the test here, so it cannot drop out of
        // the check unnoticed.
        ASSERT_TRUE(control && control->Get<ui::Box>()) << name;
        controls.emplace_back(name, control->Get<ui::Box>()->ScreenRect());
    }
    const Vec3 eye = Camera::Main()->Owner().Position();
    const FreeRoamNavigation::Marker& marker = maps.markers[0];
    // Goals far off all round the car, so that the marker walks the whole edge, arrow and all.
    for (int degrees = 0; degrees < 360; degrees += 10) {
        const Vec3 away = Euler(0.0f, static_cast<float>(degrees), 0.0f) * Axis::Forward;
        // At 400 m, a rise of 60 m lifts the goal by about 8.5 degrees, so each of the 36
        // directions is tried at three heights.
        for (const float rise : {-60.0f, 0.0f, 60.0f}) {
            maps.SetMarker(0, true, eye + away * 400.0f + Axis::Up * rise, 3);
            game.Frames(1);
            const Rect tip = ui::Box::Of(*marker.arrow->Owner().Children().begin()).ScreenRect();
            // The arrow's tip is checked as well as the marker's root, as it has a rectangle of
            // its own.
            for (const Rect drawn : {marker.root->ScreenRect(), tip}) {
                for (const auto& [name, rect] : controls) {
                    const Vec2 shared = drawn.Intersection(rect).Size();
                    // Two rectangles overlap when the shared part has both width and height.
                    // Touching along an edge leaves one of them at zero and is allowed.
                    EXPECT_FALSE(shared.x > 0.0f && shared.y > 0.0f)
                        << name << " under a marker for " << degrees << " degrees, " << rise;
                }
            }
        }
    }
}

TEST_F(FreeRoamMaps, ACareerWindowCoversTheMinimapAndTheFullMapCoversTheCareersButtons) {
    // The place is noted while the minimap is in plain view. Later taps go to this point on the
    // screen, so whatever lies on top receives them.
    const Vec2 minimap = Maps().minimap->ScreenRect().Center();
    game.Tap("Driving Jobs");
    game.Advance(0.3);
    ASSERT_TRUE(Hud().ModalVisible());
    game.TapAt(minimap);
    game.Frames(2);
    EXPECT_FALSE(Maps().FullMapOpen());

    game.Tap("Career Panel/Window/Close");
    game.Advance(0.5);
    ASSERT_FALSE(Hud().ModalVisible());
    // The same tap that did nothing under the window now opens the map, which shows that the
    // window was what held it back.
    game.TapAt(minimap);
    game.Frames(2);
    ASSERT_TRUE(Maps().FullMapOpen());
    // The button that opened the window lies under the full map now.
    const Object& jobs = *Scenes::Active().Top().FindDescendant("Driving Jobs");
    game.TapAt(jobs.Get<ui::Box>()->ScreenRect().Center());
    game.Advance(0.3);
    EXPECT_FALSE(Hud().ModalVisible());
}

TEST_F(FreeRoamMaps, AMarkersKilometresFollowThePlayersLanguage) {
    Park(0.0f);
    FreeRoamNavigation& maps = Maps();
    Detach();
    const Vec3 car = CarPosition();
    maps.SetMarker(0, true, car + Axis::Forward * 1250.0f, 0);
    maps.SetMarker(1, true, car + Axis::Forward * 650.0f, 1);
    const char* const cases[][3] = {{"English", "1.3 km", "650 m"},
                                    {"Turkish", "1,3 km", "650 m"},
                                    {"Azerbaijan", "1,3 km", "650 m"},
                                    {"Russian", "1,3 км", "650 м"}};
    // The markers are set once, before the loop, so their text has to change with the language
    // alone. 1250 m rounds up to 1.3 km, and the decimal sign follows the language too.
    for (const auto& [language, far, near] : cases) {
        QRX::Localization::QrxUiLocalization::SetLanguage(language);
        game.Frames(2);
        EXPECT_EQ(maps.markers[0].distance->Text(), far) << language;
        EXPECT_EQ(maps.markers[1].distance->Text(), near) << language;
    }
    // The language is set through a static call and not through the scene, so it is put back by
    // hand.
    QRX::Localization::QrxUiLocalization::SetLanguage("English");
}

TEST(FreeRoamMarkerDistance, RoundsToWholeMetresThenTensThenTenthsOfAKilometre) {
    // Up to 100 m the nearest metre is shown, so 99.5 gives 100. From there to a kilometre tens
    // are rounded down: 157 gives 150 and 999 gives 990, not 1000. Kilometres go to the nearest
    // tenth, with 1250 rounding up to 1.3.
    const std::pair<float, const char*> cases[] = {
        {0.4f, "0 m"},     {99.5f, "100 m"},    {100.4f, "100 m"},   {157.0f, "150 m"},
        {999.0f, "990 m"}, {1234.0f, "1.2 km"}, {1250.0f, "1.3 km"}, {12345.0f, "12.3 km"}};
    for (const auto& [metres, text] : cases)
        EXPECT_EQ(FreeRoamNavigation::DistanceText(FreeRoamNavigation::ShownMetres(metres)), text)
            << metres;
}

/// The full map as the player sees it, in every language.
class FreeRoamMapsDrawing : public FreeRoamMaps {};

TEST_F(FreeRoamMapsDrawing, TheFullMapReadsInEveryLanguageWithNothingCut) {
    game.Resize(1920, 1080);
    game.StartDrawing();
    game.Frames(2);
    // Pictures are saved when this variable names a folder; without it the checks run just the
    // same.
    if (const char* shots = std::getenv("FREE_ROAM_PICTURES"))
        game.Screenshot(std::string(shots) + "/minimap.png");
    game.Tap("Minimap");
    ASSERT_TRUE(Maps().FullMapOpen());
    const std::pair<const char*, const char*> titles[] = {
        {"English", "Map"}, {"Turkish", "Harita"}, {"Azerbaijan", "Xəritə"}, {"Russian", "Карта"}};
    for (const auto& [language, title] : titles) {
        QRX::Localization::QrxUiLocalization::SetLanguage(language);
        // The labels need to be laid out with the new words before they can be measured for
        // clipping.
        game.Frames(2);
        EXPECT_EQ(game.Read("Full Map/Card/Title"), title);
        EXPECT_THAT(game.ClippedLabels(), IsEmpty()) << language;
        if (const char* shots = std::getenv("FREE_ROAM_PICTURES"))
            game.Screenshot(std::string(shots) + "/full_map_" + language + ".png");
    }
    QRX::Localization::QrxUiLocalization::SetLanguage("English");
    // Resetting brings the zoom back to 1, so that the last picture holds the whole map.
    PanZoom().ResetView();
    game.Frames(2);
    if (const char* shots = std::getenv("FREE_ROAM_PICTURES"))
        game.Screenshot(std::string(shots) + "/full_map_whole.png");
}

}  // namespace
}  // namespace Tarmavion::FreeRoam

namespace Tarmavion::FreeRoam {
namespace {

TEST(FreeRoamMapsGallery, ShowsTheMapWithoutTheChallengesRowsAndNoMinimap) {
    support::GameDriver game;
    game.Start({.scene = "UIGallery"});
    game.Frames(3);
    game.Tap("Pages/Viewport/Content/FreeRoamMaps");
    FreeRoamNavigation* maps = nullptr;
    // The page takes time to load, so both objects are looked for again and again for up to 30
    // seconds. The pointer is set inside the condition, and the assertion keeps a null one from
    // being used below.
    ASSERT_TRUE(game.AdvanceUntil(
        [&] {
            const Object* city = Scenes::FindObject("Navigation");
            maps = city ? city->Get<FreeRoamNavigation>() : nullptr;
            return maps && Scenes::FindObject("Gallery Corner");
        },
        30.0));
    game.Frames(3);
    EXPECT_TRUE(maps->FullMapOpen());
    // The words are looked up by key, so the check holds in whichever language the gallery runs.
    EXPECT_FALSE(game.Sees(QRX::Localization::QrxUiLocalization::Text("freeroam.kind.Radar")));
    EXPECT_TRUE(game.Sees(QRX::Localization::QrxUiLocalization::Text("freeroam.map.you")));
    game.Tap("Full Map/Card/Close");
    EXPECT_FALSE(maps->FullMapOpen());
    EXPECT_FALSE(game.Sees("Minimap"));
}

TEST_F(FreeRoamMaps, TheLevelToastCoversNoButtonOfTheDrivingHudNorTheMinimap) {
    game.Resize(1920, 1080);
    Park(0.0f);
    std::vector<std::pair<std::string, Rect>> controls;
    const Object& screen = *Scenes::Active().Top().FindDescendant("Driving");
    // The buttons are gathered from the driving screen itself, so one added later is checked
    // without a change here.
    for (const ui::Button* button : screen.GetAllInChildren<ui::Button>())
        controls.emplace_back(button->Owner().Name(), ui::Box::Of(button->Owner()).ScreenRect());
    controls.emplace_back("Minimap", Maps().minimap->ScreenRect());
    // If no buttons were found, the overlap checks below would pass without testing anything.
    ASSERT_GT(controls.size(), 10u);

    const Object& toast = Progression::ProgressionToast::Instance()->Owner();
    for (const char* language : {"English", "Turkish", "Azerbaijan", "Russian"}) {
        QRX::Localization::QrxUiLocalization::SetLanguage(language);
        // The event is raised directly, with no points earned. It follows the change of language
        // so that the toast is written in the new one.
        Progression::PlayerProgression::LevelReached().Raise(2, 4000);
        game.Advance(0.5);
        const Rect plate = ui::Box::Of(*toast.FindDescendant("Plate")).ScreenRect();
        for (const auto& [name, rect] : controls) {
            const Vec2 shared = plate.Intersection(rect).Size();
            EXPECT_FALSE(shared.x > 0.0f && shared.y > 0.0f) << name << " under the toast";
        }
        // These pictures have a folder variable of their own, apart from the one used for the
        // maps.
        if (const char* shots = std::getenv("TARMAVION_SHOTS"))
            game.Screenshot(std::string(shots) + "/level_toast_" + language + ".png");
        // The toast is given time to leave, so that the next language's toast is measured by
        // itself.
        game.Advance(5.0);
    }
    QRX::Localization::QrxUiLocalization::SetLanguage("English");
}

}  // namespace
}  // namespace Tarmavion::FreeRoam
