/*
 * Checks how impacts become scratch stamps on a car's panels and how those stamps travel as a
 * snapshot. Hit adds an impact to the front face of whichever car `scratches` currently points at,
 * and Snapshot encodes and decodes the result so that tests can measure each stamp's matrix. Tests
 * that need an unmarked car make another one and repoint `scratches` before the next Hit.
 */
#include "appearance/paint_fixture.h"
#include "appearance/scratches/vehicle_paint_scratches.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"

namespace Tarmavion {
namespace {

using namespace engine;
using Codec = QRX::Multiplayer::ScratchSnapshotCodec;

/// A car of the paint fixture whose body, a metre cube at the origin, is hit on its front face.
class PaintScratches : public PaintTest {
protected:
    PaintScratches() {
        Resources::Add<engine::Material>("VehicleScratchPaint", [] {
            MaterialPtr paint = engine::Material::Create("ScratchedPaint");
            paint->SetTexture("_ScratchTex", Texture::White());
            return paint;
        });
        car = MakeCar("vehicle_1");
        scratches = &car.root->Add<VehiclePaintScratches>();
    }

    /// Straight into the front face at `speed`, sliding sideways at `slide`.
    bool Hit(Vec2 at, float speed, float slide = 3.0f) {
        // The cube reaches from -0.5 to 0.5, so z = 0.5 lies on the front face, and a negative z
        // speed drives into it.
        return scratches->AddImpact({at.x, at.y, 0.5f}, Axis::Back, {slide, 0.0f, -speed}, speed);
    }

    std::vector<Codec::Mark> Snapshot(int budget = 2000) {
        // 24 is the most marks a snapshot holds. A failed encoding or decoding gives an empty
        // list, so callers check the size or expect marks to be there.
        std::array<Codec::Mark, 24> marks;
        int count = 0;
        const std::optional<std::string> text = scratches->EncodeSnapshot(budget);
        if (!text || !Codec::TryDecode(*text, marks, count)) return {};
        return {marks.begin(), marks.begin() + count};
    }

