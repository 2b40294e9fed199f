/*
 * This is the part of the wheel that is seen and heard. Creation wraps the model in a pivot, adds
 * a skid sound source and makes one particle slot per ground entry. Each frame poses the pivot
 * from the collider, while each physics step lays marks and switches particles and sounds by
 * comparing smoothed slip with the ground's limit. Deflation shrinks the collider's radius and
 * sets a flag that the friction code, the flat-tyre sound and the particles read on later steps;
 * inflating undoes both.
 */
#include "vehicle_sim/wheel/wheel.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/bounds.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_sim/wheel/skidmarks.h"
#include "vehicle_sim/wheel/skidmarks_manager.h"

using namespace engine;

namespace Tarmavion {
namespace {

constexpr float BumpThreshold = 5000.0f;  ///< newtons of rise within one step
constexpr float SlowestSkid = 1.0f;       ///< m/s

/// An effect at a place on the wheel, not yet emitting. Null without a template.
ParticleSystem* AttachEffect(const TemplatePtr& effect, Object& wheel, Vec3 position) {
    if (!effect) return nullptr;
    Object& copy = effect->Instantiate(&wheel);
    copy.SetLocalPose({position});
    ParticleSystem* particles = copy.Get<ParticleSystem>();
    // Emission stays off until a step turns it on. A template without a particle system also
    // yields null, which callers have to expect.
    if (particles) particles->emissionEnabled = false;
    return particles;
}

}  // namespace

void Traxvel_WheelCollider::BuildPivotOfTheWheel() {
    if (!wheelModel) return;
    Object& pivot = wheelModel->Parent()->AddChild("Pivot_" + wheelModel->Name());
    // The pivot sits at the centre of the model's bounds, so the wheel turns about its middle even
    // if the model's own origin lies elsewhere. The model needs a parent, since the pivot is added
    // there.
    pivot.SetWorldPose({Traxvel_GetBounds::FetchBoundsCenter(*wheelModel), Owner().Rotation()});
    wheelModel->SetParent(&pivot);
    // From here on, showing, hiding and posing the wheel act on the pivot and carry the model
    // along.
    wheelModel = pivot;
}

void Traxvel_WheelCollider::CreateAudio() {
    audioSource =
        NewAudioSource(CarController().Owner(), {.name = "Skid Sound AudioSource",
                                                 .mixer = Traxvel_Settings::Instance().audioMixer,
                                                 .minDistance = 5.0f,
                                                 .maxDistance = 50.0f,
                                                 .loop = true});
    // The source is created for the car, not the wheel, so it has to be moved to where the wheel
    // is.
    audioSource->Owner().SetPosition(Owner().Position());
}

void Traxvel_WheelCollider::BuildParticles() {
    if (Traxvel_Settings::Instance().dontUseAnyParticleEffects) return;
    for (const auto& ground : Traxvel_GroundMaterials::Instance().frictions) {
        // Null results are stored as well, because Particles() compares positions in this list
        // with the ground index.
        allWheelParticles.push_back(AttachEffect(ground.groundParticles, Owner(), {}));
    }
}

void Traxvel_WheelCollider::ProcessWheelAlign() {
    if (!wheelModel) {
        return LogWarning("{} wheel of the {} is missing wheel model.", Owner().Name(),
                          CarController().Owner().Name());
    }
    const engine::WheelCollider& tyre = WheelCollider();
    const Pose pose = tyre.WorldPose();
    wheelPosition = pose.position;
    wheelRotation = pose.rotation;
    // One rpm is 6 degrees per second, so 100 rpm over 0.02 s adds 12 degrees. Wrapping at 360
    // keeps the angle from growing without limit.
    RotationValue = Repeat(RotationValue + tyre.Rpm() * 6.0f * Time::Delta(), 360.0f);

    // The sign mirrors camber and caster, so equal settings lean the left and right wheels in
    // opposite directions.
    const float side = IsLeftSide() ? -1.0f : 1.0f;
    const Quat tilt = Euler(side * caster, 0.0f, side * camber);
    const Quat turn = Euler(RotationValue, tyre.steerAngle, 0.0f);
    // The tilt is applied outside the steering and spin, so the wheel spins about its tilted axle
    // and the lean does not rotate with it. The collider's own rotation is stored above but not
    // used here.
    wheelModel->SetWorldPose({wheelPosition, Owner().Rotation() * tilt * turn});
}

void Traxvel_WheelCollider::ProcessSkidMarks() {
    if (!drawSkid) return;
    if (!isGrounded || !Slides()) {
        // Forgetting the index ends the strip, so the next slide starts a new one instead of being
        // joined to this one.
        prevSkidmark = Traxvel_Skidmarks::NoMark;
        return;
    }
    if (Traxvel_Settings::Instance().dontUseSkidmarks) return;

    const Vec3 velocity = Rigid().Velocity();
    // The contact point is moved ahead by one step of travel: at 20 m/s and 0.02 s, by 0.4 m.
    const Vec3 point = wheelHit.point + velocity * Time::Step();
    const bool clearOfAxes = std::abs(point.x) > 1.0f && std::abs(point.z) > 1.0f;
    prevSkidmark =
        clearOfAxes && Length(velocity) > SlowestSkid
            ? Traxvel_SkidmarksManager::Instance().AttachSkidMark(
                  point, wheelHit.normal, totalSlip, wheelWidth, prevSkidmark, groundIndex)
            : Traxvel_Skidmarks::NoMark;
}

void Traxvel_WheelCollider::Particles() {
    const bool slides = Slides();
    for (int i = 0; i < std::ssize(allWheelParticles); ++i) {
        ParticleSystem* particles = allWheelParticles[i].Get();
        if (!particles) continue;
        // Setting every slot each step also stops the effect of the ground the wheel has just
        // left.
        particles->emissionEnabled = slides && i == groundIndex;
        if (particles->emissionEnabled && isGrounded) {
            particles->Owner().SetPosition(wheelHit.point + Owner().Up() * 0.05f);
        }
    }
}

void Traxvel_WheelCollider::Audio() {
    AudioSource& skid = *audioSource;
    if (Slides()) {
        // The clip is set again on each sliding step so that it follows a change of ground.
        skid.clip = Ground().groundSound;
        if (!skid.IsPlaying()) skid.Play();
        const bool moving = Length(Rigid().Velocity()) > SlowestSkid;
        skid.SetVolume(moving ? Ground().volume * Clamp01(totalSlip) : 0.0f);
        // Louder skids sound lower: a volume of 0.5 gives a pitch of 0.9.
        skid.pitch = Lerp(1.0f, 0.8f, skid.Volume());
    } else if (skid.IsPlaying()) {
        skid.SetVolume(0.0f);
        skid.Stop();
    }

    // The exchange stores the new load and yields the old one. A rise from 3000 to 9500 N gives
    // 6500 and triggers a bump; a falling load gives a negative value and does not.
    bumpForce = wheelHit.force - std::exchange(oldForce, wheelHit.force);
    if (bumpForce >= BumpThreshold) PlayBump();
}

void Traxvel_WheelCollider::PlayBump() {
    const Traxvel_Settings& settings = Traxvel_Settings::Instance();
    // Volume grows from 0 at the threshold: a rise of 6500 N gives 1500 / 3000 = 0.5, and 8000 N
    // gives 1. Each bump has its own source, which removes itself, so close bumps can overlap.
    AudioSource& bump =
        NewAudioSource(CarController().Owner(), {.name = "Bump Sound AudioSource",
                                                 .clip = settings.bumpSample,
                                                 .mixer = settings.audioMixer,
                                                 .minDistance = 5.0f,
                                                 .maxDistance = 50.0f,
                                                 .volume = (bumpForce - BumpThreshold) / 3000.0f,
                                                 .destroyAfterFinished = true});
    bump.pitch = Rng().Range(0.9f, 1.1f);
}

void Traxvel_WheelCollider::VerifyDeflate() {
    // Runs before the early return below, so a flat tyre in the air is still silenced.
    ProcessFlatSound();
    if (deflateParticles) {
        deflateParticles->emissionEnabled =
            txDeflated && isGrounded && WheelCollider().Rpm() > 100.0f;
    }

    const Collider* under = isGrounded ? wheelHit.collider.Get() : nullptr;
    if (!under) return;
    // Reads the cached table directly, relying on Ground() having filled it; Frictions() calls
    // that earlier in the same step.
    for (const auto& ground : grounds->frictions) {
        if (ground.deflate && ground.groundMaterial == under->Material()) ProcessDeflate();
    }
}

void Traxvel_WheelCollider::ProcessFlatSound() {
    if (!txDeflated) {
        if (txFlatSource) txFlatSource->Stop();
        return;
    }
    // Created the first time the tyre is flat and kept for later ones. Without a clip there is no
    // source and no sound.
    if (!txFlatSource) {
        const AudioClipPtr& clip = Traxvel_Settings::Instance().tyreFlatClip;
        if (!clip) return;
        txFlatSource = NewAudioSource(Owner(), {.name = clip->Name(),
                                                .clip = clip,
                                                .minDistance = 1.0f,
                                                .maxDistance = 15.0f,
                                                .loop = true,
                                                .playNow = false});
    }
    txFlatSource->SetVolume(isGrounded ? std::abs(WheelCollider().Rpm() * 0.001f) : 0.0f);
    if (!txFlatSource->IsPlaying()) txFlatSource->Play();
}

void Traxvel_WheelCollider::ProcessDeflate() {
    // Contact with a deflating ground calls this on every step, so a tyre that is already flat
    // must leave at once.
    if (std::exchange(txDeflated, true)) return;
    engine::WheelCollider& tyre = WheelCollider();
    // The full radius is recorded just once, so repeated punctures do not shrink the wheel
    // further: 0.35 m becomes 0.28 m each time.
    if (txDefRadius < 0.0f) txDefRadius = tyre.radius;
    tyre.radius = txDefRadius * deflateRadiusMultiplier;

    const Traxvel_Settings& settings = Traxvel_Settings::Instance();
    PlayTyreSound(settings.tyreDeflateClip);
    if (!deflateParticles) {
        deflateParticles =
            AttachEffect(settings.tyreDeflateParticles, Owner(), {0.0f, -0.2f, 0.0f});
    }
    // A random sideways push at the wheel, not at the car's centre, so that a blowout can also
    // turn the car.
    Rigid().AddForceAtPosition(Owner().Right() * Rng().Range(-30.0f, 30.0f), Owner().Position(),
                               ForceMode::Acceleration);
}

void Traxvel_WheelCollider::Inflate() {
    // Inflating a sound tyre does nothing, not even play the clip. Grip returns and the flat sound
    // stops on the next step, when the cleared flag is read.
    if (!std::exchange(txDeflated, false)) return;
    if (txDefRadius >= 0.0f) WheelCollider().radius = txDefRadius;
    PlayTyreSound(Traxvel_Settings::Instance().tyreInflateClip);
}

void Traxvel_WheelCollider::PlayTyreSound(const AudioClipPtr& clip) {
    if (!clip) return;
    NewAudioSource(Owner(), {.name = clip->Name(),
                             .clip = clip,
                             .minDistance = 5.0f,
                             .maxDistance = 50.0f,
                             .volume = 1.0f,
                             .destroyAfterFinished = true});
}

}  // namespace Tarmavion
