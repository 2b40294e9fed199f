/*
 * Plays a supply run in the running game and checks the HUD marker that leads to its destination:
 * where it sits on the screen, when its arrow shows and which distance it prints. Each test first
 * goes through StartDelivery, since the HUD's target is read only once the run has reached its
 * drive step. The tests then move the car by Glide or by teleport, let the game advance so that
 * camera and HUD catch up, and compare the marker with geometry worked out afresh from the car and
 * the target. WaypointDrawing repeats this with drawing switched on and looks at the marker's
 * whole rectangle.
 */
#include <cstdlib>

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/box.h"
#include "engine/ui/text/label.h"
#include "scenarios/career/career_test.h"
#include "shell/city_map.h"

namespace Tarmavion::Career {
namespace {

using namespace engine;

class Waypoint : public CareerTest {
protected:
    /// A supply run on its way out, whose waypoint leads to the destination.
    void StartDelivery() {
        Enter(ReturningPlayer);
        TapSoon("Driving Jobs");
        TapSoon("Parts delivery");
        TapSoon("Of course. What do you need?");
        TapSoon("Show me the cars.");
        TapSoon("Take this car");
        if (VehicleAccessController::Instance()->IsOnFoot()) {
            game.Press(Key::E);
            game.Advance(1.5);
        }
        game.Advance(0.5);
        // A fatal failure here leaves only this function; the test that called it runs on.
        ASSERT_EQ(Record().stepId, "drive");
    }
    /// A point in the middle of a street's lane so far from `target`, where a car stays put.
    static Vec3 InTheStreet(Vec3 target, float metres) {
        const CityMap& map = *Scenes::Active().Top().Find("City")->Get<CityMap>();
        // Starts infinitely far off, so the first finite point on a lane is already better.
        // Without any road the result stays infinite.
        Vec3 best(Infinity);
        const auto off = [&](Vec3 point) {
            return std::abs(glm::length(Flat(point - target)) - metres);
        };
        for (const CityRoad& road : map.roads) {
            for (size_t i = 1; i < road.points.size(); ++i) {
                const Vec3 from = road.points[i - 1], along = road.points[i] - from;
                // The level direction to the right of travel: heading along +z, (0, 0, 1), gives
                // (1, 0, 0).
                const Vec3 right = glm::normalize(Vec3{along.z, 0.0f, -along.x});
                // The step is a share of the segment that comes to 20 cm: on a 50 m segment it is
                // 0.004. Where a lane crosses the wanted distance, the best sample is therefore
                // some 10 cm off at most.
                for (float share = 0.0f; share <= 1.0f; share += 0.2f / glm::length(along)) {
                    for (float lane : road.lanes) {
                        const Vec3 point = from + along * share + right * lane;
                        if (off(point) < off(best)) best = point;
                    }
                }
            }
        }
        return best;
    }
    static Vec2 Marker() { return Hud().waypoint->ScreenRect().Center(); }
    static bool ArrowShown() { return Hud().waypointArrow->Owner().ActiveSelf(); }
    static Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }
};

TEST_F(Waypoint, TheMarkerLeadsTheWayWithoutDoublingBack) {
    StartDelivery();
    ASSERT_TRUE(Hud().WaypointTarget());
    const Vec3 target = *Hud().WaypointTarget();
    const Vec3 start = Car()->Owner().Position();
    const float width = static_cast<float>(Screen::Width());

    // Driving straight at the target it stays ahead: on screen, near the middle, no arrow.
    const Vec3 along = glm::normalize(Flat(target - start));
    const float distance = glm::length(Flat(target - start));
    // Goes 150 m at most, and only half the way to a nearer target, so that the car never reaches
    // it: 200 m away gives 100 m, 400 m gives 150 m.
    const Vec3 halfway = start + along * std::min(150.0f, distance * 0.5f);
    Glide(start, halfway, 15.0f);
    EXPECT_EQ(Hud().WaypointTarget(), target);
    EXPECT_TRUE(Hud().WaypointShown());
    EXPECT_FALSE(ArrowShown());
    EXPECT_NEAR(Marker().x, width * 0.5f, width * 0.15f);

    // Facing away, the marker waits on the edge of the shorter turn and points outward.
    for (const float turn : {150.0f, -150.0f}) {
        // Turned 150 degrees from the target's direction, once to each side, which leaves the
        // target behind on alternate sides.
        const Quat heading = AngleAxis(turn, Axis::Up) * LookRotation(along);
        Car()->Rigid().Teleport({halfway + Axis::Up * 0.6f, heading});
        Car()->Rigid().SetVelocity(Vec3(0.0f));
        game.Advance(2.0);
        const Camera& camera = *Camera::Main();
        const Vec4 seen = camera.WorldToCamera() * Vec4(target + Axis::Up * 1.6f, 1.0f);
        // Camera space looks along negative z, so a positive z lies behind the camera.
        ASSERT_GT(seen.z, 0.0f) << "the target should be behind the camera";
        EXPECT_TRUE(ArrowShown());
        // The side is read from the camera rather than from the sign of the turn. On a screen 1000
        // pixels wide the marker must lie beyond 850 or short of 150.
        if (seen.x > 0.0f) {
            EXPECT_GT(Marker().x, width * 0.85f) << turn;
        } else {
            EXPECT_LT(Marker().x, width * 0.15f) << turn;
        }
    }
}

TEST_F(Waypoint, TheMarkerTellsHowFarTheTargetIs) {
    StartDelivery();
    ASSERT_TRUE(Hud().WaypointTarget());
    const Vec3 target = *Hud().WaypointTarget();
    // Works out the expected text from the car's present place, with heights left out. Whole
    // metres show below 100, tens of metres below 1000 and tenths of a kilometre from there: 347
    // gives "340 m", 1234 gives "1.2 km" and 1960 gives "2.0 km".
    const auto shown = [&] {
        const float metres = glm::length(Flat(target - Car()->Owner().Position()));
        const int whole = static_cast<int>(std::nearbyint(metres));
        return (whole >= 1000 ? std::to_string((whole + 50) / 1000) + "." +
                                    std::to_string((whole + 50) / 100 % 10) + " km"
                              : std::to_string(whole >= 100 ? whole - whole % 10 : whole) + " m");
    };
    ASSERT_TRUE(Hud().waypointDistance);
    EXPECT_TRUE(game.Sees("Waypoint/Distance"));
    EXPECT_EQ(Hud().waypointDistance->Text(), shown());

    // Closer in, the figure follows the car.
    const Vec3 near = InTheStreet(target, 60.0f);
    Car()->Rigid().Teleport({near + Axis::Up * 0.6f, LookRotation(Flat(target - near))});
    Car()->Rigid().SetVelocity(Vec3(0.0f));
    game.Advance(0.5);
    EXPECT_EQ(Hud().waypointDistance->Text(), shown());
    // A literal beside the computed text, so that a mistake shared by the label and `shown` can't
    // pass.
    EXPECT_EQ(Hud().waypointDistance->Text(), "60 m");
}

/// The marker as it is drawn, ahead of the car and waiting on the edge of the screen.
class WaypointDrawing : public Waypoint {
protected:
    // Compares only the left and right edges with the safe area. The checks don't stop the test,
    // so the picture is saved even when one fails, provided the environment variable names a
    // folder.
    void Look(const std::string& name) {
        const Rect marker = Hud().waypoint->ScreenRect();
        const Rect safe = Screen::SafeArea();
        EXPECT_GE(marker.Min().x, safe.Min().x) << name;
        EXPECT_LE(marker.Max().x, safe.Max().x) << name;
        if (const char* folder = std::getenv("CAREER_PICTURES")) {
            game.Screenshot(std::string(folder) + "/waypoint_" + name + ".png");
        }
    }
};

TEST_F(WaypointDrawing, TheMarkerStaysWhollyOnScreen) {
    StartDelivery();
    game.StartDrawing();
    const Vec3 target = *Hud().WaypointTarget();
    const Vec3 start = Car()->Owner().Position();
    const Vec3 along = glm::normalize(Flat(target - start));
    Glide(start, start + along * 40.0f, 12.0f);
    Look("ahead");
    const Quat away = AngleAxis(120.0f, Axis::Up) * LookRotation(along);
    Car()->Rigid().Teleport({start + along * 40.0f + Axis::Up * 0.6f, away});
    Car()->Rigid().SetVelocity(Vec3(0.0f));
    game.Advance(2.0);
    EXPECT_TRUE(ArrowShown());
    Look("edge");
}

}  // namespace
}  // namespace Tarmavion::Career
