#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Tarmavion::Career {

/// A named place of the career: a destination, a stop or the garage, with the radii at which the
/// player counts as there.
class CareerLocation final : public engine::Component {
public:
    std::string id;
    std::string displayName;         ///< given with the waypoint
    float arrivalRadius = 12.0f;     ///< metres
    float interactionRadius = 4.5f;  ///< metres
    bool supplyDestination = false;  ///< may be chosen for supply runs, parking jobs and taxi trips
    engine::Ref<engine::Object> vehicleCheckpoint;  ///< where a car is placed or must stop
    engine::Ref<engine::Object> conversationActor;

    engine::Vec3 Position() const { return Owner().Position(); }
    engine::Object* Checkpoint() const { return vehicleCheckpoint.Get(); }
    /// The character framed in conversations: the one set, else the first animated child, else
    /// the place itself.
    engine::Object& ConversationActor();
    bool Contains(engine::Vec3 position, bool interaction) const;

private:
    void OnEnable() override { actorResolved = false; }

    engine::Ref<engine::Object> cachedConversationActor;
    bool actorResolved = false;
};

}  // namespace Tarmavion::Career
