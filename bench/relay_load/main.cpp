// Starts a relay on this machine, fills its rooms with players who upload five times a second, and
// reports what that costs the relay and how late the samples reach their peers.
//
//     tarmavion-relay-load [players=3000] [seconds=60] [cores=2] [hostile=0] [idle=0]
//
// The relay runs on so many cores, pinned to the first of them, and the players on the others. The
// hostile clients flood it, trickle requests into it a byte at a time, and hold sockets open
// without signing in. With idle=1 the players only sign in and stay, which tells what a
// connection costs the relay by itself.

#include <fmt/format.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <numeric>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "hostile.h"
#include "wire/motion/motion_packet_codec.h"
#include "wire/room/snapshot_packet.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace fs = std::filesystem;
using namespace QRX::Multiplayer;
using namespace std::chrono_literals;
using asio::awaitable, asio::use_awaitable, engine::Json;

constexpr int roomSize = 15, tickMs = 200, mostPlayers = 20'000;
/// Enough threads of players that their own work never holds up what they measure.
constexpr int playersAThread = 800;
constexpr int slowestMs = 2000;
/// In uploads, five to a second.
constexpr int profileEvery = 50, chatEvery = 300;

const engine::SystemClock stopwatch;
std::uint32_t NowMs() {
    return static_cast<std::uint32_t>(stopwatch.RealSeconds() * 1000.0);
}

std::atomic<int> seated = 0, failed = 0;
std::atomic<bool> measuring = false, idle = false;
std::mutex failureLock;
std::string firstFailure;  ///< of the players that failed, the first one's

void Fail(std::exception_ptr failure) {
    ++failed;
    const std::lock_guard guard(failureLock);
    if (!firstFailure.empty()) return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& fault) {
        firstFailure = fault.what();
    }
}

/// The relay's process, with its own folder.
class Relay {
public:
    Relay(int cores, int players) {
        std::string name = fs::temp_directory_path() / "tarmavion-load-XXXXXX";
        folder = mkdtemp(name.data());
        // Every player comes from one address, and the hostile ones hold a few hundred more.
        engine::WriteFile(folder / "relay.json",
                          fmt::format(R"({{"maxConnectionsPerAddress": {0}, "maxConnections": {0},
            "maxRooms": {1}, "threads": {2},
            "connectionOpenings": {{"perSecond": 1e5, "burst": 1e5}},
            "anonymousRequests": {{"perSecond": 1e5, "burst": 1e5}},
            "newUsers": {{"perSecond": 1e5, "burst": 1e5}}}})",
                                      players + 2000, players / roomSize + 100, cores),
                          engine::Readers::Owner);

        const std::string command = fmt::format(
            "exec taskset -c 0-{2} '{0}' --port 0 --data-dir '{1}' --config '{1}/relay.json' "
            "2>'{1}/log'",
            (fs::read_symlink("/proc/self/exe").parent_path() / "tarmavion-relay").string(),
            folder.string(), cores - 1);
        const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
        posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(arguments), environ);
        for (int tries = 0; tries < 100 && port == 0; ++tries) {
            std::this_thread::sleep_for(100ms);
            const std::string log = engine::ReadFile(folder / "log").value_or("");
            port = engine::ParseInt(log.substr(log.rfind(' ') + 1)).value_or(0);
        }
    }
    ~Relay() {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        fs::remove_all(folder);
    }

    double CpuSeconds() const {
        clockid_t clock{};
        timespec used{};
        clock_getcpuclockid(pid, &clock);
        clock_gettime(clock, &used);
        return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
    }
    double ResidentKilobytes() const {
        double total = 0, resident = 0;
        std::ifstream(fmt::format("/proc/{}/statm", pid)) >> total >> resident;
        return resident * getpagesize() / 1000.0;
    }

    fs::path folder;
    int port = 0;

private:
    pid_t pid = 0;
};

/// One thread's players and what they have seen.
struct Crowd {
    std::vector<std::int64_t> delays =
        std::vector<std::int64_t>(slowestMs + 1);  ///< by millisecond
    std::int64_t lost = 0;
    RelaySnapshotPacket packet;
    std::vector<VehicleMotionSample> samples;
    asio::io_context events{1};
};

class Player {
public:
    Player(Crowd& crowd, asio::ssl::context& tls)
        : crowd(crowd), stream(crowd.events, tls), timer(crowd.events) {}

