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
