/*
 * Checks how nicknames are accepted, suggested, stored and announced. A nickname lives both in a
 * plain preference and in the display name of the saved document, and the tests compare the two
 * copies. They also count the writes to the store and collect the names seen by a listener, which
 * tells a real change from a refusal or a mere suggestion.
 */
#include "player_data/nickname/player_profile_service.h"
#include "player_data/nickname/profanity_filter.h"
#include "player_data/user_data_test.h"

namespace QRX::UserData {
namespace {

using Service = PlayerProfileService;

class Nickname : public UserDataTest {
protected:
    std::string Preference() { return preferences.GetString(Service::NicknamePreferenceKey); }

    std::vector<std::string> announced;
    // Asks the service for the name instead of using the argument, so an announcement sent before
    // the new name is in place would record the old one. It is declared after `announced` and
    // therefore destroyed before the vector that its callback fills.
    engine::Subscription listener = Service::NicknameChanged().Subscribe(
        [this](const std::string&) { announced.push_back(Service::Nickname()); });
};

TEST_F(Nickname, ARefusedNameGivesItsReasonAndChangesNothing) {
    using namespace Tools::Censorship;
    const auto words = std::make_shared<CensorCollectionSO>();
    words->groups = {std::make_shared<WordGroupSO>(WordGroupSO{.words = {"darn"}})};
    engine::Object::Create("Filter").AddWith<NicknameProfanityFilterInstaller>(
        [&](auto& installer) { installer.collection = words; });
    // Each Ж takes two bytes in UTF-8, so the name is well over 16 bytes long and passes because
    // the limit counts characters.
    ASSERT_TRUE(Service::TrySetNickname("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ7").isValid);

    const char* const length = "Nickname must be 3–16 characters.";
    const char* const characters = "Use only letters, numbers, and underscores.";
    const char* const rejected = "This nickname is not allowed.";
    // `" ab "` has four characters but two once trimmed. `darn!` holds the listed word as well,
    // yet gets the message about characters, so that check comes before the word filter. `pLAYER`
    // is refused although `darn` is the one word listed.
    const std::pair<const char*, const char*> cases[] = {
        {"   ", length},       {" ab ", length},      {"12345678901234567", length},
        {"a🚗", characters},    {"a𝐀b", characters},   {"fast car", characters},
        {"darn!", characters}, {"Darn_it", rejected}, {"pLAYER", rejected}};
    for (const auto& [name, message] : cases) {
        EXPECT_EQ(Service::TrySetNickname(name).errorMessage, message) << name;
    }
    EXPECT_EQ(Service::Nickname(), "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ7");
    EXPECT_EQ(store->writes, 1);
}

TEST_F(Nickname, ASuggestionOutlastsOtherChangesAndIsNotStored) {
    // The stored `player` is not accepted as a nickname, so the service makes up a suggestion.
    preferences.SetString(Service::NicknamePreferenceKey, "player");
    const std::string suggestion = Service::Nickname();
    EXPECT_THAT(suggestion, testing::MatchesRegex("[A-Z][a-z]+_[1-9][0-9]{0,3}"));

    UserDataService::SetLocalInt("anything", 1);
    EXPECT_EQ(Service::Nickname(), suggestion);
    EXPECT_FALSE(Service::HasSavedNickname());
    EXPECT_TRUE(announced.empty());
}

TEST_F(Nickname, ANewNameIsSavedAtOnceAndListenersSeeIt) {
    Service::TrySetNickname("Ace");
    Service::TrySetNickname(" Əli_7 ");
    EXPECT_THAT(announced, testing::ElementsAre("Ace", "Əli_7"));
    EXPECT_EQ(Preference(), "Əli_7");
    EXPECT_EQ(store->Saved().publicProfile.displayName, "Əli_7");
    EXPECT_TRUE(Service::HasConfirmedNickname());
}

TEST_F(Nickname, EitherCopyRestoresTheOther) {
    // The preference is set without the service, so the first read has to find it, copy it into
    // the document and announce it.
    preferences.SetString(Service::NicknamePreferenceKey, "Ace");
    EXPECT_EQ(Service::Nickname(), "Ace");
    EXPECT_EQ(store->Saved().publicProfile.displayName, "Ace");
    EXPECT_THAT(announced, testing::ElementsAre("Ace"));

    // Now the other way round: the document still has the name, and reading it writes the
    // preference again.
    preferences.Delete(Service::NicknamePreferenceKey);
    EXPECT_EQ(Service::Nickname(), "Ace");
    EXPECT_EQ(Preference(), "Ace");
}

}  // namespace
}  // namespace QRX::UserData
