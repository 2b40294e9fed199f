/*
 * Keeps the tree of objects, in which each owns its children and components and holds a plain
 * pointer to its parent. SetParent and Adopt attach trees through Link, then RefreshActive
 * compares the state an object should have with the one it has and passes a difference to
 * LifeCycle. Tell reports changes of layer and parent to watching components, and Send brings
 * contacts to created ones.
 */
#include "engine/scene/object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/guard.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/per_run.h"
#include "engine/scene/scenes.h"

namespace engine {

Object::Object(std::string name) : name(std::move(name)) {}

Object::~Object() {
    Expire();
    // Routines are stopped and components expired in one sweep before the first of them is freed,
    // so none is still running while its neighbours go.
    for (Component& component : Components()) {
        component.StopAllRoutines();
        component.Expire();
    }
    children.clear();
    while (!components.empty()) {
        // Last to first, each taken off the list before it is freed, so a destructor that looks
        // through the list finds only components still alive.
        const std::unique_ptr<Component> last = std::move(components.back());
        components.pop_back();
    }
}

Object& Object::Create(std::string name) {
    return Scenes::Active().Top().AddChild(std::move(name));
}

std::string Object::Path() const {
    // An object Gun below Player gives "Player/Gun" when Player has no Parent().
    return Parent() ? Parent()->Path() + '/' + name : name;
}

void Object::SetLayer(int number) {
    if (Layers::Mask(number) == 0)
        throw std::out_of_range("There is no layer " + std::to_string(number) + ".");
    if (std::exchange(layer, number) != number) Tell(ObjectChange::Layer);
}

void Object::SetLayerRecursively(int number) {
    SetLayer(number);
    for (Object& child : Children()) child.SetLayerRecursively(number);
}

void Object::SetActive(bool on) {
    activeSelf = on;
    RefreshActive();
}

void Object::RefreshActive() {
    // Without a parent, only an object that belongs to a scene counts as live, so a detached tree
    // stays asleep.
    const bool underLive = parent ? parent->activeInHierarchy : scene != nullptr;
    const bool active = activeSelf && underLive && !dying;
    // Below an inactive parent, SetActive therefore changes only the object's own switch, which
    // takes effect once the parent wakes.
    if (active != activeInHierarchy) PerRun<LifeCycle>().Switch(*this, active);
}

void Object::Destroy() {
    PerRun<LifeCycle>().DestroyLater(*this, 0.0f);
}

void Object::DestroyAfter(float gameSeconds) {
    PerRun<LifeCycle>().DestroyLater(*this, gameSeconds);
}

void Object::KeepAcrossScenes() {
    SetParent(&Scenes::Kept().Top());
}

Scene* Object::OwningScene() const {
    return parent ? parent->OwningScene() : scene;
}

Object& Object::Root() {
    return Parent() ? parent->Root() : *this;
}

bool Object::IsWithin(const Object& other) const {
    return this == &other || (parent && parent->IsWithin(other));
}

void Object::SetParent(Object* newParent, Keep keep) {
    // Null stands for the top of the object's own scene, or of the active scene if it has none.
    if (!newParent) {
        Scene* own = OwningScene();
        newParent = &(own ? *own : Scenes::Active()).Top();
    }
    if (newParent == parent) return;
    if (!parent) throw std::logic_error("A detached tree joins another through Adopt.");
    // IsWithin also holds for the object itself, so it cannot become its own parent. A loop would
    // make the recursive walks endless.
    if (newParent->IsWithin(*this)) throw std::logic_error("An object cannot be put below itself.");

    // Read before Unlink, which clears the parent that these world values depend on.
    const Pose pose = WorldPose();
    const Vec3 scale = WorldScale();
    newParent->Link(Unlink());
    if (keep == Keep::WorldPose) {
        const Vec3 above = parent->WorldScale();
        // A world scale of 2 below a parent scaled by 4 becomes a local 0.5. If any axis above is
        // 0 the division has no answer, and the local scale stays as it was.
        if (above.x * above.y * above.z != 0.0f) SetLocalScale(scale / above);
        SetWorldPose(pose);
    }
    // The whole moved tree is told, inactive objects included, and before RefreshActive can set
    // off enabling or disabling.
    Search(Inactive::Include, [](Object& moved) {
        moved.Tell(ObjectChange::Parent);
        return false;
    });
    RefreshActive();
}

Object& Object::AddChild(std::string childName, Vec3 position, Quat rotation) {
    auto child = std::make_unique<Object>(std::move(childName));
    // Taken over once; a later SetLayer on the parent does not reach the child.
    child->layer = layer;
    child->SetLocalPose({position, rotation});
    return Adopt(std::move(child));
}

Object& Object::Adopt(std::unique_ptr<Object> tree) {
    // Taken before the pointer is moved away; the object itself stays where it is in memory.
    Object& child = *tree;
    Link(std::move(tree));
    child.RefreshActive();
    return child;
}

// Neither refreshes the active state nor tells watchers; that is left to the caller. The child's
// pose is marked stale because it now hangs from another parent.
void Object::Link(std::unique_ptr<Object> child) {
    child->parent = this;
    children.emplace_back(std::move(child))->MarkStale();
}

// Needs a parent. The result owns the tree, so a caller that drops it frees the tree.
std::unique_ptr<Object> Object::Unlink() {
    const auto place = parent->children.begin() + SiblingIndex();
    // Moved out first, as erasing a filled slot would free the object.
    std::unique_ptr<Object> self = std::move(*place);
    std::exchange(parent, nullptr)->children.erase(place);
    return self;
}

std::unique_ptr<Object> Object::CopyVisuals() const {
    auto copy = std::make_unique<Object>(name);
    copy->local = local;
    copy->localScale = localScale;
    copy->layer = layer;
    copy->activeSelf = activeSelf;
    for (const Component& component : Components()) component.CopyVisualTo(*copy);
    // Link rather than Adopt, so that joining the copies does not refresh their active state.
    for (const Object& child : Children()) copy->Link(child.CopyVisuals());
    return copy;
}

int Object::SiblingIndex() const {
    if (!parent) return 0;
    const auto& siblings = parent->children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) -
                            siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& siblings = parent->children;
    const auto from = siblings.begin() + SiblingIndex();
    const auto to = siblings.begin() + Clamp(index, 0, parent->ChildCount() - 1);
    if (from == to) return;
    // Among A B C D, moving A to 2 gives B C A D, and moving D to 1 gives A D B C; the others keep
    // their order.
    from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
    Tell(ObjectChange::Parent);
}