    Car car;
    VehiclePaintScratches* scratches = nullptr;
};

TEST_F(PaintScratches, AHarderHitLeavesALargerAndDarkerStampOnEveryPartItReaches) {
    struct Case {
        float speed, halfLength, halfWidth, opacity;
    };
    // From speed 1.25 to 14 the stamp doubles in length and width. Speed 30 gives the same figures
    // as 14, so the growth has levelled off by then.
    for (const Case c : {Case{1.25f, 0.24f, 0.1275f, 0.2f},
                         {14.0f, 0.48f, 0.255f, 0.78f},
                         {30.0f, 0.48f, 0.255f, 0.78f}}) {
        const Car fresh = MakeCar("vehicle_2");
        scratches = &fresh.root->Add<VehiclePaintScratches>();
        ASSERT_TRUE(Hit({0.0f, 0.0f}, c.speed));
        EXPECT_EQ(scratches->StampCount(*fresh.body), 1);
        const std::vector<Codec::Mark> marks = Snapshot();
        // Body and door are the same box in the same place, so one hit marks both.
        ASSERT_EQ(marks.size(), 2u) << "the body and its door";
        // Matrices are indexed column first, so a row is gathered from three columns. A row scaled
        // by 1 / 0.24 has length 4.17, and the inverse gives back the half length. The fourth row
        // holds the facing direction and, in its last place, the opacity.
        const Mat4& stamp = marks[0].Projection;
        // Row 0 runs along the slide, scaled by the half length; row 1 across it.
        EXPECT_NEAR(1.0f / glm::length(Vec3(stamp[0][0], stamp[1][0], stamp[2][0])), c.halfLength,
                    0.002f);
        EXPECT_NEAR(1.0f / glm::length(Vec3(stamp[0][1], stamp[1][1], stamp[2][1])), c.halfWidth,
                    0.002f);
        EXPECT_NEAR(stamp[3][3], c.opacity, 0.002f);
        EXPECT_NEAR(stamp[2][3], 1.0f, 0.002f) << "it faces out of the front";
    }
}

TEST_F(PaintScratches, ASeventhStampReplacesTheOldestAndANearHitStrengthensInstead) {
    // The hits lie on a grid 0.4 apart, three to a row, far enough from each other that none
    // merges with a neighbour. The seventh lands at (-0.4, 0.4).
    for (int i = 0; i < 7; ++i) Hit({-0.4f + 0.4f * (i % 3), -0.4f + 0.4f * (i / 3)}, 8.0f, 0.0f);
    EXPECT_EQ(scratches->StampCount(*car.body), 6);
    // Body and door hold more marks than this, but 52 characters have room for one.
    EXPECT_EQ(Snapshot(52).size(), 1u);

    const Car other = MakeCar("vehicle_2");
    scratches = &other.root->Add<VehiclePaintScratches>();
    Hit({0.0f, 0.0f}, 4.0f);
    const float before = Snapshot()[0].Projection[3][3];
    // This is about 0.14 from the first hit, close enough to strengthen that stamp instead of
    // adding another.
    Hit({0.1f, 0.1f}, 4.0f);
    EXPECT_EQ(scratches->StampCount(*other.body), 1);
    const Mat4 grown = Snapshot()[0].Projection;
    EXPECT_GT(grown[3][3], before);
    for (int i = 0; i < 20; ++i) Hit({0.1f, 0.1f}, 14.0f);
    const Mat4 largest = Snapshot()[0].Projection;
    // It grows along its length to the most there is, and keeps its depth.
    EXPECT_NEAR(1.0f / glm::length(Vec3(largest[0][0], largest[1][0], largest[2][0])), 0.6f,
                0.003f);
    EXPECT_NEAR(1.0f / glm::length(Vec3(largest[0][2], largest[1][2], largest[2][2])), 0.42f,
                0.003f);
}

TEST_F(PaintScratches, SlowHitsAndFarPartsAreLeftAloneAndARemoteSnapshotShowsOnlyItsPanels) {
    // The point lies 2.5 in front of the face, so even speed 9 marks nothing.
    EXPECT_FALSE(scratches->AddImpact({0.0f, 0.0f, 3.0f}, Axis::Back, Axis::Back * 9.0f, 9.0f));
    EXPECT_FALSE(scratches->Scratched());

    std::vector<Codec::Mark> marks(8);
    for (Codec::Mark& mark : marks) {
        mark.Panel = VehiclePaintScratches::GetPanelKey(car.body->Owner(), car.root);
        // A mark needs an opacity above 0 and at most 1, or Encode would leave it out.
        mark.Projection[3][3] = 0.5f;
    }
    marks[7].Panel = 12345;
    scratches->ApplyRemoteSnapshot(*Codec::Encode(marks));
    // Seven marks name the body and one names an unknown panel. The unknown one is skipped, and
    // the body keeps its limit of six.
    EXPECT_EQ(scratches->StampCount(*car.body), 6);
    EXPECT_EQ(car.body->FindSlotOverrides(0)->GetFloat("_ScratchCount"), 6.0f);

    // A snapshot replaces what was shown before, so one that names no panel of this car clears the
    // body.
    marks.assign(1, {12345, marks[0].Projection});
    scratches->ApplyRemoteSnapshot(*Codec::Encode(marks));
    EXPECT_FALSE(scratches->Scratched());
    EXPECT_EQ(car.body->FindSlotOverrides(0)->GetFloat("_ScratchCount"), 0.0f);
}

TEST_F(PaintScratches, PanelKeysFollowTheNamesAndTwinsUpToTheCar) {
    Object& root = Object::Create("Car");
    Object& a = root.AddChild("Door");
    Object& b = root.AddChild("Door");
    // The car itself adds nothing to the hash, which leaves the FNV-1a starting value.
    EXPECT_EQ(VehiclePaintScratches::GetPanelKey(root, &root), 2166136261u);
    EXPECT_NE(VehiclePaintScratches::GetPanelKey(a, &root),
              VehiclePaintScratches::GetPanelKey(b, &root));
    // FNV-1a of "D", then the count of earlier twins, 0.
    Object& d = root.AddChild("D");
    EXPECT_EQ(VehiclePaintScratches::GetPanelKey(d, &root),
              ((2166136261u ^ 'D') * 16777619u ^ 0u) * 16777619u);
}

}  // namespace
}  // namespace Tarmavion
