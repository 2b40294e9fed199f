#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

class Scene;

/// Whether a search also looks at objects that are switched off.
enum class Inactive { Skip, Include };
/// Which pose an object keeps when it gets another parent.
enum class Keep { WorldPose, LocalPose };
enum class ContactPhase { Enter, Stay, Exit };

/// Walks owned things as references. Adding to or removing from the owner spoils the walk.
template <class T>
class OwnedRange {
public:
    struct Iterator {
        const std::unique_ptr<T>* at;
        T& operator*() const { return **at; }
        void operator++() { ++at; }
        bool operator==(const Iterator&) const = default;
    };

    explicit OwnedRange(const std::vector<std::unique_ptr<T>>& items) : items(items) {}
    Iterator begin() const { return {items.data()}; }
    Iterator end() const { return {items.data() + items.size()}; }

private:
    const std::vector<std::unique_ptr<T>>& items;
};

/// A node of a scene: a name, a pose, components and children. It owns the last two.
///
/// Searches by type take a component class or any interface that components implement.
class Object final : public Tracked {
public:
    /// A detached, sleeping object, for building a tree before it joins a scene.
    explicit Object(std::string name = {});
    ~Object();

    /// A new, live object at the top of the active scene.
    static Object& Create(std::string name);

    const std::string& Name() const { return name; }
    void SetName(std::string text) { name = std::move(text); }
    /// The names from the top of the scene down to this, such as "Car/Body/Door".
    std::string Path() const;
    const std::string& Tag() const { return tag; }
    void SetTag(std::string text) { tag = std::move(text); }
    int Layer() const { return layer; }
    void SetLayer(int number);
    void SetLayerRecursively(int number);

    // Life

    bool ActiveSelf() const { return activeSelf; }
    /// Active itself, under active parents, in a live scene.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Wakes or puts to sleep everything below, before it returns.
    void SetActive(bool on);
    /// Destroys this and the children it then has at the end of the frame. May be asked twice.
    void Destroy();
    void DestroyAfter(float gameSeconds);
    /// Moves this to the top of the scene that is never unloaded.
    void KeepAcrossScenes();
    /// Null for a detached tree.
    Scene* OwningScene() const;

    // The tree

    /// Null at the top of a scene.
    Object* Parent() const { return parent && !parent->scene ? parent : nullptr; }
    /// The topmost object above this, or this.
    Object& Root();
    /// With no parent, the object goes to the top of its scene.
    void SetParent(Object* newParent, Keep keep = Keep::WorldPose);
    /// True for `other` itself too.
    bool IsWithin(const Object& other) const;

    /// A new child at a local pose. It has this object's layer.
    Object& AddChild(std::string childName, Vec3 position = {}, Quat rotation = {});
    /// Takes a detached tree as the last child, keeping its local pose, and wakes it if this is
    /// live.
    Object& Adopt(std::unique_ptr<Object> tree);
    /// A detached copy of this tree's names, local poses and renderers.
    std::unique_ptr<Object> CopyVisuals() const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    Object& Child(int index) const { return *children.at(index); }
    OwnedRange<Object> Children() const { return OwnedRange(children); }
    int SiblingIndex() const;
    /// An index past the end means last.
    void SetSiblingIndex(int index);
    /// The object at a path of names below this, such as "A/B/C", inactive ones included.
    Object* Find(std::string_view path) const;
    /// The first object of this name at any depth below, inactive ones included.
    Object* FindDescendant(std::string_view wanted) const;

    /// Visits this and, depth first, everything below it, until `visit` returns true.
    template <class Visit>
    bool Search(Inactive inactive, Visit&& visit) const {
        if (visit(const_cast<Object&>(*this))) return true;
        for (const Object& child : Children()) {
            const bool wanted = child.activeSelf || inactive == Inactive::Include;
            if (wanted && child.Search(inactive, visit)) return true;
        }
        return false;
    }

    // Components

    /// On a live object the component is created and enabled before this returns.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// Like Add, but `setUp` sees the component before it wakes.
    template <class T, class SetUp>
    T& AddWith(SetUp&& setUp) {
        T& component = static_cast<T&>(AttachAsleep(std::make_unique<T>()));
        setUp(component);
        Wake(component);
        return component;
    }
    template <class T>
    T& GetOrAdd() {
        T* present = Get<T>();
        return present ? *present : Add<T>();
    }

