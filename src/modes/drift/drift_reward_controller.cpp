/*
 * Samples the player's car about ten times a second, turns its motion into a drift rate and feeds
 * that to a session that keeps the current chain. Coins the session hands back go through Bank,
 * which credits them, saves, records progress and updates the HUDs that are present. Crashes,
 * jumps in position, a change of vehicle, pausing and disabling all end the chain through the same
 * path.
 */
#include "modes/drift/drift_reward_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/ui/box.h"
#include "engine/ui/text/label.h"
#include "modes/drift/drift_reward_hud.h"
#include "modes/drift/drift_reward_wallet.h"
#include "modes/drift/rules/drift_reward_rules.h"
#include "player_data/progression/player_progression.h"
#include "player_data/user_data_service.h"
#include "player_data/wallet.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion::Drifting {

using namespace engine;

namespace {

constexpr double SampleSeconds = 0.1;
// Caps the time one sample can pay for: after a 3 s stall the next sample still counts as 0.2 s.
constexpr float LongestSample = 0.2f;
constexpr double CrashCooldownSeconds = 1.0;
/// 25 km/h in m/s, squared: below it no wheel is asked about the ground.
constexpr float WheelCheckSpeedSquared = 48.225311f;
constexpr int CoinsPerXp = 50;

}  // namespace

void DriftRewardController::Bind(VehicleAccessController& controller) {
    owner = &controller;
    CacheVehicle();
}

void DriftRewardController::OnEnable() {
    notices += TarmavionVehicleRuntime::VehicleChanged.Subscribe([this] { CacheVehicle(); });
    notices += Traxvel_CarControllerV3::OnTraxvelPlayerCollision.Subscribe(
        [this](Traxvel_CarControllerV3& car, const Collision& collision) {
            OnCollision(car, collision);
        });
    // Restarts the sample clock, so the time spent disabled is not counted as drifting.
    lastSampleTime = Time::Now();
    if (sessionHud) sessionHud->SetTotal(sessionEarnings);
    CacheVehicle();
    routine = Run(Sample());
}

void DriftRewardController::OnDisable() {
    notices.Clear();
    routine.Stop();
    // Whatever End returns is still credited, only without the banked message, as the HUD is
    // hidden just below.
    Bank(session.End(), false, false);
    if (sessionHud) sessionHud->Settle();
    if (hud) hud->Hide();
    hasPosition = false;
}

void DriftRewardController::OnApplicationPause(bool paused) {
    if (paused) {
        Bank(session.End(), false, false);
        if (sessionHud) sessionHud->Settle();
        if (hud) hud->Hide();
    }
    // Done on pause and on resume alike, so the gap counts neither as drifting time nor as a jump
    // in position.
    hasPosition = false;
    lastSampleTime = Time::Now();
}

void DriftRewardController::OnApplicationQuit() {
    Bank(session.End(), false, false);
}

Routine DriftRewardController::Sample() {
    while (true) {
        co_await RealSeconds(SampleSeconds);
        SampleOnce();
        if (!Enabled()) co_return;
    }
}

void DriftRewardController::CacheVehicle() {
    Traxvel_CarControllerV3* target = owner ? owner->OwnedVehicle() : nullptr;
    if (!target && owner) target = TarmavionVehicleRuntime::ActiveVehicle();
    // An unchanged car must keep its chain. While the fallback car is in use, SampleOnce finds it
    // different from the owned one and calls this at each sample, so without this return every
    // sample would end the chain.
    if (target == vehicle.Get()) return;

    // Banked before the switch, so the old car's coins do not run on into the new car's chain.
    Bank(session.End(), ActiveAndEnabled(), false);
    vehicle = target;
    body = target ? target->Owner().Get<RigidBody>() : nullptr;
    wheels.clear();
    if (target) {
        for (const Ref<Traxvel_WheelCollider>& wheel : target->AllWheelColliders()) {
            // A missing wheel keeps its place as an empty reference, which GroundedWheels skips.
            wheels.push_back(wheel ? Ref<WheelCollider>(&wheel->WheelCollider())
                                   : Ref<WheelCollider>());
        }
    }
    hasPosition = false;
    crashCooldown = 0.0;
}

// True only with a live car and body, which is what lets SampleOnce use both without checking them
// again.
bool DriftRewardController::Drivable() const {
    if (Time::Scale() <= 0.0f || !owner || owner->IsOnFoot() || owner->IsTransitioning()) {
        return false;
    }
    Traxvel_CarControllerV3* car = vehicle.Get();
    if (!car || !car->ActiveAndEnabled() || !car->canControl) return false;
    return body && !body->IsKinematic();
}

