#include "engine/platform/frame_log.h"

#include <fmt/format.h>
#include <fmt/os.h>

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

/// When the process was started, which comes before its libraries are loaded; where the system
/// does not tell, when this file's statics are made, before anything of the game has run.
Clock::time_point ProcessStart() {
    const Clock::time_point now = Clock::now();
    std::ifstream status("/proc/self/stat");
    std::string line;
    timespec sinceBoot{};
    if (!std::getline(status, line) || clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0) return now;
    // The command's name is in brackets and may hold spaces; the start is the 20th field after.
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    std::string field;
    for (int i = 0; i < 19; ++i) fields >> field;
    long long startTicks = 0;
    if (!(fields >> startTicks)) return now;
    const double seconds =
        static_cast<double>(sinceBoot.tv_sec) + sinceBoot.tv_nsec * 1e-9 -
        static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    if (seconds < 0.0 || seconds > 60.0) return now;
    return now -
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

const Clock::time_point programStart = ProcessStart();

}  // namespace

FrameLog::FrameLog(std::filesystem::path file)
    : file(std::move(file)), start(programStart), last(programStart) {
    // Enough for several minutes, so that noting a frame does not itself cost a frame.
    if (On()) entries.reserve(1 << 16);
}

FrameLog::~FrameLog() {
    if (!On()) return;
    try {
        Write();
    } catch (const std::exception& failure) {
        LogWarning("Cannot write the frame log {}: {}", file.string(), failure.what());
    }
}

void FrameLog::Label(std::string_view label) {
    if (!On() || labels.back() == label) return;
    labels.emplace_back(label);
}

void FrameLog::NoteShown() {
    if (!On()) return;
    using Milliseconds = std::chrono::duration<double, std::milli>;
    const auto now = std::chrono::steady_clock::now();
    entries.push_back({Milliseconds(now - start).count(), Milliseconds(now - last).count(),
                       static_cast<int>(labels.size()) - 1});
    last = now;
}

void FrameLog::Write() const {
    fmt::ostream out = fmt::output_file(file.string());
    out.print("frame\tshown_ms\tframe_ms\tshowing\n");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        out.print("{}\t{:.1f}\t{:.1f}\t{}\n", i, entry.atMilliseconds, entry.tookMilliseconds,
                  labels[entry.label]);
    }
}

}  // namespace engine