    static awaitable<void> Play(std::shared_ptr<Player> self, int number, int port) {
        co_await self->SignIn(number, port);
        if (idle) {
            ++seated;
            while (true) co_await self->Read();
        }
        co_await self->Join(number);
        ++seated;
        asio::co_spawn(self->crowd.events, Upload(self), asio::detached);
        while (true) self->Hear(co_await self->Read());
    }

private:
    awaitable<void> SignIn(int number, int port) {
        timer.expires_after(number * 7ms);
        co_await timer.async_wait(use_awaitable);
        const asio::ip::tcp::endpoint relay(asio::ip::address_v4::loopback(),
                                            static_cast<std::uint16_t>(port));
        co_await beast::get_lowest_layer(stream).async_connect(relay, use_awaitable);
        beast::get_lowest_layer(stream).set_option(asio::ip::tcp::no_delay(true));
        co_await stream.next_layer().async_handshake(asio::ssl::stream_base::client, use_awaitable);
        stream.set_option(
            beast::websocket::stream_base::decorator([](beast::websocket::request_type& request) {
                request.set(beast::http::field::sec_websocket_protocol, "qrx-relay.v1");
            }));
        co_await stream.async_handshake("localhost", "/relay", use_awaitable);

        co_await Ask(R"("Config","Game":"tarmavion","ProtocolVersion":"4","MatchVersion":"5")");
        co_await Ask(R"("Auth")");
        co_await Ask(fmt::format(
            R"("SetPlayerProfile","PlayerProfileVersion":"1","ProfileData":"{}")", Profile()));
    }

    awaitable<void> Join(int number) {
        const Json room = co_await Ask(fmt::format(
            R"("JoinRoom","RoomID":"Room{}","JoinMode":"auto","CreateIfMissing":"1","PlayerProfileVersion":"1","RoomModules":"connectionQuality")",
            number / roomSize));
        generation = room.at("generation");
        revision = room.at("rev");
        co_await Ask(R"("SubscribeRoomUpdates","Channels":"status")");
    }

    /// About as long as a tuned car's.
    static std::string Profile() {
        std::string payload;
        for (int i = 0; i < 400; ++i) payload += "YWJj";
        return payload;
    }

    awaitable<Json> Ask(std::string fields) {
        const std::string frame = R"({"id":1,"fields":{"Request":)" + fields + "}}";
        co_await stream.async_write(asio::buffer(frame), use_awaitable);
        // Once seated, snapshots may come before the answer.
        Json answer;
        do {
            const std::string_view text = co_await Read();
            answer = text.starts_with('{') ? Json::parse(text) : Json();
        } while (!answer.contains("id"));
        const std::string body = answer.at("body");
        Json reply = Json::parse(body.substr(body.find('?') + 1));
        if (reply.value("ok", false) != true)
            throw std::runtime_error(fmt::format("refused: {}", body));
        co_return reply;
    }

    /// A request whose answer is not awaited.
    awaitable<void> Tell(std::string fields) {
        const std::string frame = R"({"id":2,"fields":{"Request":)" + fields + "}}";
        co_await stream.async_write(asio::buffer(frame), use_awaitable);
    }

    awaitable<std::string_view> Read() {
        incoming.clear();
        co_await stream.async_read(incoming, use_awaitable);
        co_return std::string_view(static_cast<const char*>(incoming.data().data()),
                                   incoming.size());
    }

    static awaitable<void> Upload(std::shared_ptr<Player> self) {
        self->timer.expires_after(0ms);
        std::array<VehicleMotionSample, 2> samples;
        for (int sequence = 1;; ++sequence) {
            for (int i = 0; i < 2; ++i) {
                samples[i].Sequence = 2 * sequence - 1 + i;
                samples[i].SenderTimeMs = NowMs();
                samples[i].Wheels = {true, true};
                samples[i].Character.HasValue = true;
            }
            const std::string frame =
                fmt::format("U?{}|{}|{}|{:d}^%{}%", sequence, self->revision, self->generation,
                            sequence % 25 == 0, MotionPacketCodec::Encode(samples, true, true));
            co_await self->stream.async_write(asio::buffer(frame), use_awaitable);
            // A game's other traffic: its profile again once a scratch has changed it, and now
            // and then a line of chat.
            if (sequence % profileEvery == 0) {
                co_await self->Tell(fmt::format(
                    R"("SetPlayerProfile","PlayerProfileVersion":"1","ProfileData":"{}YWJ{}")",
                    Profile(), static_cast<char>('a' + sequence % 4)));
            }
            if (sequence % chatEvery == 0)
                co_await self->Tell(R"("SendUserMsg","Message":"see you at the bridge")");
            self->timer.expires_at(self->timer.expiry() + tickMs * 1ms);
            co_await self->timer.async_wait(use_awaitable);
        }
    }

    void Hear(std::string_view frame) {
        if (frame.starts_with('{')) return;  // answers and events
        // A refusal in place of a snapshot says why.
        if (!frame.starts_with("GetRoomDataONLINE?"))
            throw std::runtime_error(fmt::format("refused: {}", frame.substr(0, 300)));
        std::string error;
        if (!SnapshotPacketParser::TryParseRuntime(frame.substr(frame.find('?') + 1), true, 4096,
                                                   crowd.packet, error))
            throw std::runtime_error(error);
        revision = crowd.packet.RoomRevision;
        for (const SnapshotPlayerState& row : crowd.packet.Players) {
            bool present = false;
            MotionPacketCodec::TryDecode(row.Motion, crowd.samples, present);
            for (const VehicleMotionSample& sample : crowd.samples) {
                int& last = lastSequences[row.UserId];
                if (sample.Sequence <= last) continue;
                if (last > 0) crowd.lost += sample.Sequence - last - 1;
                last = sample.Sequence;
                if (measuring)
                    ++crowd.delays[std::min<std::uint32_t>(NowMs() - sample.SenderTimeMs,
                                                           slowestMs)];
            }
        }
    }