void DriftRewardController::SampleOnce() {
    const double now = Time::Now();
    const float dt = std::clamp(static_cast<float>(now - lastSampleTime), 0.0f, LongestSample);
    lastSampleTime = now;
    if (owner && owner->OwnedVehicle() != vehicle.Get()) CacheVehicle();
    if (!Drivable()) {
        EndChain(ActiveAndEnabled());
        return;
    }

    const Vec3 velocity = body->Velocity();
    const Object& car = vehicle->Owner();
    const Vec3 position = car.Position();
    const float speed = Length(velocity);
    if (hasPosition) {
        // Allows three times the distance the speed explains plus 5 m: at 20 m/s over 0.1 s that
        // is 11 m. A longer move, such as a teleport, ends the chain just as a crash does.
        const float allowed = dt * speed * 3.0f + 5.0f;
        if (DistanceSquared(position, previousPosition) > allowed * allowed) Interrupt();
    }
    // Stored even after a jump and during the cooldown, so the next sample compares with the new
    // place and one jump is not reported twice.
    previousPosition = position;
    hasPosition = true;
    if (now < crashCooldown) return;

    const Vec3 horizontal(velocity.x, 0.0f, velocity.z);
    // Flattened to the ground plane, so the car's pitch does not leak into the forward and
    // sideways speeds.
    const Vec3 forward = Normalized(Vec3(car.Forward().x, 0.0f, car.Forward().z));
    const Vec3 right = glm::cross(Axis::Up, forward);
    const double rate =
        DriftRewardRules::Rate(glm::dot(horizontal, forward), glm::dot(horizontal, right),
                               car.Up().y, GroundedWheels(horizontal));
    Bank(session.Tick(dt, rate), true, false);

    const int coins = session.PendingCoins();
    // The figures are reduced to the steps the HUD gets, so it is called only when one of them
    // changes: a multiplier of 1.27 becomes 12. The link rounds up, so any progress above zero
    // still shows a step.
    const int tenths = static_cast<int>(std::floor(session.Multiplier() * 10.0));
    const int link = static_cast<int>(std::ceil(session.LinkProgress() * LinkSteps));
    if (coins >= 1 &&
        (coins != displayedCoins || tenths != displayedMultiplier || link != displayedLink)) {
        displayedCoins = coins;
        displayedMultiplier = tenths;
        displayedLink = link;
        if (hud) hud->ShowDrift(coins, tenths, static_cast<float>(link) / LinkSteps);
    }
}

// Zero can mean a slow car as well as one in the air, as the wheels are not asked below the speed
// limit.
int DriftRewardController::GroundedWheels(Vec3 horizontalVelocity) const {
    if (LengthSquared(horizontalVelocity) < WheelCheckSpeedSquared) return 0;
    int grounded = 0;
    for (const Ref<WheelCollider>& wheel : wheels) {
        if (wheel && wheel->IsGrounded()) ++grounded;
    }
    return grounded;
}

void DriftRewardController::OnCollision(Traxvel_CarControllerV3& car, const Collision& collision) {
    if (&car != vehicle.Get() || !body) return;
    if (DriftRewardRules::IsCrash(collision.impulse.x, collision.impulse.z, body->Mass())) {
        Interrupt();
    }
}

void DriftRewardController::Interrupt() {
    Bank(session.End(), ActiveAndEnabled(), true);
    // Bank clears these too, but not when it returns early on zero coins.
    displayedCoins = displayedMultiplier = displayedLink = 0;
    // Each crash sets this anew, so a run of hits holds off earning until a second after the last.
    crashCooldown = Time::Now() + CrashCooldownSeconds;
}

// Unlike Interrupt, this sets no cooldown, and it forgets the position so that the car may
// reappear elsewhere without that counting as a jump.
void DriftRewardController::EndChain(bool show) {
    Bank(session.End(), show, false);
    hasPosition = false;
}

void DriftRewardController::Bank(int coins, bool show, bool interrupted) {
    if (coins <= 0) return;
    displayedCoins = displayedMultiplier = displayedLink = 0;

    QRX::UserData::UserDataPrivateData& data = Career::CareerSave::RewardData();
    // Everything below works from the amount reported as credited, not from the coins asked for.
    const int credited = DriftRewardWallet::Credit(data, coins);
    if (credited <= 0) return;
    QRX::UserData::UserDataService::SavePrivateProgress();

    // 64-bit, so a huge credit on top of the carry cannot wrap.
    const std::int64_t total = static_cast<std::int64_t>(credited) + driftXpCoins;
    // Coins short of a full XP are carried to the next credit: 30 carried and 80 credited make
    // 110, which gives 2 XP and carries 10.
    driftXpCoins = static_cast<int>(total % CoinsPerXp);
    Progression::PlayerProgression::Record(Progression::QuestKind::DriftCoins, credited,
                                           static_cast<int>(total / CoinsPerXp), true);

    if (show && hud)
        hud->ShowBanked(credited, Garage::GarageVehicleAccess::Balance(data), interrupted);
    // Adds no more than the room left, so the total stops at the 64-bit maximum instead of
    // overflowing.
    sessionEarnings += std::min<std::int64_t>(
        credited, std::numeric_limits<std::int64_t>::max() - sessionEarnings);
    if (sessionHud) {
        // Without a HUD or its amount label the source is null, and the session total is credited
        // all the same.
        const ui::Box* source = hud && hud->amount ? &hud->amount->GetBox() : nullptr;
        sessionHud->Credit(credited, sessionEarnings, source, show);
    }
}

}  // namespace Tarmavion::Drifting
