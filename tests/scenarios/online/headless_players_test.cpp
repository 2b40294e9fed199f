#include <gmock/gmock.h>
#include <sys/wait.h>

#include <csignal>
#include <optional>
#include <thread>

#include "relay_server/transport/server.h"
#include "support/temp_folder.h"

using testing::HasSubstr;

namespace {

/// Our relay on a free port, and copies of the real program that play on it with no display.
class HeadlessPlayersDrawing : public testing::Test {
protected:
    HeadlessPlayersDrawing() {
        std::signal(SIGPIPE, SIG_IGN);
        server.emplace(options);
        serving = std::thread([this] { server->Run(); });
    }
    ~HeadlessPlayersDrawing() override {
        server->Stop();
        serving.join();
    }

    /// Starts a player on a data folder of its own; `Finish` gives its output.
    FILE* Launch(const std::string& name, const std::string& extra = "", int frames = 1500) {
        const auto program =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
            "tarmavion";
        const std::string command =
            "cd / && env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=/tmp '" + program.string() +
            "' --offscreen --size 640x360 --frames " + std::to_string(frames) + " --data-dir '" +
            (folder.Path() / name).string() +
            "' --relay https://localhost:" + std::to_string(server->Port()) + " --relay-ca '" +
            (options.dataFolder / "relay-cert.pem").string() + "' " + extra + " 2>&1";
        return popen(command.c_str(), "r");
    }

    static std::string Finish(FILE* pipe) {
        std::string output;
        for (int c; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
        pclose(pipe);
        return output.substr(output.rfind('{'));
    }

    support::TempFolder folder;
    QRX::Relay::ServerOptions options{.dataFolder = folder.Path() / "relay", .port = 0};
    std::optional<QRX::Relay::Server> server;
    std::thread serving;
};

TEST_F(HeadlessPlayersDrawing, TwoQuickPlayersStartedTogetherEndOnlineWithEachOther) {
    FILE* first = Launch("first");
    FILE* second = Launch("second");
    const std::string firstLine = Finish(first), secondLine = Finish(second);
    for (const std::string& line : {firstLine, secondLine})
        EXPECT_THAT(line, HasSubstr(R"("online":"Online","remote_players":1})"));
}

TEST_F(HeadlessPlayersDrawing, AnUnknownRoomLeavesThePlayerInErrorAlone) {
    EXPECT_THAT(Finish(Launch("alone", "--room nowhere", 30)),
                HasSubstr(R"("online":"Error","remote_players":0})"));
}

}  // namespace
