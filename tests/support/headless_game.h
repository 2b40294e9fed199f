#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace support {

/// Starts a copy of the game beside this test's program, with no display, on a data folder of its
/// own, playing `frames` frames on the relay at `port` that trusts `certificate`. `LastLine` gives
/// the line it ends with.
inline FILE* LaunchHeadlessGame(int port, const std::filesystem::path& certificate,
                                const std::filesystem::path& dataFolder, int frames,
                                const std::string& extra = "") {
    const auto program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "tarmavion";
    const std::string command = "cd / && env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=/tmp '" +
                                program.string() + "' --offscreen --size 640x360 --frames " +
                                std::to_string(frames) + " --data-dir '" + dataFolder.string() +
                                "' --relay https://localhost:" + std::to_string(port) +
                                " --relay-ca '" + certificate.string() + "' " + extra + " 2>&1";
    return popen(command.c_str(), "r");
}

/// Waits for the game to end, and gives its last line: its frame times and online state.
inline std::string LastLine(FILE* pipe) {
    std::string output;
    for (int c; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
    pclose(pipe);
    return output.substr(output.rfind('{'));
}

}  // namespace support
