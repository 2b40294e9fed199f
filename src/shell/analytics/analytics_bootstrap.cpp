/*
 * Loads the analytics service, checks its dependencies and sends events once that check has
 * passed. The ready flag and the service are kept per run; a queue holds early events and empties
 * itself when the ready signal is raised. Failures are logged as warnings and not passed on.
 */
#include "shell/analytics/analytics_bootstrap.h"

#include "engine/core/log.h"
#include "engine/scene/per_run.h"
#include "engine/scene/resources.h"

namespace Tarmavion {

using namespace engine;

namespace {

struct AnalyticsState {
    std::shared_ptr<AnalyticsService> service;
    bool ready = false;
};

void OnChecked(AnalyticsService::Status status) {
    switch (status) {
        case AnalyticsService::Status::Faulted:
            return LogWarning("The dependency check failed. Analytics is unavailable.");
        case AnalyticsService::Status::Unavailable:
            return LogWarning("The dependencies of analytics are unavailable.");
        case AnalyticsService::Status::Available:
            // The flag is set before the signal goes out, so subscribers already see IsReady as
            // true. A second Available stops here and raises nothing.
            if (std::exchange(PerRun<AnalyticsState>().ready, true)) return;
            LogInfo("Analytics is initialised.");
            return AnalyticsBootstrap::Initialized.Raise();
    }
}

void Send(const AnalyticsEvent& event) {
    try {
        PerRun<AnalyticsState>().service->LogEvent(event);
    } catch (const std::exception& failure) {
        LogWarning("The analytics event \"{}\" was lost: {}", event.name, failure.what());
    }
}

}  // namespace

void AnalyticsBootstrap::Initialize() {
    try {
        std::shared_ptr<AnalyticsService>& service = PerRun<AnalyticsState>().service;
        service = Resources::Load<AnalyticsService>(AnalyticsService::ResourcePath);
        if (!service) return OnChecked(AnalyticsService::Status::Unavailable);
        service->CheckDependencies(OnChecked);
    } catch (const std::exception& failure) {
        LogWarning("The dependency check of analytics failed to start: {}", failure.what());
    }
}

bool AnalyticsBootstrap::IsReady() {
    return PerRun<AnalyticsState>().ready;
}

AnalyticsQueue::AnalyticsQueue()
    : readiness(AnalyticsBootstrap::Initialized.Subscribe([this] { Flush(); })) {}

// Before readiness the first 32 events are kept in order, and a 33rd is dropped without a warning.
void AnalyticsQueue::Log(AnalyticsEvent event) {
    if (AnalyticsBootstrap::IsReady()) {
        Send(event);
    } else if (pending.size() < PendingLimit) {
        pending.push_back(std::move(event));
    }
}

void AnalyticsQueue::Flush() {
    // The list is emptied before sending, so the loop runs over its own copy, and an event that
    // fails to send is not tried again.
    for (const AnalyticsEvent& event : std::exchange(pending, {})) Send(event);
}

}  // namespace Tarmavion