    Crowd& crowd;
    beast::websocket::stream<asio::ssl::stream<asio::ip::tcp::socket>, false> stream;
    beast::flat_buffer incoming;
    asio::steady_timer timer;
    std::string generation;
    int revision = 0;
    std::unordered_map<int, int> lastSequences;
};

void Report(std::span<const Crowd> crowds, double cores, double kilobytes) {
    std::int64_t heard = 0, lost = 0;
    for (const Crowd& crowd : crowds) {
        heard += std::reduce(crowd.delays.begin(), crowd.delays.end());
        lost += crowd.lost;
    }
    // The delay within which so many hundredths of the samples were heard.
    const auto within = [&](int percent) {
        int ms = -1;
        for (std::int64_t counted = 0; counted < heard * percent / 100;) {
            ++ms;
            for (const Crowd& crowd : crowds) counted += crowd.delays[ms];
        }
        return ms;
    };
    const double perConnection = kilobytes / std::max(1, seated.load());
    if (idle) {
        return fmt::print(
            "players {} signed in and idle, failed {}, relay {:.2f} cores and {:.0f} KB "
            "a connection\n",
            seated.load(), failed.load(), cores, perConnection);
    }
    fmt::print(
        "players {}, failed {}, samples heard {}, lost {}, half within {} ms, 99 % within {} ms, "
        "relay {:.2f} cores and {:.0f} KB a connection\n",
        seated.load(), failed.load(), heard, lost, within(50), within(99), cores, perConnection);
}

/// Leaves the relay's cores to it: the players' own work is not the relay's to pay for.
void KeepOffCores(int relayCores) {
    cpu_set_t others;
    CPU_ZERO(&others);
    const int count = static_cast<int>(std::thread::hardware_concurrency());
    for (int core = relayCores; core < count; ++core) CPU_SET(core, &others);
    if (CPU_COUNT(&others) > 0) sched_setaffinity(0, sizeof others, &others);
}

}  // namespace

int main(int argc, char** argv) {
    const auto argument = [&](int index, int fallback, int most) {
        return std::clamp(
            index < argc ? engine::ParseInt(argv[index]).value_or(fallback) : fallback, 1, most);
    };
    const int players = argument(1, 3000, mostPlayers), seconds = argument(2, 60, 600),
              relayCores = argument(3, 2, 64);
    const int hostile = argc > 4 ? std::clamp(engine::ParseInt(argv[4]).value_or(0), 0, 64) : 0;
    idle = argc > 5 && engine::ParseInt(argv[5]).value_or(0) != 0;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    const Relay relay(relayCores, players);
    if (relay.port == 0) return fmt::print(stderr, "The relay did not start.\n"), EXIT_FAILURE;
    KeepOffCores(relayCores);
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.load_verify_file(relay.folder / "relay-cert.pem");
    tls.set_verify_mode(asio::ssl::verify_peer);

    const int others = static_cast<int>(std::thread::hardware_concurrency()) - relayCores;
    std::vector<Crowd> crowds(static_cast<std::size_t>(
        std::clamp((players + playersAThread - 1) / playersAThread, 3, std::max(3, others))));
    for (int number = 0; number < players; ++number) {
        Crowd& crowd = crowds[static_cast<std::size_t>(number) % crowds.size()];
        asio::co_spawn(crowd.events,
                       Player::Play(std::make_shared<Player>(crowd, tls), number, relay.port),
                       Fail);
    }
    asio::io_context strangers{1};
    load::StartHostileClients(strangers, tls, relay.port, hostile);
    std::vector<std::jthread> threads;
    for (Crowd& crowd : crowds) threads.emplace_back([&] { crowd.events.run(); });
    threads.emplace_back([&] { strangers.run(); });

    for (const double limit = stopwatch.RealSeconds() + 60 + players * 0.007;
         seated + failed < players && stopwatch.RealSeconds() < limit;)
        std::this_thread::sleep_for(100ms);
    std::this_thread::sleep_for(1s);
    const double cpuBefore = relay.CpuSeconds();
    measuring = true;
    std::this_thread::sleep_for(seconds * 1s);
    const double cores = (relay.CpuSeconds() - cpuBefore) / seconds,
                 kilobytes = relay.ResidentKilobytes();
    for (Crowd& crowd : crowds) crowd.events.stop();
    strangers.stop();
    threads.clear();

    Report(crowds, cores, kilobytes);
    if (failed > 0) fmt::print("The first player to fail: {}\n", firstFailure);
    return failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
