#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// Something that happened in the game, with its parameters in order.
struct AnalyticsEvent {
    struct Parameter {
        std::string name;
        std::variant<std::string, std::int64_t, double> value;
    };

    std::string name;
    std::vector<Parameter> parameters;
};

/// Where analytics events go.
class AnalyticsService {
public:
    /// The resource that the game sends its events to.
    static constexpr const char* ResourcePath = "AnalyticsService";

    enum class Status { Available, Unavailable, Faulted };

    virtual ~AnalyticsService() = default;

    /// Finds out whether events can be taken, and tells `done` on the main thread, at once or
    /// later. May throw instead.
    virtual void CheckDependencies(std::function<void(Status)> done) = 0;
    /// Throws when the event is lost.
    virtual void LogEvent(const AnalyticsEvent& event) = 0;
};

}  // namespace engine
