/*
 * Checks the user data service from end to end: how a save is loaded, migrated or replaced, when
 * changes reach the store, which cloud documents are taken, and how the accessors clean their
 * input. The loading tests fill the preferences before their first call to the service, because
 * that call loads the document. The other groups use a store that counts its writes and can be
 * made to fail. A change raises the save revision, so comparing revisions tells a real change from
 * a call that did nothing.
 */
#include "player_data/user_data_service.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "player_data/full_document.h"
#include "player_data/user_data_test.h"
#include "player_data/wallet.h"

namespace QRX::UserData {
namespace {

using namespace engine;
using Service = UserDataService;
using UserDataConstants::PrefsKey;

class Loading : public support::WorldTest {
protected:
    // Parses what the preferences hold now and not the document in memory, so it shows what was
    // really written.
    UserDataDocument Stored() { return ParseDocument(preferences.GetString(PrefsKey))->document; }
};

TEST_F(Loading, TheOlderPreferencesMigrateIntoTheFirstSave) {
    preferences.SetInt("SaveCar", 3);
    preferences.SetInt("SaveWheels", 2);
    preferences.SetInt("VSync", 1);
    preferences.SetFloat("Volume", 0.5f);
    // This call loads and migrates. It answers false because there was no central save to load,
    // although one has been written by the time it returns.
    EXPECT_FALSE(Service::LoadedFromCentralStore());

    const UserDataDocument saved = Stored();
    EXPECT_EQ(saved.meta.saveRevision, 1);
    EXPECT_EQ(saved.publicProfile.selectedVehicle, (UserDataVehicleSelection{"vehicle_3", 3}));
    // The old wheel setting named no car, so it goes to the one that was selected.
    EXPECT_EQ(saved.publicProfile.vehicles.at("vehicle_3").cosmetics.wheelSetIndex, 2);
    // The settings are compared whole, so `SaveCar` and `SaveWheels` must not turn up among them.
    EXPECT_EQ(saved.localSettings, (UserDataLocalSettings{{{"VSync", 1}}, {{"Volume", 0.5f}}}));
}

TEST_F(Loading, TheNewerOfTheOldCarKeysWinsEvenWhenNegative) {
    // The -4 is used in preference to the 6 and only then raised to 0. Had it been skipped as
    // invalid, the result would be `vehicle_6`.
    preferences.SetInt("SelectedTraxvelVehicle", -4);
    preferences.SetInt("SaveCar", 6);
    EXPECT_EQ(Service::GetSelectedVehicleId(), "vehicle_0");
}

TEST_F(Loading, AReadableSaveIsNeitherMigratedNorRewritten) {
    // The empty name is mended in memory alone: it reads as `Player`, while the stored text stays
    // as it is, byte for byte.
    const std::string text = R"({"publicProfile":{"displayName":""}})";
    preferences.SetString(PrefsKey, text);
    preferences.SetInt("SaveCar", 3);
    EXPECT_EQ(Service::GetDisplayName(), "Player");
    EXPECT_EQ(Service::GetSelectedVehicleIndex(), 0);
    EXPECT_EQ(preferences.GetString(PrefsKey), text);
}

TEST_F(Loading, EveryUnreadableSaveIsKeptBesideTheFreshOne) {
    for (const char* text : {"{", "null"}) {
        preferences.SetString(PrefsKey, text);
        // Drops the document in memory and lets the next call load from the preferences again.
        Service::SetStore(nullptr, true);
        // True even though the save could not be read: it says that there was one.
        EXPECT_TRUE(Service::LoadedFromCentralStore());
        EXPECT_EQ(Stored().meta.saveRevision, 1);
    }
    EXPECT_TRUE(support::Logged("[UserData] Failed to parse central save."));
    EXPECT_EQ(preferences.GetString("QRX.UserData.v1.unreadable-1"), "{");
    // The second text gets the next number, so it does not overwrite the first.
    EXPECT_EQ(preferences.GetString("QRX.UserData.v1.unreadable-2"), "null");
}

TEST_F(Loading, ASaveOfTheWrongKindIsKeptBeforeAFreshOneReplacesIt) {
    // An integer under the key would look like an absent save if it were read as text. It has to
    // be noticed and kept as an integer.
    preferences.SetInt(PrefsKey, 5);
    EXPECT_TRUE(Service::LoadedFromCentralStore());
    EXPECT_EQ(Stored().meta.saveRevision, 1);
    EXPECT_EQ(preferences.GetInt("QRX.UserData.v1.unreadable-1"), 5);
    EXPECT_TRUE(support::Logged("The central save holds no text"));
}

TEST_F(Loading, ABadFieldTakesItsDefaultAndTheRestIsKept) {
    struct Case {
        const char* coins;
        const char* name;
        std::int64_t keptCoins;
        const char* keptName;
        const char* field;
    };
    // Each case spoils one field: coins written as text or, at 1e30, too large for 64 bits, and a
    // name that is a number or a list. The other of the two has to survive.
    for (const Case& bad : {Case{R"("12000")", R"("Ada")", 0, "Ada", "currencies.coins"},
                            Case{"1e30", R"("Ada")", 0, "Ada", "currencies.coins"},
                            Case{"700", "42", 700, "Player", "displayName"},
                            Case{"700", "[]", 700, "Player", "displayName"}}) {
        // Some damage is the same in each round: a tint that is a word, a vehicle that is a number
        // and a number among the owned items. Doubled braces are how fmt writes single ones.
        const std::string text = fmt::format(
            R"({{"meta":{{"saveRevision":9}},"publicProfile":{{"displayName":{},)"
            R"("vehicles":{{"vehicle_2":{{"carIndex":2,"cosmetics":{{"tint":"dark","hasTint":true}}}},)"
            R"("vehicle_3":7}}}},"privateData":{{"currencies":{{"coins":{},"gems":5}},)"
            R"("ownedItems":["a",1,"b"]}}}})",
            bad.name, bad.coins);
        // Frees the first number. Otherwise the next round would keep its text as number 2, and
        // the last check would find the text of the round before.
        preferences.Delete("QRX.UserData.v1.unreadable-1");
        preferences.SetString(PrefsKey, text);
        Service::SetStore(nullptr, true);

        const UserDataDocument& loaded = Service::Current();
        EXPECT_EQ(loaded.meta.saveRevision, 9);
        EXPECT_EQ(loaded.publicProfile.displayName, bad.keptName);
        EXPECT_EQ(ValueAt(loaded.privateData.currencies, "coins").value_or(0), bad.keptCoins);
        EXPECT_EQ(loaded.privateData.currencies.at("gems"), 5);
        EXPECT_THAT(loaded.privateData.ownedItems, testing::ElementsAre("a", "b"));
        const UserDataVehicleCosmetics& cosmetics =
            loaded.publicProfile.vehicles.at("vehicle_2").cosmetics;
        EXPECT_TRUE(cosmetics.hasTint);
        EXPECT_EQ(cosmetics.tint, 0.0f);
        EXPECT_FALSE(loaded.publicProfile.vehicles.contains("vehicle_3"));
        EXPECT_TRUE(support::Logged(bad.field)) << bad.field;
        // The save was usable, yet its text is kept whole, because the next write would lose the
        // values that could not be read.
        EXPECT_EQ(preferences.GetString("QRX.UserData.v1.unreadable-1"), text);
    }
}

TEST_F(Loading, ASaveOfALaterVersionKeepsWhatThisVersionDoesNotKnow) {
    // Loads the text, makes two changes and saves, so the result shows what survives a real
    // rewrite and is not an untouched copy.
    const auto resave = [&](const std::string& text) {
        preferences.SetString(PrefsKey, text);
        Service::SetStore(nullptr, true);
        Service::RemovePlate("vehicle_1", "Rear");
        Service::SetDisplayName("Bea", true);
        Service::SaveNow();
        return Json::parse(preferences.GetString(PrefsKey));
    };
    const std::string later =
        R"({"meta":{"schemaVersion":2,"saveRevision":4},"garage":{"lights":true},)"
        R"("publicProfile":{"displayName":"Ada","vehicles":{"vehicle_1":{"carIndex":1,)"
        R"("cosmetics":{"neon":[1,2],"plates":{"Front":{"styleIndex":2,"glow":0.5},)"
        R"("Rear":{"styleIndex":1}}}}}},"privateData":{"season":{"tier":3}}})";

    Json saved = resave(later);
    EXPECT_EQ(saved["meta"]["schemaVersion"], 2);
    EXPECT_EQ(saved["garage"], Json::parse(R"({"lights":true})"));
    Json& cosmetics = saved["publicProfile"]["vehicles"]["vehicle_1"]["cosmetics"];
    EXPECT_EQ(cosmetics["neon"], Json::parse("[1,2]"));
    EXPECT_EQ(cosmetics["plates"]["Front"]["glow"], 0.5);
    // Putting back the unknown fields must not bring back the plate that was removed.
    EXPECT_FALSE(cosmetics["plates"].contains("Rear"));
    EXPECT_EQ(saved["privateData"]["season"]["tier"], 3);
    EXPECT_EQ(saved["publicProfile"]["displayName"], "Bea");

    std::string own = later;
    // The same text marked as version 1, where 17 is the length of the part replaced. Unknown
    // fields are then dropped, so it is the later version number that makes the service keep them.
    own.replace(own.find("\"schemaVersion\":2"), 17, "\"schemaVersion\":1");
    EXPECT_FALSE(resave(own).contains("garage"));
}

using Saving = UserDataTest;

TEST_F(Saving, ABurstOfChangesIsWrittenOnceInRealTime) {
    // Game time now stands still, so a delay counted in game time would never end.
    Time::SetScale(0.0f);
    std::vector<std::int64_t> announced;
    const Subscription listener = Service::Changed.Subscribe(
        [&](UserDataDocument& document) { announced.push_back(document.meta.saveRevision); });

    for (int i = 0; i < 3; ++i) {
        Service::SetLocalInt("slider", i);
        Advance(0.7);
    }
    // 2.1 seconds have passed since the first change, and nothing is written yet.
    EXPECT_EQ(store->writes, 0);
    Advance(3.0);
    EXPECT_EQ(store->writes, 1);
    EXPECT_EQ(store->Saved().localSettings.intValues["slider"], 2);
    // Each change is announced as it is made, with its own revision, though one write covers all
    // three.
    EXPECT_THAT(announced, testing::ElementsAre(2, 3, 4));
}

// Changes the document inside the callbacks for leaving the game. A save made before the
// components had their turn would miss these changes.
class LastMinuteReporter final : public Component {
    void OnApplicationPause(bool) override { Service::SetLocalBool("pause", true); }
    void OnApplicationFocus(bool) override { Service::SetLocalBool("focus", true); }
    void OnDisable() override { Service::SetLocalBool("disable", true); }
};

TEST_F(Saving, WhatIsReportedOnTheWayOutIsWritten) {
    Object::Create("Reporter").Add<LastMinuteReporter>();
    world.SetPaused(true);
    EXPECT_TRUE(store->Saved().localSettings.boolValues["pause"]);
    world.SetFocused(false);
    EXPECT_TRUE(store->Saved().localSettings.boolValues["focus"]);
    Advance(2.0);
    // One write for the pause and one for the lost focus. Nothing is left over for a delayed
    // third.
    EXPECT_EQ(store->writes, 2);
    world.Quit();
    EXPECT_TRUE(store->Saved().localSettings.boolValues["disable"]);
}

TEST_F(Saving, AFailedWriteIsTriedAgainUntilItSucceeds) {
    store->failing = true;
    // A grant saves at once, so the failure is logged before any time passes.
    Tarmavion::TrainingLevelRewards::Grant(1000);
    EXPECT_TRUE(support::Logged("[UserData] Failed to write"));
    Advance(12.0);
    store->failing = false;
    Advance(12.0);
    // The attempts that failed are not counted, and the coins granted during the failure are in
    // the write that succeeds.
    EXPECT_EQ(store->writes, 1);
    EXPECT_EQ(store->Saved().privateData.currencies["coins"], 1000);

    store->failing = true;
    // No check follows: it is enough that quitting returns while the store still fails.
    world.Quit();
}

using Cloud = UserDataTest;

TEST_F(Cloud, OnlyAnOlderOrUnreadableDocumentIsRefused) {
    const char* const earlier = "2025-01-15T11:00:00Z";
    const char* const same = "2025-01-15T12:00:00Z";
    const char* const later = "2025-01-15T13:00:00Z";
    // The local document has revision 12 and the time `same`. A higher revision wins despite an
    // earlier time, a later time wins despite a lower revision, and a full tie is taken. An
    // unreadable time leaves the choice to the revision, so 12 is taken and 11 refused.
    const std::tuple<int, const char*, bool> cases[] = {
        {13, earlier, true}, {10, later, true}, {12, same, true}, {12, earlier, false},
        {11, same, false},   {12, "?", true},   {11, "?", false}};
    for (const auto& [revision, time, taken] : cases) {
        // An import that was taken replaces the document, so the revision is set again for each
        // case.
        Service::Current().meta.saveRevision = 12;
        const std::string json =
            fmt::format(R"({{"meta":{{"saveRevision":{},"updatedAtUtc":"{}"}}}})", revision, time);
        EXPECT_EQ(Service::TryImportCloudJson(json), taken) << json;
    }
    for (const char* json : {" ", "null", "{"}) EXPECT_FALSE(Service::TryImportCloudJson(json));
    // Four of the seven cases are taken, and each is written at once; refused documents cause no
    // write.
    EXPECT_EQ(store->writes, 4);
}

TEST_F(Cloud, DeviceSettingsSurviveAnImportThatHasNone) {
    ASSERT_TRUE(Service::TryImportCloudJson(FullDocument));
    const std::string exported = Service::ExportCloudJson(false);
    EXPECT_EQ(exported.find("localSettings"), std::string::npos);
    ASSERT_TRUE(Service::TryImportCloudJson(exported));
    // The setting came with the first import. A document that carries no settings must leave those
    // of the device alone.
    EXPECT_EQ(Service::GetLocalInt("GraphicsQuality"), 2);
    EXPECT_EQ(Service::GetDisplayName(), "Əli_7");
}

using Accessors = UserDataTest;

TEST_F(Accessors, IdentityIsCleanedAndRecordedOnlyWhenItChanges) {
    EXPECT_THAT(Service::GetOrCreateStableLogin(), testing::MatchesRegex("guest_[0-9a-f]{24}"));
    // The blanks, the `#` and the letter outside ASCII are dropped, and the rest is cut to 64
    // characters: the five of `ab-._` and 59 of the 80 x.
    Service::Current().privateData.stableLogin = " a b#Я-._" + std::string(80, 'x');
    const std::int64_t before = Revision();
    // The second pass repeats the same calls and must change nothing, so the two steps counted
    // below come from the first.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(Service::GetOrCreateStableLogin(), "ab-._" + std::string(59, 'x'));
        Service::SetDisplayName("  Ace ", true);
        Service::SetRelayUserId(-5);
    }
    EXPECT_EQ(Service::GetDisplayName(), "Ace");
    EXPECT_EQ(Revision(), before + 2);
}

TEST_F(Accessors, AProfileIsFoundByIdAndNeverMoves) {
    Service::SetSelectedVehicle(4, " prototype ", true);
    // The selection is also copied to the plain preference that the migration reads.
    EXPECT_EQ(preferences.GetInt("SaveCar"), 4);
    const UserDataVehicleProfile& selected = Service::GetOrCreateVehicleProfile(" ");
    const std::int64_t before = Revision();

    EXPECT_EQ(selected.carId, "prototype");
    // The index is taken from the number in the id. `vehicle_x` has none, so it gets the index of
    // the selected car, 4.
    EXPECT_EQ(Service::GetOrCreateVehicleProfile(" vehicle_12 ").carIndex, 12);
    EXPECT_EQ(Service::GetOrCreateVehicleProfile("vehicle_x").carIndex, 4);
    // `selected` is a reference into the table of vehicles. A container that moved its elements as
    // it grew would leave it dangling.
    for (int index = 0; index < 100; ++index) Service::GetOrCreateVehicleProfile("", index);
    EXPECT_EQ(&Service::GetCurrentVehicleProfile(), &selected);
    // Creating a profile on request does not count as a change.
    EXPECT_EQ(Revision(), before);
}

TEST_F(Accessors, AppearanceIsKeptPerCarWithinItsLimits) {
    Service::SetTint("vehicle_1", 1.7f);
    EXPECT_EQ(Service::TryGetTint("vehicle_1"), 1.0f);
    // A car whose tint was never set gives no value, which differs from a tint of 0.
    EXPECT_EQ(Service::TryGetTint("vehicle_2"), std::nullopt);

    // An empty id means the selected car, here `vehicle_0`. The negative style is raised to 0.
    Service::SetPlate("", "Front", -3, {1, 2, 3}, {});
    EXPECT_EQ(Service::TryGetPlate("vehicle_0", "Front"), (UserDataPlateData{0, {1, 2, 3}}));
    const std::int64_t before = Revision();
    // Of these three calls only the first counts as a change: the second finds no plate, and a
    // part without a name is ignored.
    Service::RemovePlate("", "Front");
    Service::RemovePlate("", "Front");
    Service::SetTuningPart("", "", 1);
    EXPECT_EQ(Revision(), before + 1);

    const UserDataVehicleCosmetics& cosmetics = Service::GetCurrentVehicleProfile().cosmetics;
    Service::SetVehicleLoadout("", {.paint = {1, 0, 0, 1}, .wheel = 2});
    // An empty loadout leaves the paint and the wheel of the one before in place.
    Service::SetVehicleLoadout("", {});
    EXPECT_TRUE(Service::TryGetVehicleLoadout("") && cosmetics.hasPaintColor);
    EXPECT_EQ(cosmetics.upgradeWheelIndex, 2);
    Service::SetPaintFinish("Matte", 0, 0, Colors::Blue, false);
    EXPECT_FALSE(cosmetics.hasPaintColor);
    // With `false` as its last argument the blue is not stored. The flag is cleared, but the red
    // of the loadout stays.
    EXPECT_EQ(cosmetics.paintColor.ToEngineColor(), Colors::Red);
}

TEST_F(Accessors, ASettingFallsBackToItsPlainPreference) {
    preferences.SetInt("old", 2);
    EXPECT_EQ(Service::GetLocalInt("old"), 2);
    // A plain preference of 2 reads as false, and the default is not used because the key exists.
    // Once stored as a setting, further down, the same 2 reads as true.
    EXPECT_FALSE(Service::GetLocalBool("old", true));
    EXPECT_TRUE(Service::GetLocalBool("absent", true));
    // Reading a plain preference does not copy it into the document.
    EXPECT_TRUE(Service::Current().localSettings.intValues.empty());

    Service::SetLocalInt("old", 2);
    EXPECT_TRUE(Service::GetLocalBool("old"));
    Service::SetLocalBool("old", false, true);
    EXPECT_FALSE(Service::GetLocalBool("old", true));
    // The stored false reads as 0 through the other accessor, so neither the earlier 2 nor the
    // default of 9 shows.
    EXPECT_EQ(Service::GetLocalInt("old", 9), 0);
}

using Wallet = UserDataTest;

TEST_F(Wallet, CreditsSaturateAndAreSavedAtOnce) {
    using Tarmavion::TrainingLevelRewards::Grant;
    std::int64_t& coins = Service::Current().privateData.currencies["coins"];
    // A balance below zero counts as zero, so 500 more gives 500 and not 480.
    coins = -20;
    EXPECT_EQ(Grant(500), 500);
    EXPECT_EQ(store->Saved().privateData.currencies["coins"], 500);
    EXPECT_EQ(Grant(-5), 0);

    coins = std::numeric_limits<std::int64_t>::max() - 7;
    // `Grant` returns what was credited and not what was asked for: there was room for 7, and then
    // for none.
    EXPECT_EQ(Grant(100), 7);
    EXPECT_EQ(Grant(100), 0);
    // Of the four grants, the two that credited something were written.
    EXPECT_EQ(store->writes, 2);
}

}  // namespace
}  // namespace QRX::UserData
