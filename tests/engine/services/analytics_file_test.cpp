/*
 * Logs events into a real file in the test's folder and reads them back as one JSON object per
 * line, to check the size limit, which events survive it, and the answer given for a folder that
 * does not exist.
 */
#include "engine/services/analytics_file.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/world_test.h"

namespace engine {
namespace {

using AnalyticsFileTest = support::WorldTest;

TEST_F(AnalyticsFileTest, StaysWithinItsBoundAndKeepsTheNewestEventsWhole) {
    const auto path = folder.Path() / AnalyticsFile::FileName;
    AnalyticsFile analytics(folder.Path(), 2000);
    for (std::int64_t i = 0; i < 200; ++i) {
        // A raw line break would split the event over two lines, and the lone byte FF is not valid
        // UTF-8, which JSON text must be.
        analytics.LogEvent({"lap", {{"number", i}, {"driver", "two\nlines \xFF"}}});
        ASSERT_LE(std::filesystem::file_size(path), 2000u);
    }

    std::vector<int> numbers;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        numbers.push_back(nlohmann::json::parse(line).at("parameters").at("number"));
    }
    ASSERT_GE(numbers.size(), 10u);
    EXPECT_EQ(numbers.back(), 199);
    // With 15 lines left, for instance, the first must be 185: the oldest events go and the rest
    // have no gap.
    EXPECT_EQ(numbers.front(), 200 - std::ssize(numbers));
}

TEST_F(AnalyticsFileTest, IsUnavailableWhereItCannotWrite) {
    AnalyticsFile analytics(folder.Path() / "missing");
    std::optional<AnalyticsService::Status> status;
    analytics.CheckDependencies([&](AnalyticsService::Status answer) { status = answer; });
    EXPECT_EQ(status, AnalyticsService::Status::Unavailable);
    EXPECT_ANY_THROW(analytics.LogEvent({"lap", {}}));
}

}  // namespace
}  // namespace engine
