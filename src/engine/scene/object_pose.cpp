/*
 * Keeps an object's pose as local values and works out its world placement when that is next read.
 * World setters convert to the parent's space and end in the local setters, which mark the object
 * and everything below it stale. A later read goes through Placed to Place, which brings the
 * parent up to date before combining with it.
 */
#include "engine/scene/object.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/log.h"

namespace engine {

void Object::SetLocalPosition(Vec3 position) {
    SetLocalPose({position, local.rotation});
}

void Object::SetLocalRotation(Quat rotation) {
    SetLocalPose({local.position, rotation});
}

void Object::SetLocalPose(const Pose& pose) {
    if (pose == local) return;
    if (!IsFinite(pose.position) || !IsFinite(pose.rotation)) {
        return LogError("\"{}\" was given a pose that is not finite.", Path());
    }
    local.position = pose.position;
    if (pose.rotation != local.rotation) local.rotation = Normalized(pose.rotation);
    MarkStale();
}

void Object::SetLocalScale(Vec3 scale) {
    if (scale == localScale) return;
    if (!IsFinite(scale)) return LogError("\"{}\" was given a scale that is not finite.", Path());
    localScale = scale;
    MarkStale();
}

void Object::SetPosition(Vec3 position) {
    // Parent() is null at the top of a scene, so there local and world values are the same.
    SetLocalPosition(Parent() ? parent->InverseTransformPoint(position) : position);
}

void Object::SetRotation(Quat rotation) {
    SetLocalRotation(Parent() ? Inverse(parent->Rotation()) * rotation : rotation);
}

void Object::SetWorldPose(const Pose& pose) {
    if (!Parent()) return SetLocalPose(pose);
    SetLocalPose({parent->InverseTransformPoint(pose.position),
                  Inverse(parent->Rotation()) * pose.rotation});
}

Mat4 Object::WorldToLocal() const {
    return glm::affineInverse(LocalToWorld());
}

Vec3 Object::InverseTransformPoint(Vec3 point) const {
    const Vec3 offset = point - Position();
    if (WorldScale() == Vec3(1.0f)) return InverseTransformDirection(offset);
    const glm::mat3 basis(LocalToWorld());
    // A scale of zero on some axis leaves no inverse, so the result is the zero vector.
    return glm::determinant(basis) == 0.0f ? Vec3(0.0f) : glm::inverse(basis) * offset;
}

void Object::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    // A half turn about the y axis through (1,0,0) takes an object at (3,0,0) to (-1,0,0): the
    // offset (2,0,0) becomes (-2,0,0).
    SetWorldPose({point + turn * (Position() - point), turn * Rotation()});
}

void Object::LookAt(Vec3 point, Vec3 up) {
    const Vec3 direction = Normalized(point - Position());
    if (direction != Vec3(0.0f)) SetRotation(LookRotation(direction, up));
}

void Object::Place() const {
    placement.matrix = Compose(local.position, local.rotation, localScale);
    placement.rotation = local.rotation;
    placement.scale = localScale;
    if (Parent()) {
        const Placement& above = parent->Placed();
        placement.matrix = above.matrix * placement.matrix;
        placement.rotation = above.rotation * local.rotation;
        placement.scale *= above.scale;
    }
    ++placement.version;
    stale = false;
}

void Object::MarkStale() {
    // If this is already stale, so is all below it, and the walk can stop. Components are thus
    // told of the first change after a read, not of those that follow before the next one.
    if (std::exchange(stale, true)) return;
    Tell(ObjectChange::Pose);
    for (Object& child : Children()) child.MarkStale();
}

}  // namespace engine
