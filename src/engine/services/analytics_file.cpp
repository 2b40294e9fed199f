/*
 * Appends each event to a local log as one line of JSON and trims the log when the next line would
 * not fit. LogEvent formats the event and checks its size before it touches the file, and a failed
 * write reaches the caller as an exception.
 */
#include "engine/services/analytics_file.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/time.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string LineOf(const AnalyticsEvent& event) {
    using nlohmann::ordered_json;
    ordered_json parameters = ordered_json::object();
    for (const AnalyticsEvent::Parameter& parameter : event.parameters) {
        // A repeated parameter name overwrites the earlier value.
        std::visit([&](const auto& value) { parameters[parameter.name] = value; }, parameter.value);
    }
    const auto time = std::chrono::floor<std::chrono::seconds>(Time::Utc().time_since_epoch());
    const ordered_json record{
        {"time", time.count()}, {"event", event.name}, {"parameters", parameters}};
    // Line breaks inside strings are escaped, so a record stays on one line, as KeepNewest needs.
    // Invalid UTF-8 is replaced instead of throwing.
    return record.dump(-1, ' ', false, ordered_json::error_handler_t::replace) + '\n';
}

void Write(const fs::path& path, std::string_view text, std::ios::openmode mode) {
    std::ofstream file(path, std::ios::binary | mode);
    // Streams do not throw by default, and an error first met on closing would go unseen, hence
    // the flush.
    if (!(file << text).flush()) throw std::runtime_error("Cannot write " + path.string());
}

}  // namespace

void AnalyticsFile::CheckDependencies(std::function<void(Status)> done) {
    // Append mode creates a missing file and leaves existing events alone.
    const bool writable = std::ofstream(path, std::ios::app).is_open();
    done(writable ? Status::Available : Status::Unavailable);
}

void AnalyticsFile::LogEvent(const AnalyticsEvent& event) {
    const std::string line = LineOf(event);
    // With 262144 bytes, trimming leaves at most 131072, so a line of up to 131072 still fits.
    if (line.size() > maxBytes / 2) throw std::length_error("The event is too large.");
    if (fs::exists(path) && fs::file_size(path) + line.size() > maxBytes) KeepNewest(maxBytes / 2);
    Write(path, line, std::ios::app);
}

void AnalyticsFile::KeepNewest(std::uintmax_t bytes) const {
    std::ifstream file(path, std::ios::binary);
    file.seekg(-static_cast<std::streamoff>(bytes), std::ios::end);
    // The seek can land in the middle of a line, whose remainder is dropped here.
    file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    const std::string newest{std::istreambuf_iterator<char>(file), {}};

    // A failed write spoils only the draft; the old log stays until the rename.
    const fs::path draft = fs::path(path) += ".new";
    Write(draft, newest, std::ios::trunc);
    fs::rename(draft, path);
}

}  // namespace engine
