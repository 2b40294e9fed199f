/*
 * Ties two bodies, or a body and the world, with a Bullet constraint while the joint's settings
 * stand. Update compares the joint with the settings last taken; a change releases the old
 * constraint, and the same call ties a new one if both ends are simulated. The rest pose outlives
 * a release and is measured again only after the mount changes. Prepare needs a tied link, as it
 * uses the constraint and the rest pose unchecked.
 */
#include "engine/physics/internal/link.h"

#include "engine/physics/internal/body.h"
#include "engine/physics/internal/simulation.h"

namespace engine::physics {

namespace {

struct Range {
    Real low;
    Real high;  ///< below `low` for a free axis, as Bullet has it

    // A free axis counts as infinitely wide, so that OrderFor does not take its reversed ends for
    // the tightest range.
    Real Width() const { return high < low ? Infinity : high - low; }
};

Range RangeOf(JointMotion motion, Real low, Real high) {
    if (motion == JointMotion::Free) return {1, -1};
    if (motion == JointMotion::Locked) return {0, 0};
    // Turning angles the other way swaps the ends: limits of -20 and 70 degrees arrive as 20 and
    // -70, and are put back in order here.
    return {std::min(low, high), std::max(low, high)};
}

/// The three linear axes, then the three angular ones. Bullet counts angles the other way round.
std::array<Range, 6> RangesOf(const JointFreedom& f) {
    const auto turn = [](float degrees) { return -Clamp(degrees, -177.0f, 177.0f) * DegToRad; };
    const Real slide = f.linearLimit.limit;
    const Real y = turn(f.angularYLimit.limit), z = turn(f.angularZLimit.limit);
    return {
        RangeOf(f.xMotion, -slide, slide),
        RangeOf(f.yMotion, -slide, slide),
        RangeOf(f.zMotion, -slide, slide),
        RangeOf(f.angularXMotion, turn(f.lowAngularXLimit.limit), turn(f.highAngularXLimit.limit)),
        RangeOf(f.angularYMotion, -y, y),
        RangeOf(f.angularZMotion, -z, z)};
}

/// The middle of the three angles cannot pass 90 degrees, so the tightest axis takes that place.
RotateOrder OrderFor(const std::array<Range, 6>& ranges) {
    // With x limited to 40 degrees either way, y locked and z free, the widths are 80, 0 and
    // infinity. That picks index 1, RO_ZYX, with y in the middle. Among equals the first axis
    // wins.
    const auto tightest =
        std::ranges::min_element(ranges.begin() + 3, ranges.end(), {}, &Range::Width);
    return std::array{RO_ZXY, RO_ZYX, RO_XZY}[tightest - ranges.begin() - 3];
}

Body* Simulated(const RigidBody* component) {
    return component && Body::Of(*component).simulation ? &Body::Of(*component) : nullptr;
}

// One NaN or infinity anywhere spoils the whole sum, so checking the sums covers each term.
bool IsSound(const JointMount& m, const JointFreedom& f) {
    return IsFinite(m.anchor + m.axis + m.secondaryAxis + m.connectedAnchor) &&
           IsFinite(f.linearLimit.limit + f.lowAngularXLimit.limit + f.highAngularXLimit.limit +
                    f.angularYLimit.limit + f.angularZLimit.limit);
}

}  // namespace

void Link::Update(btRigidBody& ground) {
    TakeSettings();
    if (constraint) return;

    Body* first = Simulated(joint.Owner().Get<RigidBody>());
    Body* second = Simulated(mount.connectedBody.Get());
    // Only an id of 0 means the world. A named body that is gone or not simulated leaves the link
    // slack, and a later Update tries again.
    const bool toWorld = mount.connectedBody.Id() == 0;
    if (!first || first == second || (!second && !toWorld)) return;
    own = first;
    connected = second;
    Tie(ground);
}

void Link::TakeSettings() {
    const JointMount& wantedMount = joint;
    const JointFreedom wantedFreedom = joint.Freedom();
    if (wantedMount == mount && wantedFreedom == freedom) return;
    if (!AcceptFinite(IsSound(wantedMount, wantedFreedom), joint, "joint setting")) {
        // The last good settings go back into the joint, so the next Update finds nothing changed
        // and the current constraint stays.
        static_cast<JointMount&>(joint) = mount;
        if (auto* settable = dynamic_cast<ConfigurableJoint*>(&joint)) {
            static_cast<JointFreedom&>(*settable) = freedom;
        }
        return;
    }
    // This must compare before `mount` is overwritten. A change of freedom alone keeps the rest
    // pose, so limits still count from the old zero even if the bodies are displaced now.
    if (wantedMount != mount) rest.reset();
    mount = wantedMount;
    freedom = wantedFreedom;
    Release();
}

void Link::Release() {
    // On a slack link both pointers are null and nothing happens, so releasing twice does no harm.
    for (Body* body : {std::exchange(own, nullptr), std::exchange(connected, nullptr)}) {
        if (!body) continue;
        std::erase(body->links, this);
        body->simulation->Wake(*body);
    }
    constraint.reset();
}

Link::RestPose Link::MeasureRestPose() const {
    const Vec3 x = Normalized(mount.axis) == Vec3(0.0f) ? Axis::Right : Normalized(mount.axis);
    Vec3 z = Normalized(Cross(x, mount.secondaryAxis));
    // A secondary axis that is zero or parallel to x gives no cross product; any direction square
    // to x will do then.
    if (z == Vec3(0.0f)) z = FromToRotation(Axis::Right, x) * Axis::Forward;

    RestPose pose;
    pose.inOwn =
        ToTransform({mount.anchor * own->Owner().WorldScale(), LookRotation(z, Cross(z, x))});
    // This is the joint's frame in world space, which already suits a joint to the world. With a
    // connected body it is brought into that body's space.
    pose.inConnected = own->Placement() * pose.inOwn;
    if (connected) pose.inConnected = connected->Placement().inverseTimes(pose.inConnected);
    if (!mount.autoConfigureConnectedAnchor) {
        const Vec3 scale = connected ? connected->Owner().WorldScale() : Vec3(1.0f);
        // Only the origin is replaced. The axes stay as measured, so the current relative rotation
        // remains the zero of the angles.
        pose.inConnected.setOrigin(ToVector(mount.connectedAnchor * scale));
    }
    return pose;
}

void Link::Tie(btRigidBody& ground) {
    if (!rest) rest = MeasureRestPose();
    const std::array<Range, 6> ranges = RangesOf(freedom);
    // An axis takes a single bounce for both of its stops, so the livelier one counts: 0.2 and 0.5
    // give 0.5.
    const float swingX =
        std::max(freedom.lowAngularXLimit.bounciness, freedom.highAngularXLimit.bounciness);
    const float slide = freedom.linearLimit.bounciness;
    const std::array bounce{slide,
                            slide,
                            slide,
                            swingX,
                            freedom.angularYLimit.bounciness,
                            freedom.angularZLimit.bounciness};

    // The connected side goes first here, and Prepare must pass its frames in the same order.
    constraint.emplace(connected ? connected->rigid : ground, own->rigid, rest->inConnected,
                       rest->inOwn, OrderFor(ranges));
    for (int axis = 0; axis < 6; ++axis) {
        constraint->setLimit(axis, ranges[axis].low, ranges[axis].high);
        constraint->setBounce(axis, bounce[axis]);
        constraint->setParam(BT_CONSTRAINT_STOP_ERP, 0.6, axis);
    }
    for (Body* body : {own, connected}) {
        if (!body) continue;
        body->links.push_back(this);
        body->simulation->Wake(*body);
    }
}

btTypedConstraint& Link::Prepare() {
    // Bullet places a body by its centre of mass, while the rest pose counts from the body's own
    // origin: an anchor at height 1 with the centre at 0.4 becomes 0.6. The frame is a copy, so
    // `rest` stays untouched by repeated calls.
    const auto fromCenter = [](Transform frame, const Body* body) {
        if (body) frame.getOrigin() -= body->centerOfMass;
        return frame;
    };
    constraint->setFrames(fromCenter(rest->inConnected, connected), fromCenter(rest->inOwn, own));
    return *constraint;
}

}  // namespace engine::physics
