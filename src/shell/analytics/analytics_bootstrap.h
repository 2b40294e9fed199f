#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/signal.h"
#include "engine/services/analytics_service.h"

namespace Tarmavion {

/// Starts the analytics service and tells when it is ready. No failure of it reaches the game.
class AnalyticsBootstrap {
public:
    /// Raised once in a run, when `IsReady` becomes true.
    static inline engine::Signal<> Initialized;

    /// Start-up, before the first scene.
    static void Initialize();
    static bool IsReady();
};

/// Sends events, and holds the first few back while the service is not ready.
class AnalyticsQueue {
public:
    static constexpr std::size_t PendingLimit = 32;

    AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;

    void Log(engine::AnalyticsEvent event);

private:
    void Flush();

    std::vector<engine::AnalyticsEvent> pending;
    engine::Subscription readiness;
};

}  // namespace Tarmavion
