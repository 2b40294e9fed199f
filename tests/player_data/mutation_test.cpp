/*
 * Feeds randomly damaged text to the save loader and to the relay profile parser and checks how
 * each copes. Both tests draw from a generator seeded with the shard number, so a failing shard
 * can be run again with the same damage. The save test builds a new world around fresh preferences
 * in each round, whereas the profile test keeps one world and merely parses.
 */
#include <array>

#include "engine/core/base64.h"
#include "player_data/full_document.h"
#include "player_data/progression/player_progression.h"
#include "player_data/public_profile_payload.h"
#include "player_data/user_data_test.h"
#include "support/mutate.h"

namespace QRX::UserData {
namespace {

using namespace engine;
using namespace Tarmavion::Progression;
using UserDataConstants::PrefsKey;

constexpr int Shards = 10;
constexpr int MutationsPerShard = 10'000;

/// Swaps one value for an awkward one, which mostly leaves the text JSON.
void ReplaceValue(std::string& text, Random& random) {
    static constexpr std::array values{"null",
                                       "true",
                                       "-1",
                                       "0",
                                       "2147483647",
                                       "-2147483648",
                                       "1e39",
                                       "-1e308",
                                       "0.5",
                                       "\"\"",
                                       "\"NaN\"",
                                       "\"Infinity\"",
                                       "[]",
                                       "[null,1,[]]",
                                       "\"\\ud800\"",
                                       "{}",
                                       "9223372036854775807"};
    // The search starts at a random offset, so an offset past the last colon finds none and leaves
    // the text as it was.
    const std::size_t colon = text.find(':', random.Int(0, static_cast<int>(text.size())));
    if (colon == text.npos) return;
    // The old value is taken to end at the next comma or closing brace. With `null` picked,
    // `{"a":[1,2]}` becomes `{"a":null,2]}`, which is one way the text stops being JSON. If
    // neither character follows, the count is huge and `replace` clips it to the end of the text.
    text.replace(colon + 1, text.find_first_of(",}", colon) - colon - 1, random.Pick(values));
}

std::string Mutated(std::string_view original, Random& random) {
    std::string text(original);
    if (random.Chance(0.4f)) return support::Mutate(text, random, "{}[]\":,.-0123456789e\\");
    for (int count = random.Int(1, 3); count > 0; --count) ReplaceValue(text, random);
    return text;
}

/// Each shard is one seed.
class Mutations : public testing::TestWithParam<int> {
protected:
    Random random{static_cast<std::uint64_t>(GetParam())};
    ManualClock clock;
};

TEST_P(Mutations, ADamagedSaveIsEitherPlayableOrKept) {
    int kept = 0;
    for (int i = 0; i < MutationsPerShard; ++i) {
        const std::string text = Mutated(FullDocument, random);
        Preferences preferences;
        preferences.SetString(PrefsKey, text);
        World world({clock, preferences});

        // Revision 1 is what a fresh document starts with, so here it marks a save that was
        // refused. The damaged text must then lie unchanged under the first unreadable key. An
        // empty text is left out, as it holds nothing to keep.
        if (UserDataService::Current().meta.saveRevision == 1 && !text.empty()) {
            ASSERT_EQ(preferences.GetString("QRX.UserData.v1.unreadable-1"), text);
            ++kept;
            continue;
        }
        // An accepted save must also bear use: these calls reach into its vehicles and quest
        // counters, and what is stored afterwards must still parse.
        UserDataService::GetCurrentVehicleProfile();
        PlayerProgression::DailyResetsAt();
        PlayerProgression::Record(QuestKind::DriveMeters, 9000, 500, false);
        ASSERT_NO_THROW(ParseDocument(preferences.GetString(PrefsKey))) << text;
    }
    // Between 1,001 and 8,999 of the 10,000 rounds must end in a kept text, so that neither
    // outcome goes nearly untested.
    EXPECT_GT(kept, MutationsPerShard / 10);
    EXPECT_LT(kept, MutationsPerShard * 9 / 10);
}

TEST_P(Mutations, ADamagedProfileIsEitherRefusedOrFinite) {
    using Builder = PublicProfilePayloadBuilder;
    Preferences preferences;
    World world({clock, preferences});
    UserDataDocument document = ParseDocument(FullDocument)->document;
    const std::string json = Builder::ToJson(Builder::BuildPayload(document));
    const std::string relayForm = "J2:" + EncodeBase64(json);

    for (int i = 0; i < MutationsPerShard; ++i) {
        const std::string text = Mutated(i % 4 == 0 ? relayForm : json, random);
        const auto payload = Builder::TryParseRelayProfile(text);
        if (!payload || !payload->vehicle) continue;
        const UserDataVehicleProfile copy = *payload->vehicle;
        // NaN is unequal to itself, so a profile that still holds one differs from its own copy.
        ASSERT_EQ(copy, *payload->vehicle) << "NaN survived in " << text;
    }
}

// `Range` leaves out its end, so the seeds are 0 to 9.
INSTANTIATE_TEST_SUITE_P(Seeded, Mutations, testing::Range(0, Shards));

}  // namespace
}  // namespace QRX::UserData
