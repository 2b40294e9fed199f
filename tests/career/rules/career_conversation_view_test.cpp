#include "career/rules/career_conversation_view.h"

#include <gtest/gtest.h>

#include <functional>

namespace Tarmavion::Career {
namespace {

using engine::Vec3;

/// Walls made of a test: what blocks a sphere at a point, or one moving along a line.
class Walls final : public WorldQuery {
public:
    std::function<bool(Vec3)> solidAt = [](Vec3) { return false; };
    float roof = 1000.0f;  ///< height of a ceiling above the camera

    int RaycastAll(Vec3, Vec3, float, std::uint32_t, std::span<GroundHit>) override { return 0; }
    // Only the centre is tested and the radius is ignored, so walls have sharp edges here. One hit
    // at most is written, for which the caller's span needs room.
    int OverlapSphere(Vec3 center, float, std::uint32_t, const void*,
                      std::span<GroundHit> found) override {
        if (!solidAt(center)) return 0;
        found[0] = {center, {}, 0.0f, true};
        return 1;
    }
    int SphereCastAll(Vec3 origin, float, Vec3 direction, float distance, std::uint32_t,
                      const void*, std::span<GroundHit> hits) override {
        // Only casts that point upwards meet the roof; any other runs free. For a cast straight up
        // the gap is the distance to the hit.
        if (direction.y > 0.5f) {
            const float gap = roof - origin.y;
            if (gap > distance) return 0;
            hits[0] = {origin + direction * gap, {}, gap, true};
            return 1;
        }
        return 0;
    }
};

/// The yaw of a camera position around a character at the origin that faces +z.
float AngleAround(Vec3 position) {
    // The arguments are x then z, so 0 is straight in front of the character and positive angles
    // lie towards +x.
    return glm::degrees(std::atan2(position.x, position.z));
}

TEST(CareerConversationView, TakesTheFirstClearAngleAndTheFirstWhenNoneIs) {
    Walls walls;
    CareerConversationView view(walls);
    const ConversationSubject actor{nullptr, {}};
    engine::Pose pose;

    ASSERT_TRUE(view.TryGetPose(&actor, 40.0f, 16.0f / 9.0f, pose));
    EXPECT_NEAR(AngleAround(pose.position), 20.0f, 0.01f);

    // Something stands to the character's front right.
    walls.solidAt = [](Vec3 at) { return at.x > 0.5f; };
    ASSERT_TRUE(view.TryGetPose(&actor, 40.0f, 16.0f / 9.0f, pose));
    EXPECT_NEAR(AngleAround(pose.position), -20.0f, 0.01f);

    // Only points at x of -2 or less are clear. At -20 degrees the camera is not that far to the
    // side, at -55 it is.
    walls.solidAt = [](Vec3 at) { return at.x > -2.0f; };
    ASSERT_TRUE(view.TryGetPose(&actor, 40.0f, 16.0f / 9.0f, pose));
    EXPECT_NEAR(AngleAround(pose.position), -55.0f, 0.01f);

    walls.solidAt = [](Vec3) { return true; };
    // With every angle blocked the call still succeeds and falls back to the first angle, so the
    // conversation has a camera in any case.
    ASSERT_TRUE(view.TryGetPose(&actor, 40.0f, 16.0f / 9.0f, pose));
    EXPECT_NEAR(AngleAround(pose.position), 20.0f, 0.01f);
    EXPECT_NEAR(pose.position.y, 1.25f + 0.35f, 1e-4f);
    EXPECT_FALSE(view.TryGetPose(nullptr, 40.0f, 1.0f, pose));
}

TEST(CareerConversationView, TheCharacterIsShownRightOfTheMiddleButNeverLeftOfIt) {
    Walls walls;
    CareerConversationView view(walls);
    const ConversationSubject actor{nullptr, {}};
    // Gives the angle between where the camera looks and the line to the focus, 1.25 m above the
    // origin. The clamp keeps a dot product rounded to just over 1 from turning acos into NaN.
    const auto yawOffFocus = [&](float screenX) {
        view.screenX = screenX;
        engine::Pose pose;
        view.TryGetPose(&actor, 40.0f, 16.0f / 9.0f, pose);
        const Vec3 toFocus = glm::normalize(Vec3(0, 1.25f, 0) - pose.position);
        const Vec3 ahead = pose.rotation * engine::Axis::Forward;
        return glm::degrees(std::acos(std::clamp(glm::dot(toFocus, ahead), -1.0f, 1.0f)));
    };
    // A place left of the middle is treated as the middle, so the camera looks straight at the
    // focus. At the other end 0.95 gives no more turn than 0.8.
    EXPECT_NEAR(yawOffFocus(0.3f), 0.0f, 0.05f);
    EXPECT_GT(yawOffFocus(0.7f), 10.0f);
    EXPECT_NEAR(yawOffFocus(0.95f), yawOffFocus(0.8f), 0.01f);
}

TEST(CareerConversationView, TheOpeningShotStartsAsHighAsTheRoofAllows) {
    Walls walls;
    CareerConversationView view(walls);
    const ConversationSubject actor{nullptr, {}};
    const engine::Pose end{{0, 1.6f, 3.0f}, {}};
    // With free space above, the shot starts 2.5 m over the end pose: 1.6 + 2.5 = 4.1.
    EXPECT_NEAR(view.GetOpeningPose(&actor, end, 40.0f, 1.5f).position.y, 4.1f, 1e-4f);

    walls.roof = 2.6f;
    // The camera stops 0.05 m short of the roof, at 2.6 - 0.05 = 2.55.
    EXPECT_NEAR(view.GetOpeningPose(&actor, end, 40.0f, 1.5f).position.y, 2.55f, 1e-4f);
    walls.roof = 1.655f;
    // The roof is 0.055 m above, which leaves 0.005 m after the margin. That is too little for a
    // move, so the end pose comes back unchanged.
    EXPECT_EQ(view.GetOpeningPose(&actor, end, 40.0f, 1.5f), end);

    const engine::Pose start{{0, 5, 0}, {}};
    // Progress beyond 1 is held at the end pose, and 0.5 gives the middle height, (5 + 1.6) / 2 =
    // 3.3.
    EXPECT_EQ(CareerConversationView::EvaluateOpening(start, end, 2.0f).position, end.position);
    EXPECT_NEAR(CareerConversationView::EvaluateOpening(start, end, 0.5f).position.y, 3.3f, 1e-4f);
}

}  // namespace
}  // namespace Tarmavion::Career
