#include "engine/platform/frame_log.h"

#include <fmt/format.h>
#include <fmt/os.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Set while the program loads, before anything of the game has run.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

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
