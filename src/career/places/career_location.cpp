/*
 * Finds the object to frame in conversations and tests whether a point lies within one of the
 * place's two radii.
 */
#include "career/places/career_location.h"

#include "engine/animation/animator.h"

namespace Tarmavion::Career {

using namespace engine;

Object& CareerLocation::ConversationActor() {
    if (Object* set = conversationActor.Get()) return *set;
    // The search runs again after OnEnable clears the flag or when the cached object is gone; with
    // no animator found the place itself is cached, so there is something to return.
    if (!actorResolved || !cachedConversationActor) {
        actorResolved = true;
        Object* found = nullptr;
        for (Object& child : Owner().Children()) {
            if (Animator* animator = child.GetInChildren<Animator>(Inactive::Include)) {
                found = &animator->Owner();
                break;
            }
        }
        cachedConversationActor = found ? Ref<Object>(*found) : Ref<Object>(Owner());
    }
    return *cachedConversationActor;
}

bool CareerLocation::Contains(Vec3 position, bool interaction) const {
    const float radius = interaction ? interactionRadius : arrivalRadius;
    return Distance(position, Position()) <= radius;
}

}  // namespace Tarmavion::Career
