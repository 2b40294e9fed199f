/*
 * Turns the input component's requests into motion once a frame, then turns the camera target late
 * in the frame. Crouching is settled first, then the vertical speed, then one capsule move carries
 * both the stride and the fall. That move refreshes `grounded` and `airTime`, which the next
 * frame's jump and crouch go by. Crouched sizes are derived from upright values stored on first
 * use, so repeated crouching cannot shrink the capsule step by step.
 */
#include "vehicle_views/on_foot/character.h"

#include <array>

#include "engine/animation/animator.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "vehicle_views/on_foot/character_input.h"

namespace Tarmavion {

using namespace engine;

namespace {

constexpr AnimatorParameter Speed{"Speed"}, Jump{"Jump"}, FreeFall{"FreeFall"},
    Crouched{"Crouched"};
constexpr float RestingPitch = 10.0f;                   // degrees
constexpr float TurnSeconds = 0.1f, FallAfter = 0.35f;  // seconds
constexpr float FastestFall = 50.0f;                    // m/s

}  // namespace

void OnFootCharacter::CacheReferences() {
    if (!capsule) capsule = Owner().Get<CharacterCapsule>();
    if (!input) input = Owner().Get<OnFootCharacterInput>();
    if (!animator) animator = Owner().GetInChildren<Animator>(Inactive::Include);
}

void OnFootCharacter::Place(const Pose& pose) {
    Owner().SetWorldPose(pose);
    // The yaw is read back from the placed object, so body, heading and view agree and the walker
    // does not turn by itself after being placed.
    heading = viewYaw = Owner().EulerAngles().y;
    viewPitch = RestingPitch;
    speed = verticalSpeed = turnRate = airTime = 0.0f;
    if (cameraTarget) cameraTarget->SetRotation(Euler(viewPitch, viewYaw, 0.0f));
}

void OnFootCharacter::OnFrame() {
    // This comes before the check for stopped time so that a toggle made during a pause is dropped
    // instead of acting on resume.
    if (EnableCrouch) AnswerCrouch();
    const float delta = Time::Delta();
    if (delta <= 0.0f) return;
    JumpAndFall(delta);
    Walk(delta);
    if (!animator) return;
    // The measured speed caps the wanted one, so the legs slow against a wall: wanting 5 m/s but
    // moving at 0 gives 0.2.
    animator->SetFloat(Speed, std::min(speed, Length(Flat(capsule->Velocity())) + 0.2f));
    animator->SetBool(Jump, verticalSpeed > 0.0f);
    animator->SetBool(FreeFall, airTime > FallAfter);
}

void OnFootCharacter::AnswerCrouch() {
    const bool toggled = std::exchange(input->crouchToggle, false);
    if (Time::Delta() <= 0.0f) return;
    if (toggled) SetCrouched(!crouched);
    // A jump while crouched first asks to stand. With room it stays set and `JumpAndFall` answers
    // it in this same frame; without room it is dropped.
    if (crouched && input->jump && !SetCrouched(false)) input->jump = false;
}

void OnFootCharacter::JumpAndFall(float delta) {
    // Pressed down as fast as it walks, it follows any slope that it can climb.
    if (grounded) verticalSpeed = -std::max(speed, 2.0f);
    // The request is cleared even in the air, so a press during a fall does not fire on landing.
    // With a gravity of 15 and a height of 1 the launch speed is the root of 30, about 5.5 m/s.
    if (std::exchange(input->jump, false) && grounded) {
        verticalSpeed = std::sqrt(2.0f * gravity * jumpHeight);
    }
    verticalSpeed = std::max(verticalSpeed - gravity * delta, -FastestFall);
}

void OnFootCharacter::Walk(float delta) {
    const float pace = crouched ? CrouchSpeed : input->sprint ? sprintSpeed : walkSpeed;
    speed = MoveTowards(speed, pace * Length(input->move), acceleration * delta);
    // Without a push the last heading stays, so the walker slows down along its old line. A push
    // of (1, 0) gives 90 degrees from the view.
    if (LengthSquared(input->move) > 1e-4f) {
        heading = viewYaw + std::atan2(input->move.x, input->move.y) * RadToDeg;
    }
    const float yaw =
        SmoothDampAngle(Owner().EulerAngles().y, heading, turnRate, TurnSeconds, delta);
    Owner().SetRotation(Euler(0.0f, yaw, 0.0f));

    const Vec3 stride = Euler(0.0f, heading, 0.0f) * Axis::Forward * speed;
    const CharacterContacts met = capsule->Move((stride + Axis::Up * verticalSpeed) * delta);
    if (met.above) verticalSpeed = std::min(verticalSpeed, 0.0f);
    // A rising capsule may still touch the ground on its first move. Counting that as grounded
    // would let the next frame overwrite the launch speed.
    grounded = met.below && verticalSpeed <= 0.0f;
    airTime = grounded ? 0.0f : airTime + delta;
}

void OnFootCharacter::OnLateFrame() {
    if (!cameraTarget) return;
    // Swipes are already in degrees and are taken once, while `look` is a rate and needs the frame
    // time.
    const Vec2 turn = input->TakeLookDelta() + input->look * Time::Delta();
    viewYaw = Repeat(viewYaw + turn.x, 360.0f);
    viewPitch = Clamp(viewPitch + turn.y, lowestPitch, highestPitch);
    cameraTarget->SetRotation(Euler(viewPitch, viewYaw, 0.0f));
    if (!EnableCrouch) return;
    const Vec3 goal =
        StandingValues().cameraPosition + Axis::Down * (crouched ? CrouchCameraOffset : 0.0f);
    cameraTarget->SetLocalPosition(
        MoveTowards(cameraTarget->LocalPosition(), goal, 3.0f * Time::Delta()));
}

// The first call must come while the capsule is upright, as its sizes are kept from then on.
// `ApplyCrouch` therefore calls this before it changes anything.
const OnFootCharacter::Standing& OnFootCharacter::StandingValues() {
    if (standing) return *standing;
    CacheReferences();
    return standing.emplace(Standing{capsule->Height(), capsule->stepOffset, capsule->Center(),
                                     cameraTarget ? cameraTarget->LocalPosition() : Vec3()});
}

bool OnFootCharacter::SetCrouched(bool wanted) {
    if (EnableCrouch && crouched != wanted && (wanted ? grounded : HasRoomToStand())) {
        ApplyCrouch(wanted);
    }
    return crouched == wanted;
}

void OnFootCharacter::ResetCrouch() {
    if (!standing) return;
    if (crouched) ApplyCrouch(false);
    if (cameraTarget) cameraTarget->SetLocalPosition(standing->cameraPosition);
}

void OnFootCharacter::ApplyCrouch(bool crouch) {
    const Standing& upright = StandingValues();
    const float girth = 2.0f * capsule->Radius();
    const float height =
        crouch ? std::max(girth, std::min(CrouchHeight, upright.height)) : upright.height;
    crouched = crouch;
    capsule->SetHeight(height);
    // The centre drops by half the height lost, which keeps the feet in place: from 1.8 to 1.35 it
    // drops 0.225.
    capsule->SetCenter(upright.center + Axis::Down * (upright.height - height) * 0.5f);
    capsule->stepOffset = std::min(upright.stepOffset, height - girth);
    if (animator) animator->SetBool(Crouched, crouch);
    CrouchChanged.Raise(crouch);
}

bool OnFootCharacter::HasRoomToStand() {
    const Standing& upright = StandingValues();
    if (!capsule->Enabled()) return true;
    const Vec3 scale = glm::abs(Owner().WorldScale()), up = Owner().Up();
    const float radius = capsule->Radius() * std::max(scale.x, scale.z);
    const float skin = std::max(0.01f, scale.y * capsule->skinWidth);
    const float height = std::max(upright.height * scale.y, 2.0f * radius);
    const Vec3 feet = Owner().TransformPoint(upright.center) - up * height * 0.5f;

    std::array<Collider*, 16> found;
    // Tests just the space that standing up would add. Unscaled, with a radius of 0.3, a height of
    // 1.35 now and 1.8 upright, the sphere centres lie 1.05 and 1.5 above the feet. The skin is
    // taken off the radius so that a wall it merely touches does not count.
    const int count =
        Physics::OverlapCapsule({feet + up * std::max(radius, capsule->Height() * scale.y - radius),
                                 feet + up * (height - radius), std::max(0.01f, radius - skin)},
                                found, {Layers::All, Triggers::Ignore});
    // A full buffer may have left colliders out, so it counts as no room.
    return count < std::ssize(found) &&
           std::all_of(found.begin(), found.begin() + count,
                       [&](const Collider* other) { return other->Owner().IsWithin(Owner()); });
}

}  // namespace Tarmavion