Object* Object::Find(std::string_view path) const {
    // For "Arm/Hand" each child named Arm is tried in turn, so a first Arm without a Hand does not
    // end the search. Without a slash, the whole path is the name.
    const std::size_t slash = path.find('/');
    for (Object& child : Children()) {
        if (child.name != path.substr(0, slash)) continue;
        if (slash == path.npos) return &child;
        if (Object* below = child.Find(path.substr(slash + 1))) return below;
    }
    return nullptr;
}

// Goes depth first: a match deep below the first child comes before the second child itself.
Object* Object::FindDescendant(std::string_view wanted) const {
    for (Object& child : Children()) {
        if (child.name == wanted) return &child;
        if (Object* below = child.FindDescendant(wanted)) return below;
    }
    return nullptr;
}

Component& Object::Attach(std::unique_ptr<Component> component) {
    Component& attached = AttachAsleep(std::move(component));
    Wake(attached);
    return attached;
}

// Sets the owner, which waking relies on. Until Wake is called or the object next becomes active,
// the component gets no OnCreate.
Component& Object::AttachAsleep(std::unique_ptr<Component> component) {
    component->owner = this;
    return *components.emplace_back(std::move(component));
}

void Object::Wake(Component& component) {
    // On an inactive object nothing happens yet; LifeCycle creates the component when the object
    // is switched on.
    if (activeInHierarchy) PerRun<LifeCycle>().Wake(component);
}

void Object::Tell(ObjectChange change) {
    // Spares objects without a watcher the walk through their components.
    if (!watched) return;
    for (Component& component : Components()) {
        if (component.watching) component.OnObjectChanged(change);
    }
}

// Leaves off as soon as a handler deactivates the object. Components added by a handler miss the
// current call, and the reference stays good if the list grows, since the components are allocated
// separately.
template <class Call>
void Object::CallCreated(Call call) {
    // By index and up to the present count: a handler may add components.
    for (std::size_t i = 0, count = components.size(); i < count && activeInHierarchy; ++i) {
        Component& component = *components[i];
        if (component.created) Guarded(&component, [&] { call(component); });
    }
}

void Object::Send(ContactPhase phase, const Collision& collision) {
    CallCreated([&](Component& component) {
        switch (phase) {
            case ContactPhase::Enter: return component.OnCollisionEnter(collision);
            case ContactPhase::Stay: return component.OnCollisionStay(collision);
            case ContactPhase::Exit: return component.OnCollisionExit(collision);
        }
    });
}

void Object::Send(ContactPhase phase, Collider& other) {
    CallCreated([&](Component& component) {
        switch (phase) {
            case ContactPhase::Enter: return component.OnTriggerEnter(other);
            case ContactPhase::Stay: return component.OnTriggerStay(other);
            case ContactPhase::Exit: return component.OnTriggerExit(other);
        }
    });
}

}  // namespace engine
