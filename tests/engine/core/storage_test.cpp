/*
 * Runs the preferences and the data folder against real files in a temporary folder. A typical
 * test saves through one SqlitePreferences, then locks or damages the file or kills the writer,
 * and reads it back through a new object, so that the values checked come from disk and not from
 * memory. Changes wait in memory until Flush, which writes them as one unit or returns false. A
 * file that cannot be used is set aside under a numbered name, and the values that can still be
 * read move to a fresh one.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>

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
    // Initialised from folder, so it has to be declared after it.
    std::filesystem::path file = folder.Path() / "preferences.db";
};

TEST_F(Storage, WhatWasFlushedComesBackWithItsType) {
    // The explicit length of 7 bytes keeps the zero byte and the x after it; the quote would break
    // a statement pasted together from text.
    const std::string awkward("'; Ə\0x", 7);
    {
        SqlitePreferences preferences(file);
        preferences.SetInt("int", -7);
        preferences.SetFloat("float", 2.0f);
        // SQLite turns a bound NaN into NULL, so a plain round trip through a real value would
        // lose it.
        preferences.SetFloat("nan", std::nanf(""));
        preferences.SetString("text", awkward);
        preferences.SetString("", "");
        preferences.SetInt("deleted", 1);
        ASSERT_TRUE(preferences.Flush());
        preferences.Delete("deleted");
        ASSERT_TRUE(preferences.Flush());
        // Closing the preferences does not save: this key is gone when the file is opened again.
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

TEST_F(Storage, AFlushThatFindsTheFileBusyWritesNothingAndCanBeTriedAgain) {
    SqlitePreferences preferences(file);
    Database other(file);
    // IMMEDIATE takes the write lock at once, without waiting for a first write, so the flush
    // below meets a locked file.
    other.Execute("BEGIN IMMEDIATE");
    preferences.SetInt("a", 1);

    EXPECT_FALSE(preferences.Flush());
    support::ExpectError("locked");
    other.Execute("ROLLBACK");
    EXPECT_FALSE(SqlitePreferences(file).Has("a"));

    // The failed flush kept the change pending, so it succeeds without a second SetInt. A busy
    // file is not a damaged one, hence no file set aside.
    EXPECT_TRUE(preferences.Flush());
    EXPECT_EQ(SqlitePreferences(file).GetInt("a"), 1);
    EXPECT_EQ(preferences.FilesSetAside(), 0);
}

TEST_F(Storage, ANumbersRowThatHoldsTextKeepsTheTextUnlessItIsTheNumber) {
    { SqlitePreferences(file).Flush(); }
    // The empty flush before this creates the table. Kind 0 marks an integer row and kind 1 a
    // float row. The text '42' is wholly a number and reads as 42, while 'half' and the blank stay
    // strings.
    Database(file).Execute(
        "INSERT INTO preferences VALUES ('save', 0, '{\"coins\":700}'), ('ratio', 1, 'half'), "
        "('count', 0, '42'), ('share', 1, '2.5'), ('plain', 0, 7), ('blank', 0, '')");
    const SqlitePreferences preferences(file);
    EXPECT_EQ(preferences.GetString("save"), R"({"coins":700})");
    EXPECT_EQ(preferences.GetString("ratio"), "half");
    EXPECT_EQ(preferences.GetInt("count"), 42);
    EXPECT_EQ(preferences.GetFloat("share"), 2.5f);
    EXPECT_EQ(preferences.GetInt("plain"), 7);
    EXPECT_EQ(preferences.GetString("blank", "absent"), "");
}

/// Overwrites bytes of a closed database file.
void Damage(const std::filesystem::path& file, std::streamoff at, std::string_view bytes) {
    // Opening for both reading and writing keeps the other bytes; out alone would empty the file.
    // The file must already exist.
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(at);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::streamoff IndexPageOffset(const std::filesystem::path& file) {
    Database database(file);
    Statement root = database.Prepare("SELECT rootpage FROM sqlite_master WHERE type = 'index'");
    Statement size = database.Prepare("PRAGMA page_size");
    if (!root.Step() || !size.Step()) throw std::runtime_error("No index");
    // SQLite numbers pages from 1, so with 4096-byte pages a root on page 3 starts at byte 8192.
    return (root.Integer(0) - 1) * size.Integer(0);
}

TEST_F(Storage, AFileThatCannotTakeASaveIsSetAsideAndEverythingGoesOnInAFreshOne) {
    // The damages differ in when they show. The trigger lets "a" in and fails on "b", in the
    // middle of a flush. The foreign table still gives up its rows, but an insert that names no
    // owner breaks NOT NULL. The last two spoil the bytes of the file itself.
    const std::map<std::string, std::function<void()>> damages{
        {"a trigger that refuses",
         [&] {
             Database(file).Execute(
                 "CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN new.key = 'b' "
                 "BEGIN SELECT RAISE(ABORT, 'no room'); END");
         }},
        {"a foreign table",
         [&] {
             Database(file).Execute(
                 "ALTER TABLE preferences RENAME TO old; "
                 "CREATE TABLE preferences (key TEXT PRIMARY KEY, kind, value, owner NOT NULL); "
                 "INSERT INTO preferences SELECT *, 1 FROM old; DROP TABLE old");
         }},
        {"a flipped freelist pointer",
         [&] { Damage(file, 32, std::string("\x7f\xff\xff\xf0\x00\x00\x00\x01", 8)); }},
        {"a damaged index page",
         [&] { Damage(file, IndexPageOffset(file), std::string(512, '\x5a')); }},
    };
    for (const auto& [name, damage] : damages) {
        // Each case needs an empty folder, or the file set aside by the case before would already
        // hold the name ending in -1.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        {
            SqlitePreferences preferences(file);
            preferences.SetString("kept", "progress");
            ASSERT_TRUE(preferences.Flush());
        }
        damage();

        SqlitePreferences preferences(file);
        int notices = 0;
        const Subscription counter = preferences.setAside.Subscribe([&] { ++notices; });
        preferences.SetInt("a", 1);
        preferences.SetInt("b", 2);
        EXPECT_TRUE(preferences.Flush()) << name;
        preferences.SetInt("c", 3);
        EXPECT_TRUE(preferences.Flush()) << name;
        EXPECT_EQ(preferences.FilesSetAside(), 1) << name;
        // A file set aside while the preferences were being opened is gone before the counter
        // subscribes, so zero notices are also right.
        EXPECT_LE(notices, 1) << name;

        const SqlitePreferences reopened(file);
        EXPECT_EQ(reopened.GetString("kept"), "progress") << name;
        EXPECT_EQ(reopened.GetInt("a") + reopened.GetInt("b") + reopened.GetInt("c"), 6) << name;
        EXPECT_TRUE(std::filesystem::exists(file.string() + ".unreadable-1")) << name;
    }
}

TEST_F(Storage, AFileThatCanOnlyBeReadIsSetAsideAtOnce) {
    {
        SqlitePreferences preferences(file);
        preferences.SetString("kept", "progress");
        ASSERT_TRUE(preferences.Flush());
    }
    // Root may write any file, so the test then runs as somebody else, who may change the folder.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    // The child gives up its user for good, which the test process itself must not do.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process may no longer change it. Exit
        // code 2 tells this failure from a wrong result, which gives 1.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        SqlitePreferences preferences(file);
        preferences.SetInt("a", 1);
        // The count is checked before Flush, since opening the file must already have set it
        // aside. _exit skips destructors, so the child does not clean up objects that belong to
        // the parent.
        _exit(preferences.FilesSetAside() == 1 && preferences.Flush() ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_EQ(status, 0);
    const SqlitePreferences reopened(file);
    EXPECT_EQ(reopened.GetString("kept"), "progress");
    EXPECT_EQ(reopened.GetInt("a"), 1);
}

TEST_F(Storage, EveryUnreadableFileIsKeptUnderItsOwnName) {
    for (const std::string number : {"1", "2"}) {
        // In the second round this overwrites the fresh database left by the first. The new object
        // must then choose -2, although it set nothing aside before.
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
        // The first folder is still alive here, so even the same process is refused; leaving the
        // block releases it.
        EXPECT_THAT([&] { DataFolder second(first.Path()); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }
    EXPECT_NO_THROW(DataFolder(folder.Path() / "new"));

    // A directory cannot be created below a regular file, whoever runs the test.
    std::ofstream(file) << "a file";
    EXPECT_THAT([&] { DataFolder below(file / "data"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("cannot be written")));
}

constexpr int KeyCount = 8;

/// Long enough to span several pages, and different in every flush.
std::string ValueOf(int flush) {
    // Flush 8 gives 6900 times 'i'. Length repeats every 7 flushes and letter every 26, so a value
    // comes back only after 182.
    return std::string(6000 + flush % 7 * 900, static_cast<char>('a' + flush % 26));
}

/// Writes every key again and again, and sends the number of each finished flush to `report`.
[[noreturn]] void FlushUntilKilled(const std::filesystem::path& file, int report) noexcept {
    SqlitePreferences preferences(file);
    // Goes on from the saved number, so the numbers keep rising over the rounds.
    for (int flush = preferences.GetInt("flush") + 1;; ++flush) {
        preferences.SetInt("flush", flush);
        for (int key = 0; key < KeyCount; ++key) {
            preferences.SetString(std::to_string(key), ValueOf(flush));
        }
        // The number is sent after the flush, so whatever arrives in the pipe has been saved. So
        // small a write to a pipe is atomic, and a kill cannot leave half a number.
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
        // While the parent holds this end open, the draining read below would never see the end of
        // the pipe.
        close(reports[1]);

        int finished = 0;
        // Blocks until the first flush is finished, so the kill cannot come before there is
        // something to find. A child that exits early gives 0 bytes.
        const bool started = read(reports[0], &finished, sizeof finished) > 0;
        usleep(random.Int(0, 3000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        while (read(reports[0], &finished, sizeof finished) > 0) continue;
        close(reports[0]);
        ASSERT_TRUE(started);

        const SqlitePreferences preferences(file);
        const int flush = preferences.GetInt("flush");
        // The kill may fall between the saving of a flush and its report, so the file can be one
        // ahead of the pipe. Every key must then belong to that same flush.
        ASSERT_THAT(flush, testing::AnyOf(finished, finished + 1));
        for (int key = 0; key < KeyCount; ++key) {
            ASSERT_TRUE(preferences.GetString(std::to_string(key)) == ValueOf(flush));
        }
    }
}

}  // namespace
}  // namespace engine
