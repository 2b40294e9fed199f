/*
 * Gathers what the engine logs during a test into one mutex-guarded list, and turns errors that
 * nobody excused into failures. main makes Record the log's receiver and appends the listener
 * before the tests run. ExpectError clears the mark on matching lines; when the test ends the
 * listener reports the marks still set and empties the list, so the next test starts with none.
 */
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace support {
namespace {

struct Line {
    std::string text;
    bool unexcused;
};

std::mutex linesLock;
std::vector<Line> lines;

void Record(engine::LogLevel level, std::string_view text) {
    const std::lock_guard guard(linesLock);
    lines.push_back({std::string(text), level == engine::LogLevel::Error});
}

class FailOnLoggedErrors final : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        const std::lock_guard guard(linesLock);
        constexpr int mostShown = 10;
        int shown = 0;
        for (const Line& line : lines) {
            // shown counts unexcused lines alone: of 14 such errors, ten are reported and four
            // dropped.
            if (line.unexcused && shown++ < mostShown) ADD_FAILURE() << "Logged: " << line.text;
        }
        lines.clear();
    }
};

}  // namespace

bool Logged(std::string_view fragment) {
    // Takes no lock, because LoggedText does and a std::mutex must not be locked twice by one
    // thread.
    return LoggedText().find(fragment) != std::string::npos;
}

void ExpectError(std::string_view fragment) {
    const std::lock_guard guard(linesLock);
    bool found = false;
    for (Line& line : lines) {
        if (!line.unexcused || line.text.find(fragment) == std::string::npos) continue;
        line.unexcused = false;
        found = true;
    }
    EXPECT_TRUE(found) << "No error was logged that holds: " << fragment;
}

std::string LoggedText() {
    const std::lock_guard guard(linesLock);
    std::string text;
    for (const Line& line : lines) text += line.text + '\n';
    return text;
}

}  // namespace support

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::RedirectLog(support::Record);
    // Append takes ownership of the listener.
    testing::UnitTest::GetInstance()->listeners().Append(new support::FailOnLoggedErrors);
    return RUN_ALL_TESTS();
}
