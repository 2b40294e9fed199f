#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/services/analytics_service.h"

namespace engine {

/// Keeps analytics events on this device, a line of JSON each. When the file is full its older
/// half is dropped.
class AnalyticsFile final : public AnalyticsService {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr std::uintmax_t DefaultMaxBytes = 256 * 1024;

    explicit AnalyticsFile(const std::filesystem::path& folder,
                           std::uintmax_t maxBytes = DefaultMaxBytes)
        : path(folder / FileName), maxBytes(maxBytes) {}

    void CheckDependencies(std::function<void(Status)> done) override;
    void LogEvent(const AnalyticsEvent& event) override;

private:
    /// Keeps the whole lines within the last `bytes` of the file.
    void KeepNewest(std::uintmax_t bytes) const;

    std::filesystem::path path;
    std::uintmax_t maxBytes;
};

}  // namespace engine
