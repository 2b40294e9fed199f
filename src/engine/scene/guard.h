#pragma once

#include <exception>

#include "engine/core/assets.h"

namespace engine {

class Component;

/// Logs a failure under the name of the component it came from, if there is one.
void ReportFailure(const Component* source, const std::exception& failure);

/// Runs game code so that what it throws is logged and the frame goes on. A broken asset is let
/// through, since no later frame can do better.
template <class Action>
void Guarded(const Component* source, Action&& action) {
    try {
        action();
    } catch (const AssetError&) {
        throw;
    } catch (const std::exception& failure) {
        ReportFailure(source, failure);
    }
}

}  // namespace engine
