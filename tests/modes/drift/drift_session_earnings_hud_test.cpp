/*
 * Follows a credit from the moment it is given to the total on screen. With flight coins, the
 * shown total lags behind the real one and catches up as they land; without them, or after Settle,
 * it is right at once.
 */
#include "modes/drift/drift_session_earnings_hud.h"

#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text/label.h"
#include "support/world_test.h"

namespace Tarmavion::Drifting {
namespace {

using namespace engine;

/// A counter with three flight coins, a capsule amount to fly from and a coin to land on.
class DriftSessionEarningsHudTest : public support::WorldTest {
protected:
    DriftSessionEarningsHudTest() {
        // Short frames let the landings fall in separate frames, so no step of the total is
        // missed.
        frameSeconds = 0.01;
        Object& root = Object::Create("Hud");
        root.Add<ui::Canvas>();
        ui::Box& layer = ui::AddBox(root, "Layer");
        layer.Stretch();
        source = &ui::AddBox(root, "Source");
        counter = &root.Add<DriftSessionEarningsHud>();
        counter->amount = ui::AddBox(root, "Amount").Owner().Add<ui::Label>();
        counter->destination = ui::AddBox(root, "Coin");
        counter->flightLayer = layer;
        for (int i = 0; i < 3; ++i)
            counter->flightCoins.push_back(ui::AddBox(layer.Owner(), "Flying"));
        counter->SetTotal(100);
        Frames();
    }

    ui::Box* source;
    DriftSessionEarningsHud* counter;
};

TEST_F(DriftSessionEarningsHudTest, TheTotalCountsUpAsEachCoinLands) {
    EXPECT_EQ(counter->amount->Text(), "100");
    // The 30 coins are split over three flight coins, 10 to a landing.
    counter->Credit(30, 130, source, true);
    std::vector<std::int64_t> readings;
    for (int i = 0; i < 150; ++i) {
        Frames();
        // Only changes are recorded, so the list holds the steps and not 150 equal readings.
        if (readings.empty() || readings.back() != counter->DisplayedTotal()) {
            readings.push_back(counter->DisplayedTotal());
        }
    }
    EXPECT_EQ(readings, (std::vector<std::int64_t>{100, 110, 120, 130}));

    counter->Credit(2000, 2130, source, false);
    EXPECT_EQ(counter->amount->Text(), "2 130");
    counter->Credit(500, 2630, source, true);
    // Settling in mid-flight jumps to the final total and hides the flying coins, so none can land
    // later and add its share again.
    counter->Settle();
    EXPECT_EQ(counter->DisplayedTotal(), 2630);
    EXPECT_FALSE(counter->flightCoins[0]->Owner().ActiveSelf());
}

}  // namespace
}  // namespace Tarmavion::Drifting