    OwnedRange<Component> Components() const { return OwnedRange(components); }

    template <class T>
    T* Get() const {
        for (Component& component : Components()) {
            if (T* match = dynamic_cast<T*>(&component)) return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        AppendOwn(found);
        return found;
    }
    /// On this or the nearest object above that has one.
    template <class T>
    T* GetInParents() const {
        T* own = Get<T>();
        return own || !parent ? own : parent->GetInParents<T>();
    }
    /// On this or, depth first, below it.
    template <class T>
    T* GetInChildren(Inactive inactive = Inactive::Skip) const {
        T* found = nullptr;
        Search(inactive,
               [&](const Object& object) { return (found = object.Get<T>()) != nullptr; });
        return found;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> found;
        Search(inactive, [&](const Object& object) {
            object.AppendOwn(found);
            return false;
        });
        return found;
    }

    /// Tells this object's components of a contact or of a trigger.
    void Send(ContactPhase phase, const Collision& collision);
    void Send(ContactPhase phase, Collider& other);

    // The pose

    Vec3 LocalPosition() const { return local.position; }
    Quat LocalRotation() const { return local.rotation; }
    const Pose& LocalPose() const { return local; }
    Vec3 LocalScale() const { return localScale; }
    Vec3 LocalEulerAngles() const { return engine::EulerAngles(local.rotation); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalPose(const Pose& pose);
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return Placed().matrix[3]; }
    Quat Rotation() const { return Placed().rotation; }
    Pose WorldPose() const { return {Position(), Rotation()}; }
    /// The product of the scales down to this; exact unless a scaled parent shears it.
    Vec3 WorldScale() const { return Placed().scale; }
    const Mat4& LocalToWorld() const { return Placed().matrix; }
    Mat4 WorldToLocal() const;
    Vec3 EulerAngles() const { return engine::EulerAngles(Rotation()); }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetWorldPose(const Pose& pose);
    /// Changes whenever the world pose may have.
    std::uint32_t PoseVersion() const { return Placed().version; }

    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    /// Points are moved, turned and scaled; vectors turned and scaled; directions only turned.
    Vec3 TransformPoint(Vec3 point) const { return engine::TransformPoint(LocalToWorld(), point); }
    Vec3 TransformVector(Vec3 vector) const {
        return engine::TransformVector(LocalToWorld(), vector);
    }
    Vec3 TransformDirection(Vec3 direction) const { return Rotation() * direction; }
    Vec3 InverseTransformPoint(Vec3 point) const;
    Vec3 InverseTransformDirection(Vec3 direction) const { return Inverse(Rotation()) * direction; }

    /// Turns about the object's own axes.
    void Rotate(Quat turn) { SetLocalRotation(local.rotation * turn); }
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 point, Vec3 up = Axis::Up);

private:
    friend class Component;
    friend class LifeCycle;
    friend class Scene;

    struct Placement {
        Mat4 matrix;
        Quat rotation;
        Vec3 scale{1.0f};
        std::uint32_t version = 0;
    };

    template <class T>
    void AppendOwn(std::vector<T*>& found) const {
        for (Component& component : Components()) {
            if (T* match = dynamic_cast<T*>(&component)) found.push_back(match);
        }
    }

    Component& Attach(std::unique_ptr<Component> component);
    Component& AttachAsleep(std::unique_ptr<Component> component);
    void Wake(Component& component);
    void Link(std::unique_ptr<Object> child);
    std::unique_ptr<Object> Unlink();
    void RefreshActive();
    void Tell(ObjectChange change);
    template <class Call>
    void CallCreated(Call call);

    const Placement& Placed() const {
        if (stale) Place();
        return placement;
    }
    void Place() const;
    void MarkStale();

    std::string name;
    std::string tag;
    Object* parent = nullptr;
    Scene* scene = nullptr;  ///< set only on the unseen object at the very top of a scene
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;

    Pose local;
    Vec3 localScale{1.0f};
    mutable Placement placement;
    mutable bool stale = true;  ///< when set, it is set on everything below too

    int layer = Layers::Default;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool dying = false;
    bool watched = false;
};

}  // namespace engine
