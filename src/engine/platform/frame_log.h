#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Notes when each frame was shown, from the program's start, and how long it took since the last
/// one, for finding the frames that stutter and how long the game takes to come up. It keeps the
/// notes in memory and writes them out when it ends.
class FrameLog {
public:
    /// Writes to `file` when it ends; an empty path logs nothing.
    explicit FrameLog(std::filesystem::path file);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    bool On() const { return !file.empty(); }
    /// Names what the frames show from now on, such as the scene.
    void Label(std::string_view label);
    /// Just after the frame has been handed to the screen.
    void NoteShown();

private:
    struct Entry {
        double atMilliseconds;
        double tookMilliseconds;
        int label;
    };

    void Write() const;

    std::filesystem::path file;
    std::chrono::steady_clock::time_point start;  ///< when the program was started
    std::chrono::steady_clock::time_point last;
    std::vector<Entry> entries;
    std::vector<std::string> labels{""};
};

}  // namespace engine
