#include <gmock/gmock.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>

#include "engine/core/random.h"
#include "engine/core/sqlite_preferences.h"
#include "engine/scene/world.h"
#include "player_data/document/document_json.h"
#include "player_data/user_data_service.h"
#include "support/temp_folder.h"

namespace QRX::UserData {
namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int CarCount = 12;   // enough for a save that spans several pages
constexpr int Coins = 10;      // credited with each save
constexpr int Games = 16;      // side by side, since most of the time goes in waiting for the disk
constexpr int KillsEach = 20;  // so 320 in all
/// Sent instead of the revision found, when the save found was not whole.
constexpr std::int64_t Torn = -1;

/// What every car of a save holds, which differs from one save to the next.
float TintOf(std::int64_t revision) {
    return static_cast<float>(revision % 100) / 100.0f;
}

/// Whether a save that a run of `SaveUntilKilled` left is one whole save, in every part.
bool IsWhole(const Preferences& preferences) {
    std::optional<ParsedDocument> parsed;
    try {
        parsed = ParseDocument(preferences.GetString(UserDataConstants::PrefsKey));
    } catch (const std::exception&) {
        return false;
    }
    if (!parsed || preferences.FilesSetAside() > 0) return false;
    const UserDataDocument& saved = parsed->document;
    const std::int64_t revision = saved.meta.saveRevision;
    // The first save is the fresh document of the first start, with one car and nothing earned.
    const std::size_t cars = revision == 1 ? 1 : CarCount;
    const auto coins = ValueAt(saved.privateData.currencies, "coins");
    bool whole = saved.publicProfile.vehicles.size() == cars &&
                 (revision == 1 ? !coins : coins == (revision - 1) * Coins);
    for (const auto& [id, profile] : saved.publicProfile.vehicles) {
        whole = whole && (revision == 1 || profile.cosmetics.tint == TintOf(revision));
    }
    return whole;
}

/// Plays a game that does nothing but earn and save, until it is killed. It first sends the
/// revision of the save that it found, or `Torn`; then the revision of each save that was
/// reported written.
[[noreturn]] void SaveUntilKilled(const fs::path& folder, bool firstRun, int report) noexcept {
    const auto send = [report](std::int64_t revision) {
        if (write(report, &revision, sizeof revision) != sizeof revision) _exit(1);
    };
    ManualClock clock;
    SqlitePreferences preferences(folder / "preferences.db");
    World world({clock, preferences, folder});
    const bool whole = firstRun || IsWhole(preferences);
    UserDataDocument& document = UserDataService::Current();
    send(whole ? document.meta.saveRevision : Torn);
    for (;;) {
        ++document.meta.saveRevision;
        document.privateData.currencies["coins"] += Coins;
        for (int car = 0; car < CarCount; ++car) {
            auto& cosmetics =
                UserDataService::GetOrCreateVehicleProfile(MakeVehicleId(car), car).cosmetics;
            cosmetics.hasTint = true;
            cosmetics.tint = TintOf(document.meta.saveRevision);
        }
        if (!UserDataService::SaveNow() || preferences.FilesSetAside() > 0) _exit(1);
        send(document.meta.saveRevision);
    }
}

/// One game that is started, killed at a random moment and started again, and that checks on each
/// start the save that it finds.
struct Game {
    support::TempFolder folder;
    pid_t process = -1;
    int reports = -1;
    bool alive = false;
    bool started = false;       ///< it has said what it found, and is saving
    std::int64_t reported = 0;  ///< the last revision reported written
    std::int64_t found = 0;     ///< the revision of the save found at the start
    std::chrono::steady_clock::time_point killAt;
    int kills = 0;

    Game() = default;
    Game(const Game&) = delete;
    ~Game() {
        if (alive) Kill();
    }

    void Start() {
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("No pipe");
        process = fork();
        if (process < 0) throw std::runtime_error("No fork");
        if (process == 0) SaveUntilKilled(folder.Path(), kills == 0, ends[1]);
        close(ends[1]);
        reports = ends[0];
        alive = true;
        started = false;
    }

    /// Reads one report; false once the game has closed its end.
    bool Read(std::int64_t& revision) const {
        return read(reports, &revision, sizeof revision) == sizeof revision;
    }

    void Kill() {
        kill(process, SIGKILL);
        waitpid(process, nullptr, 0);
        for (std::int64_t revision = 0; Read(revision);) reported = revision;
        close(reports);
        alive = false;
        ++kills;
    }
};

TEST(SaveKills, EverySaveReportedWrittenSurvivesAKillAtAnyMoment) {
    Random random(7);
    std::array<Game, Games> games;
    for (Game& game : games) game.Start();

    for (int left = Games * KillsEach; left > 0;) {
        std::array<pollfd, Games> waits{};
        for (int index = 0; index < Games; ++index) {
            const Game& game = games[index];
            waits[index] = {game.alive && !game.started ? game.reports : -1, POLLIN, 0};
        }
        poll(waits.data(), waits.size(), 1);

        const auto now = std::chrono::steady_clock::now();
        for (int index = 0; index < Games; ++index) {
            Game& game = games[index];
            if (!game.alive) continue;
            if (!game.started) {
                if (!(waits[index].revents & POLLIN)) continue;
                ASSERT_TRUE(game.Read(game.found));
                if (game.kills > 0) {
                    ASSERT_THAT(game.found, testing::AnyOf(game.reported, game.reported + 1))
                        << "after kill " << game.kills << " of game " << index;
                }
                // From now on it is saving, and the kill may come at any moment.
                game.reported = game.found;
                game.started = true;
                game.killAt = now + std::chrono::microseconds(random.Int(0, 4000));
            } else if (now >= game.killAt) {
                game.Kill();
                --left;
                if (game.kills < KillsEach) game.Start();
            }
        }
    }

    ManualClock clock;
    Preferences none;
    const World reader({clock, none});
    for (const Game& game : games) {
        const SqlitePreferences last(game.folder.Path() / "preferences.db");
        EXPECT_TRUE(IsWhole(last));
        const std::int64_t revision =
            ParseDocument(last.GetString(UserDataConstants::PrefsKey))->document.meta.saveRevision;
        EXPECT_THAT(revision, testing::AnyOf(game.reported, game.reported + 1));
    }
}

}  // namespace
}  // namespace QRX::UserData
