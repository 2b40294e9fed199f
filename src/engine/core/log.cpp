/*
 * Sends each line to one shared output, either the coloured console or a sink set at run time,
 * under a single lock.
 */
#include "engine/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>

namespace engine {
namespace {

struct Output {
    Output() { console.set_pattern("%H:%M:%S %^%l%$: %v"); }

    std::mutex lock;
    spdlog::logger console{"", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::function<void(LogLevel, std::string_view)> sink;
};

Output& TheOutput() {
    static Output output;
    return output;
}

}  // namespace

void Log(LogLevel level, std::string_view text) {
    Output& output = TheOutput();
    const std::lock_guard guard(output.lock);
    // The sink runs with the lock held, so it must not log or redirect the log itself.
    if (output.sink) return output.sink(level, text);
    // In the order of `LogLevel`, whose value is the index.
    constexpr std::array levels{spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    output.console.log(levels[static_cast<int>(level)], text);
}

void RedirectLog(std::function<void(LogLevel, std::string_view)> sink) {
    Output& output = TheOutput();
    const std::lock_guard guard(output.lock);
    output.sink = std::move(sink);
}

}  // namespace engine
