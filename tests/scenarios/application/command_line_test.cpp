/*
 * Runs the built program as a child process through the shell and judges it by its exit code and
 * its printed output. Play puts the command together, reads the pipe to its end and returns both
 * in an Outcome; a test hands it options and, where needed, a wrapper command such as timeout. The
 * fixture's temporary folder serves as the data home of these runs.
 */
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "engine/core/data_folder.h"
#include "engine/core/json.h"
#include "support/temp_folder.h"

using testing::HasSubstr;

namespace {

struct Outcome {
    int exitCode;
    std::string output;
};

/// Runs the real program, from another working directory and with no display.
class CommandLineDrawing : public testing::Test {
protected:
    Outcome Play(const std::string& options, const std::string& wrapper = "") {
        // The program lies one folder above the test binary's own: /build/tests/scenarios leads to
        // /build/tarmavion.
        const auto program =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
            "tarmavion";
        // The display variables are removed before the wrapper runs, so a wrapper can still set
        // DISPLAY anew. Errors join the normal output through the redirection at the end.
        const std::string command =
            "cd / && env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=/tmp XDG_DATA_HOME='" +
            folder.Path().string() + "' " + wrapper + " '" + program.string() + "' " + options +
            " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        // The int keeps EOF apart from a byte of 0xFF. Reading to the end before pclose lets the
        // program finish its writing.
        for (int c; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
        const int status = pclose(pipe);
        // The status from pclose is in wait format: a raw 256 means exit code 1.
        return {WEXITSTATUS(status), output};
    }

    support::TempFolder folder;
};

TEST_F(CommandLineDrawing, EachMistakeGivesOneClearLine) {
    // Stays in scope through the loop, so this process holds the folder while the program asks for
    // it.
    const engine::DataFolder taken(folder.Path() / "taken");
    const auto blocked = folder.Path() / "blocked";
    // A directory stands where the database file belongs, so opening it as a file fails.
    std::filesystem::create_directories(blocked / "preferences.db");
    const std::pair<std::string, const char*> cases[] = {
        {"--fly", "--fly"},
        {"--size 12", "--size"},
        {"--quality 9", "--quality"},
        {"--screenshot a.png", "--frames"},
        {"--offscreen --scene Moon", "The scenes are: "},
        {"--offscreen --data-dir /proc/saves", "/proc/saves"},
        {"--offscreen --data-dir " + taken.Path().string(), "taken"},
        {"--data-dir " + blocked.string(), "blocked/preferences.db cannot be opened"},
        {"--frames 1", "no display"},
    };
    for (const auto& [options, message] : cases) {
        const Outcome outcome = Play(options);
        EXPECT_EQ(outcome.exitCode, 1) << options;
        EXPECT_THAT(outcome.output, HasSubstr(message));
        // Exactly one line break means one line of message, with no further log or usage text
        // around it.
        EXPECT_EQ(std::ranges::count(outcome.output, '\n'), 1) << outcome.output;
    }
}

TEST_F(CommandLineDrawing, AMeasuredRunReportsItsFramesAndSavesAPicture) {
    const auto picture = folder.Path() / "last.png";
    const Outcome outcome =
        Play("--offscreen --size 320x180 --frames 3 --screenshot " + picture.string());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    // Starts at the last opening brace to skip lines printed before the report. This relies on a
    // flat report, as a nested object would move the start.
    const auto report = engine::ParseJson(outcome.output.substr(outcome.output.rfind('{')));
    ASSERT_TRUE(report) << outcome.output;
    EXPECT_EQ(report->at("frames"), 3);
    EXPECT_GT(std::filesystem::file_size(picture), 0u);
}

TEST_F(CommandLineDrawing, SignalsEndItCleanly) {
    for (const std::string signal : {"INT", "TERM"}) {
        // After 3 s timeout sends the signal. With --preserve-status it returns the program's own
        // code instead of 124, so 0 means the program ended by itself in good order.
        const Outcome outcome =
            Play("--offscreen --size 320x180", "timeout --preserve-status -s " + signal + " 3");
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    }
}

TEST_F(CommandLineDrawing, AWindowOpensOnAnXServerWithoutGlx) {
    ASSERT_EQ(std::system("command -v Xvfb >/dev/null 2>&1"), 0) << "Xvfb is one of the packages";
    // The server writes the display number it took once it is ready.
    FILE* server = popen(
        "sh -c 'echo $$; exec Xvfb -displayfd 1 -extension GLX -nolisten tcp -screen 0 "
        "320x180x24 2>/dev/null'",
        "r");
    ASSERT_NE(server, nullptr);
    int pid = 0, display = -1;
    // The shell prints its process id and then becomes Xvfb by exec, so the id is the server's.
    // The read blocks until the display number follows.
    ASSERT_EQ(std::fscanf(server, "%d %d", &pid, &display), 2);
    const Outcome outcome = Play("--size 320x180 --frames 3",
                                 "timeout -s KILL 60 env DISPLAY=:" + std::to_string(display));
    // The server has to be told to stop first, because pclose waits for it to end.
    kill(pid, SIGTERM);
    pclose(server);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("\"frames\":3"));
}

}  // namespace
