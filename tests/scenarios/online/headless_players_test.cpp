#include <gmock/gmock.h>
#include <sys/wait.h>

#include <csignal>
#include <optional>
#include <thread>

#include "relay_server/transport/server.h"
#include "support/headless_game.h"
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

    /// Starts a player on a data folder of its own; `Finish` gives its last line.
    FILE* Launch(const std::string& name, const std::string& extra = "", int frames = 1500) {
        return support::LaunchHeadlessGame(server->Port(), options.dataFolder / "relay-cert.pem",
                                           folder.Path() / name, frames, extra);
    }
    static std::string Finish(FILE* pipe) { return support::LastLine(pipe); }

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
