/*
 * Runs a builder on a fresh, detached root to make each copy, which Instantiate hands to a parent
 * or the active scene; the prototype is built on first use and kept.
 */
#include "engine/scene/template.h"

#include "engine/scene/scenes.h"

namespace engine {

Object& Template::Instantiate(const Pose& pose, Object* parent) const {
    Object& holder = parent ? *parent : Scenes::Active().Top();
    std::unique_ptr<Object> copy = Build();
    // The pose must be set before Adopt wakes the copy. Under an unrotated, unscaled holder at x =
    // 10, world x = 12 becomes local x = 2.
    copy->SetLocalPose(
        {holder.InverseTransformPoint(pose.position), Inverse(holder.Rotation()) * pose.rotation});
    return holder.Adopt(std::move(copy));
}

Object& Template::Instantiate(Object* parent) const {
    return (parent ? *parent : Scenes::Active().Top()).Adopt(Build());
}

std::unique_ptr<Object> Template::Build() const {
    std::unique_ptr<Object> copy = BuildNamed(name);
    copy->SetName(name + "(Clone)");
    return copy;
}

const Object& Template::Prototype() const {
    if (!prototype) prototype = BuildNamed(name);
    return *prototype;
}

std::unique_ptr<Object> Template::BuildNamed(std::string rootName) const {
    auto root = std::make_unique<Object>(std::move(rootName));
    builder(*root);
    return root;
}

}  // namespace engine
