#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace engine {

class Collider;
class Object;
struct Collision;

/// What happened to an object that a component watches.
enum class ObjectChange {
    Pose,    ///< its world pose went stale; not told again until that pose has been read
    Parent,  ///< it, or an object above it, got another parent
    Layer,
};

/// A behaviour or a capability of one object, called by the World as its life goes on.
///
/// A constructor only sets fields: it also runs for templates that are never woken, and `Owner()`
/// is not yet set. Work belongs in `OnCreate` and after.
class Component : public Tracked {
public:
    virtual ~Component();

    Object& Owner() const { return *owner; }

    /// The component's own switch.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    /// Switched on, woken, and on an object that is active in a live scene.
    bool ActiveAndEnabled() const { return running; }

    /// Removes this component alone, at the end of the frame. May be asked twice.
    void Destroy();

    /// Runs `routine` up to its first wait. It goes on while this component is disabled, and ends
    /// when the object is deactivated or the component destroyed. On an inactive object it does
    /// not start.
    RoutineHandle Run(Routine routine);
    /// Calls `action` after `seconds` of game time.
    RoutineHandle CallAfter(float seconds, std::function<void()> action);
    /// Calls `action` after `first` seconds of game time and then every `period`, at most once a
    /// frame.
    RoutineHandle CallEvery(float first, float period, std::function<void()> action);
    void StopAllRoutines();

    /// The name of the class, for messages.
    std::string TypeName() const;
    /// Whether the class is one of the engine's own and not a script of the game.
    bool IsBuiltIn() const;

protected:
    Component() = default;
    /// Asks for `OnObjectChanged` from now on.
    void WatchObject();

private:
    friend class LifeCycle;
    friend class Object;

    /// Lower goes first, in every callback. The same for all components of a class.
    virtual int ExecutionOrder() const { return 0; }

    /// Once, when the object first becomes active, even if the component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first frame or step callback.
    virtual void OnStart() {}
    // A component that does not override one of these three is struck from its list.
    virtual void OnStep() { unwanted |= stepBit; }
    virtual void OnFrame() { unwanted |= frameBit; }
    virtual void OnLateFrame() { unwanted |= lateBit; }
    virtual void OnDisable() {}
    /// Only for a component that was created.
    virtual void OnDestroy() {}

    // These reach every created component of an active object, disabled or not.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    /// Comes in the middle of the change: take a note, and neither read poses nor alter the tree.
    virtual void OnObjectChanged(ObjectChange) {}
    /// A component that draws adds its twin to `copy`. See `Object::CopyVisuals`.
    virtual void CopyVisualTo(Object& /*copy*/) const {}

    static constexpr unsigned char stepBit = 1, frameBit = 2, lateBit = 4;

    Object* owner = nullptr;
    std::vector<std::shared_ptr<RoutineTask>> routines;
    std::uint32_t term = 0;  ///< counts the times it stopped running; older list entries are void
    unsigned char unwanted = 0;
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool started = false;
    bool destroyed = false;
    bool watching = false;
};

}  // namespace engine
