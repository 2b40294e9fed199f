#include <algorithm>

#include "engine/ui/box.h"
#include "support/shape_extent.h"
#include "support/world_test.h"
#include "tuning/icons/sgu_beacon_icon.h"
#include "tuning/icons/tuning_category_icon.h"
#include "tuning/icons/vehicle_upgrade_icon.h"

namespace Tarmavion {
namespace {

using namespace engine;
using TuningIcons = support::WorldTest;

using support::Extent;

TEST_F(TuningIcons, UpgradeIconsStaySquareAndRebuildOnlyOnARealChange) {
    auto& icon = support::OnBoxOfSize<VehicleUpgradeIcon>(200, 100);
    icon.color = Colors::Red;
    const ui::ShapeMesh& mesh = icon.CurrentMesh();
    EXPECT_EQ(icon.Bounds().width, 100.0f);
    EXPECT_EQ(icon.Bounds().height, 100.0f);
    EXPECT_EQ(icon.Bounds().Center(), ui::Box::Of(icon.Owner()).LocalRect().Center());
    // The engine is one box of four strokes and eight more strokes, each a bare quad.
    EXPECT_EQ(mesh.VertexCount(), 12u * 4u);
    EXPECT_TRUE(std::ranges::all_of(mesh.vertices, [](auto& v) { return v.color == Colors::Red; }));

    const auto version = icon.MeshVersion();
    icon.SetLocked(false);
    icon.CurrentMesh();
    EXPECT_EQ(icon.MeshVersion(), version);
    icon.SetLocked(true);
    EXPECT_EQ(icon.CurrentMesh().VertexCount(), (12u + 7u) * 4u);  // with the padlock
}

// The beacon's rays end at 0.02 and 0.98 of its box, and its strokes (6 wide here) have square
// caps; the suspension's rod starts at 0.1 and its foot lies at 0.12, with strokes 4.4 wide and no
// caps, so a capped rod would reach below the foot.
TEST_F(TuningIcons, SirenStrokesHaveSquareCapsAndUpgradeStrokesNone) {
    const auto drawn = [](ui::Graphic& icon) {
        const Rect box = ui::Box::Of(icon.Owner()).LocalRect();
        const Rect extent = Extent(icon.CurrentMesh());
        return Rect::FromMinMax(extent.Min() - box.Min(), extent.Max() - box.Min());
    };
    const Rect beacon = drawn(support::OnBoxOfSize<SguBeaconIcon>(100, 100));
    EXPECT_NEAR(beacon.x, -1.0f, 1e-3f);
    EXPECT_NEAR(beacon.Max().x, 101.0f, 1e-3f);
    EXPECT_NEAR(beacon.Max().y, 101.0f, 1e-3f);

    auto& suspension = support::OnBoxOfSize<VehicleUpgradeIcon>(100, 100);
    suspension.SetPart(VehicleUpgradePart::Suspension);
    const Rect upgrade = drawn(suspension);
    EXPECT_NEAR(upgrade.y, 9.8f, 1e-3f);
    EXPECT_NEAR(upgrade.Max().y, 90.2f, 1e-3f);
}

TEST_F(TuningIcons, CategoryNamesAreNormalisedBeforeTheyAreCompared) {
    auto& icon = support::OnBoxOfSize<TuningCategoryIcon>(100, 100);
    icon.SetPart(TuningPartType::Roof, "Front Bumper");
    EXPECT_EQ(icon.Part(), TuningPartType::FrontBump);
    icon.SetPart(TuningPartType::Spoiler, "Anti Chrome");
    EXPECT_TRUE(icon.AntiChrome());
    EXPECT_EQ(icon.Part(), TuningPartType::Spoiler);
    icon.SetPart(TuningPartType::Spoiler, "Anti-Chrome");
    EXPECT_FALSE(icon.AntiChrome());
    icon.SetPart(TuningPartType::Grill, "trunkbagde");
    EXPECT_EQ(icon.Part(), TuningPartType::TrunkBadge);
}

TEST_F(TuningIcons, TheSirenSlotShowsTheBeaconUnlessItIsCrossedOut) {
    auto& beacon = support::OnBoxOfSize<SguBeaconIcon>(100, 100);
    auto& icon = support::OnBoxOfSize<TuningCategoryIcon>(100, 100);
    icon.SetPart(TuningPartType::Sgu, "SGU");
    EXPECT_EQ(icon.CurrentMesh().VertexCount(), beacon.CurrentMesh().VertexCount());
    icon.SetPart(TuningPartType::Sgu, "antichrome");
    EXPECT_EQ(icon.CurrentMesh().VertexCount(), 5u * 4u);  // a box crossed by one stroke
}

TEST_F(TuningIcons, AWideCategoryIconStretchesWhileItsStrokeFollowsTheShortSide) {
    auto& icon = support::OnBoxOfSize<TuningCategoryIcon>(300, 100);
    icon.SetPart(TuningPartType::Spoiler, "");
    const Rect drawn = Extent(icon.CurrentMesh());
    EXPECT_NEAR(icon.Stroke(), 5.5f, 1e-4f);
    EXPECT_GT(drawn.width, 2.0f * drawn.height);
    EXPECT_EQ(icon.Bounds().width, 300.0f);
}

}  // namespace
}  // namespace Tarmavion
