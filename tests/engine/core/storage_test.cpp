#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <fstream>

#include "engine/core/data_folder.h"
#include "engine/core/random.h"
#include "engine/core/sqlite_preferences.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Storage : public testing::Test {
protected:
    support::TempFolder folder;
    std::filesystem::path file = folder.Path() / "preferences.db";
};

TEST_F(Storage, WhatWasFlushedComesBackWithItsType) {
    const std::string awkward("'; Ə\0x", 7);
    {
        SqlitePreferences preferences(file);
        preferences.SetInt("int", -7);
        preferences.SetFloat("float", 2.0f);
        preferences.SetFloat("nan", std::nanf(""));
        preferences.SetString("text", awkward);
        preferences.SetString("", "");
        preferences.SetInt("deleted", 1);
        ASSERT_TRUE(preferences.Flush());
        preferences.Delete("deleted");
        ASSERT_TRUE(preferences.Flush());
        preferences.SetInt("unflushed", 1);
    }
    const SqlitePreferences preferences(file);
    EXPECT_EQ(preferences.GetInt("int"), -7);
    EXPECT_EQ(preferences.GetFloat("float"), 2.0f);
    EXPECT_TRUE(std::isnan(preferences.GetFloat("nan")));
    EXPECT_EQ(preferences.GetString("text"), awkward);
    EXPECT_EQ(preferences.GetString("", "absent"), "");
    EXPECT_FALSE(preferences.Has("deleted") || preferences.Has("unflushed"));
}

TEST_F(Storage, AFailedFlushWritesNothingAndCanBeTriedAgain) {
    SqlitePreferences preferences(file);
    Database other(file);
    other.Execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN new.key = 'b' "
        "BEGIN SELECT RAISE(ABORT, 'no room'); END");
    preferences.SetInt("a", 1);
    preferences.SetInt("b", 2);

    EXPECT_FALSE(preferences.Flush());
    support::ExpectError("no room");
    EXPECT_FALSE(SqlitePreferences(file).Has("a"));

    other.Execute("DROP TRIGGER refuse");
    EXPECT_TRUE(preferences.Flush());
    EXPECT_EQ(SqlitePreferences(file).GetInt("a"), 1);
}

TEST_F(Storage, EveryUnreadableFileIsKeptUnderItsOwnName) {
    for (const std::string number : {"1", "2"}) {
        std::ofstream(file) << "no-database-" << number;
        SqlitePreferences preferences(file);
        preferences.SetInt("a", 1);
        EXPECT_TRUE(preferences.Flush());
    }
    for (const std::string number : {"1", "2"}) {
        std::string kept;
        std::ifstream(file.string() + ".unreadable-" + number) >> kept;
        EXPECT_EQ(kept, "no-database-" + number);
    }
}

TEST_F(Storage, ASecondGameIsRefusedUntilTheFirstEnds) {
    {
        const DataFolder first(folder.Path() / "new");
        EXPECT_THAT([&] { DataFolder second(first.Path()); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }
    EXPECT_NO_THROW(DataFolder(folder.Path() / "new"));

    std::ofstream(file) << "a file";
    EXPECT_THAT([&] { DataFolder below(file / "data"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("cannot be written")));
}

constexpr int KeyCount = 8;

/// Long enough to span several pages, and different in every flush.
std::string ValueOf(int flush) {
    return std::string(6000 + flush % 7 * 900, static_cast<char>('a' + flush % 26));
}

/// Writes every key again and again, and sends the number of each finished flush to `report`.
[[noreturn]] void FlushUntilKilled(const std::filesystem::path& file, int report) noexcept {
    SqlitePreferences preferences(file);
    for (int flush = preferences.GetInt("flush") + 1;; ++flush) {
        preferences.SetInt("flush", flush);
        for (int key = 0; key < KeyCount; ++key) {
            preferences.SetString(std::to_string(key), ValueOf(flush));
        }
        if (!preferences.Flush() || write(report, &flush, sizeof flush) < 0) _exit(1);
    }
}

TEST_F(Storage, AKillWhileFlushingLeavesOneWholeFlush) {
    Random random(1);
    for (int round = 0; round < 200; ++round) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) FlushUntilKilled(file, reports[1]);
        close(reports[1]);

        int finished = 0;
        const bool started = read(reports[0], &finished, sizeof finished) > 0;
        usleep(random.Int(0, 3000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        while (read(reports[0], &finished, sizeof finished) > 0) continue;
        close(reports[0]);
        ASSERT_TRUE(started);

        const SqlitePreferences preferences(file);
        const int flush = preferences.GetInt("flush");
        ASSERT_THAT(flush, testing::AnyOf(finished, finished + 1));
        for (int key = 0; key < KeyCount; ++key) {
            ASSERT_TRUE(preferences.GetString(std::to_string(key)) == ValueOf(flush));
        }
    }
}

}  // namespace
}  // namespace engine
