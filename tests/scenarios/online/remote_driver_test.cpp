/*
 * Feeds a remote player encoded samples and checks what is shown of its driver: the figure that
 * walks while the player is out of the car, and the name above the car. Each test joins a remote,
 * sends batches through UpdateNetworkState or Drive, ticks playback where a pose has to be played,
 * and then reads the driver, its animator or the nameplate on the active vehicle. Samples draw on
 * the fixture's running sequence, so the order in which they are built matters. Nameplate settings
 * are changed in config before the Join they should affect.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene/resources.h"
#include "engine/ui/text/world_label.h"
#include "online/session/remote/camera_facing_billboard.h"
#include "online/session/remote/remote_driver.h"
#include "online/session/remote/remote_player_nameplate.h"
#include "online/session/remote/remote_vehicle_runtime_cache.h"
#include "scenarios/online/remote_car_test.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;
using namespace QRX::Multiplayer;

namespace {

class RemoteDriver : public support::RemoteCarTest {
protected:
    // The car stands 3 along x from the figure, which keeps the two positions apart in the sample.
    // An airborne sample also gets an upward velocity of 2, and speed fills both the z velocity
    // and Speed.
    Sample Walking(engine::Vec3 at, float speed, bool grounded = true, bool crouched = false) {
        Sample sample = At(at + Vec3(3, 0, 0));
        sample.Character = {.HasValue = true,
                            .IsOnFoot = true,
                            .Grounded = grounded,
                            .IsCrouched = crouched,
                            .Position = at,
                            .Yaw = 90,
                            .Velocity = {0, grounded ? 0.0f : 2.0f, speed},
                            .Speed = speed};
        return sample;
    }
};

TEST_F(RemoteDriver, GettingOutShowsAWalkingFigureAndGettingBackInHidesIt) {
    Remote& remote = Join(11, 0, "Ana");
    Drive(remote, {0, 0, 0});
    QrxRemoteDriver& walker = *remote.Driver();
    // The figure already exists while the player is seated; getting out only activates its holder.
    ASSERT_NE(walker.Character(), nullptr);
    EXPECT_FALSE(walker.Holder()->ActiveSelf());

    // The z positions run evenly across batches: 0 and 0.15, then 0.3 and 0.45, up to 1.5 and
    // 1.65. A braced list is evaluated left to right, so the sequence numbers rise in the same
    // order.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(remote.UpdateNetworkState(
            Profile(0),
            Motion({Walking({0, 0, i * 0.3f}, 3), Walking({0, 0, i * 0.3f + 0.15f}, 3)}), Now(),
            false));
        remote.Tick(Now());
    }
    EXPECT_TRUE(walker.IsOnFoot());
    EXPECT_TRUE(walker.Holder()->ActiveSelf());
    const Animator& animator = *walker.Character()->Get<Animator>();
    EXPECT_NEAR(animator.GetFloat("Speed"), 3, 1e-4f);
    EXPECT_TRUE(animator.GetBool("Grounded"));
    EXPECT_FALSE(animator.GetBool("Jump") || animator.GetBool("FreeFall"));
    EXPECT_NEAR(walker.Character()->EulerAngles().y, 90, 0.5f);
    // The driver modelled inside the car is hidden through forcedOff, so the seated and the
    // walking figure are not seen together.
    const auto* seated = remote.ActiveVehicle()->Owner().Get<QrxRemoteVehicleRuntimeCache>();
    for (const Renderer* renderer : seated->SeatedDriverRenderers())
        EXPECT_TRUE(renderer->forcedOff);

    ASSERT_TRUE(remote.UpdateNetworkState(
        Profile(0),
        Motion({Walking({0, 0, 2}, 0, false, true), Walking({0, 0, 2}, 0, false, true)}), Now(),
        false));
    // The tick runs 300 ms past the arrival time, by when playback has reached the airborne
    // samples.
    remote.Tick(Now() + 300);
    EXPECT_TRUE(walker.IsCrouched());
    EXPECT_TRUE(animator.GetBool("FreeFall") || animator.GetBool("Jump"));

    Drive(remote, {0, 0, 0});
    EXPECT_FALSE(walker.IsOnFoot());
    EXPECT_FALSE(walker.IsCrouched());
    EXPECT_FALSE(walker.Holder()->ActiveSelf());
    // The walking timeline is emptied on getting in, so the next walk cannot start from poses of
    // this one.
    EXPECT_EQ(walker.Timeline()->Count(), 0);
    for (const Renderer* renderer : seated->SeatedDriverRenderers()) {
        EXPECT_FALSE(renderer->forcedOff);
    }
}

TEST_F(RemoteDriver, AnOlderBatchIsIgnoredUnlessItRestarts) {
    Remote& remote = Join(12);
    sequence = 10;
    const Sample newer = Walking({0, 0, 5}, 1);
    const Sample older = [&] {
        Sample sample = Walking({0, 0, 0}, 1);
        // The sample is built after newer and so has a later number; it is set back to one below
        // newer's. Clearing Character makes it describe a player who is not on foot.
        sample.Sequence = newer.Sequence - 1;
        sample.Character = {};
        return sample;
    }();
    ASSERT_TRUE(remote.UpdateNetworkState(Profile(0), Motion({newer}), Now(), false));
    ASSERT_TRUE(remote.Driver()->IsOnFoot());
    // The call succeeds although the batch is too old to change anything. Only the final argument,
    // true in the last call, lets the same batch take effect.
    ASSERT_TRUE(remote.UpdateNetworkState(Profile(0), Motion({older}), Now(), false));
    EXPECT_TRUE(remote.Driver()->IsOnFoot());
    ASSERT_TRUE(remote.UpdateNetworkState(Profile(0), Motion({older}), Now(), true));
    EXPECT_FALSE(remote.Driver()->IsOnFoot());
}

TEST_F(RemoteDriver, NameplatesShowATidiedNameWithinTheirDistance) {
    struct Case {
        std::string given, shown;
    };
    // Names are cut at 16 UTF-16 units. In the last case 15 letters are followed by an emoji of
    // two units, which would end at 17, so it is dropped whole. Blank names become "Player", and a
    // line break inside a name becomes a space.
    const std::vector<Case> cases{{"Twenty characters!!!", "Twenty character"},
                                  {"   ", "Player"},
                                  {"", "Player"},
                                  {" Ana\nLuz\t", "Ana Luz"},
                                  {"<size=300>hi", "<size=300>hi"},
                                  {"ÇağlarÇağlarÇağ😀x", "ÇağlarÇağlarÇağ"}};
    for (const Case& c : cases) {
        EXPECT_EQ(QrxRemotePlayerNameplate::ShownName(c.given), c.shown) << c.given;
    }

    Remote& remote = Join(13, 0, "<b>Ana</b>");
    Drive(remote, {0, 0, 0});
    auto& plate = *remote.ActiveVehicle()->Owner().Get<QrxRemotePlayerNameplate>();
    // ShownName leaves tags in the name, so rich text must stay off or a player could style the
    // label.
    EXPECT_FALSE(plate.Label()->richText);
    EXPECT_TRUE(plate.Billboard()->billboardEnabled);
    EXPECT_FLOAT_EQ(plate.Label()->fontSize, 2.2f);
    EXPECT_GT(plate.Label()->Owner().LocalPosition().y, 1.0f) << "above the roof";
    // The limit includes 80: 6400 squared is shown and 6561 is not. NaN stays NaN when squared and
    // counts as out of range.
    for (const auto& [metres, shown] : {std::pair(81.0f, false), std::pair(80.0f, true),
                                        std::pair(NAN, false), std::pair(0.0f, true)}) {
        remote.SetObserverDistanceSquared(metres * metres);
        EXPECT_EQ(plate.IsShown(), shown) << metres;
        EXPECT_EQ(plate.Label()->Owner().ActiveSelf(), shown) << metres;
    }
    const float height = plate.Label()->PreferredSize().y;
    EXPECT_GT(height, 0.18f);
    EXPECT_LT(height, 0.3f);

    config->RemotePlayerNameplatesEnabled = false;
    Remote& hidden = Join(14);
    Drive(hidden, {20, 0, 0});
    hidden.SetObserverDistanceSquared(1);
    EXPECT_FALSE(hidden.ActiveVehicle()->Owner().Get<QrxRemotePlayerNameplate>()->IsShown());
}

TEST_F(RemoteDriver, ANameplateFromATemplateFitsItsBackingToTheName) {
    Resources::AddTemplate("Test/Nameplate", [](Object& root) {
        auto& view = root.Add<QrxRemoteNameplateView>();
        Object& text = root.AddChild("Text");
        view.label = text.Add<ui::WorldLabel>();
        view.billboard = root.Add<QrxCameraFacingBillboard>();
        view.background = root.AddChild("Backing");
    });
    config->RemotePlayerNameplateTemplate = "Test/Nameplate";
    Remote& remote = Join(15, 0, "Al");
    Drive(remote, {0, 0, 0});
    const auto& plate = *remote.ActiveVehicle()->Owner().Get<QrxRemotePlayerNameplate>();
    const Object& made = *remote.ActiveVehicle()->Owner().Find("QRX Remote Player Nameplate");
    const auto& view = *made.Get<QrxRemoteNameplateView>();
    EXPECT_EQ(plate.Label(), view.Label());
    EXPECT_GE(view.Height(), 0.28f);
    // "Al" is too short to need more than the least width of 0.75. The text box gets 0.75 - 0.18 =
    // 0.57, the rest being margin.
    EXPECT_EQ(made.Find("Backing")->LocalScale(), Vec3(0.75f, view.Height(), 1)) << "narrowest";
    EXPECT_FLOAT_EQ(view.Label()->GetBox().Width(), 0.75f - 0.18f);
}

}  // namespace
