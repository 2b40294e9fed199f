#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/object.h"

namespace engine {

/// A recipe for a tree of objects. Its builder fills a sleeping root, so it may set fields and
/// wire references in any order: nothing wakes until the whole copy stands at its pose.
class Template {
public:
    using Builder = std::function<void(Object& root)>;

    Template(std::string name, Builder builder)
        : name(std::move(name)), builder(std::move(builder)) {}

    const std::string& Name() const { return name; }

    /// A live copy at a world pose, under `parent` or else at the top of the active scene.
    Object& Instantiate(const Pose& pose, Object* parent = nullptr) const;
    /// A copy at the local pose that the builder gave it.
    Object& Instantiate(Object* parent = nullptr) const;
    /// A detached, sleeping copy, to change before `Object::Adopt` wakes it.
    std::unique_ptr<Object> Build() const;

    /// One build that never wakes and that no search sees, for reading fields, poses and bounds.
    const Object& Prototype() const;

private:
    std::unique_ptr<Object> BuildNamed(std::string rootName) const;

    std::string name;
    Builder builder;
    mutable std::unique_ptr<Object> prototype;
};

using TemplatePtr = std::shared_ptr<Template>;

inline TemplatePtr MakeTemplate(std::string name, Template::Builder builder) {
    return std::make_shared<Template>(std::move(name), std::move(builder));
}

}  // namespace engine
