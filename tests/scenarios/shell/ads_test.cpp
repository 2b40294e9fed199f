/*
 * Checks what callers of the ads manager are told when an ad is watched, closed early, fails,
 * hangs or loses its manager. Some tests use the ads as shipped; the others register FaultyAds as
 * the provider before the game starts, and the manager reaches it through the resource path.
 * Callbacks made by Tell write into one list, so a test can compare which answers came, in what
 * order and how often.
 */
#include "content/screens/ad_cards.h"
#include "engine/core/sheet.h"
#include "engine/scene/resources.h"
#include "localization/ui_localization.h"
#include "scenarios/shell/shell_test.h"
#include "shell/ads/ad_buttons.h"

namespace Tarmavion {
namespace {

using namespace engine;
using namespace testing;

// Silent differs from the other faults in that the provider starts, reports itself ready and
// accepts Show, but then raises no event at all.
enum class Fault { None, ThrowsAtStart, ErrorAtStart, NotReady, ThrowsOnShow, FailsToShow, Silent };

/// The game's own ads with every format switched on, which go wrong as they are told.
class FaultyAds final : public AdsProvider {
public:
    explicit FaultyAds(Fault fault) : fault(fault) {
        // The inner provider's events are passed on as this object's own, because listeners
        // connect to the provider they were given and not to `house`.
        house.rewardEarned.Connect([this] { rewardEarned.Raise(); });
        house.closed.Connect([this](AdFormat format) { closed.Raise(format); });
    }

    void Initialize(Listener done) override {
        if (fault == Fault::ThrowsAtStart) throw std::runtime_error("no licence");
        // An error at the start is reported by calling `done` with a text, at once and without a
        // throw. With any other fault the inner provider starts normally.
        fault == Fault::ErrorAtStart ? done("no licence") : house.Initialize(done);
    }
    std::string Id() const override { return "faulty"; }
    bool IsReady(AdFormat format) const override {
        return fault != Fault::NotReady && house.IsReady(format);
    }
    void Show(AdFormat format, std::string_view placement) override {
        // Each fault takes at most one branch. Silent matches none of them, so the call returns as
        // if the ad were on its way.
        if (fault == Fault::ThrowsOnShow) throw std::runtime_error("no screen");
        if (fault == Fault::FailsToShow) RunDetached(FailSoon(format));
        if (fault == Fault::None) house.Show(format, placement);
    }
    BannerView& Banner(Vec2 size) override { return house.Banner(size); }

private:
    Routine FailSoon(AdFormat format) {
        // Waiting a frame makes the failure arrive after Show has returned, when the caller
        // already believes that the ad was accepted.
        co_await NextFrame();
        failedToShow.Raise(format, "no fill");
    }

    Fault fault;
    HouseAds house{Content::AdCards(Sheet::Parse(R"({
        "rewarded": {"enabled": true, "seconds": 5},
        "interstitial": {"enabled": true, "seconds": 3},
        "banner": {"enabled": true}})",
                                                 "ads"))};
};

class Ads : public ShellTest {
protected:
    void StartWith(Fault fault) {
        // Clearing here lets one test start the game several times without counting answers from
        // an earlier run.
        told.clear();
        Start("Lobby", [fault] {
            Resources::Add<AdsProvider>(AdsProvider::ResourcePath,
                                        [fault] { return std::make_shared<FaultyAds>(fault); });
        });
    }

    AdsManager::Callback Tell(std::string what) {
        // The text is captured by value, since the callback may run long after the call that made
        // it.
        return [this, what] { told.push_back(what); };
    }
    bool ShowRewarded() { return AdsManager::TryShowRewardedAd(Tell("reward"), Tell("closed")); }
    bool ShowInterstitial() { return AdsManager::TryShowInterstitialAd(Tell("over")); }

    // The game ends while `told` still exists. The base class's members outlive those of this
    // class, so a callback during a later shutdown would write to a destroyed list.
    void TearDown() override { game.Quit(); }

    std::vector<std::string> told;
};

TEST_F(Ads, ACardWatchedToItsEndRewardsOnceEvenAcrossAPauseAndASceneChange) {
    Start("Lobby");
    // With game time stopped, the countdown can only move if it runs on unscaled time.
    Time::SetScale(0.0f);
    ASSERT_TRUE(ShowRewarded());
    // A request made while an ad is showing must be refused without a callback; "second" would
    // otherwise turn up in the lists below.
    EXPECT_FALSE(AdsManager::TryShowRewardedAd(Tell("second"), Tell("second")));
    game.Advance(1.5);
    EXPECT_TRUE(game.Sees("ADVERTISEMENT"));
    EXPECT_EQ(game.Read("Countdown"), "4");

    GoTo("Yard");
    game.Advance(6.0);
    // The reward comes when the time is up, before the card is closed. The closing callback waits
    // for the tap.
    EXPECT_THAT(told, ElementsAre("reward"));
    game.Tap("Finish Ad");
    EXPECT_THAT(told, ElementsAre("reward", "closed"));
    EXPECT_FALSE(game.Sees("Ad Card"));
}

TEST_F(Ads, ACardClosedEarlyGivesNothingAndASuspendedGameWatchesNone) {
    Start("Lobby");
    for (const char* language : {"English", "Turkish", "Azerbaijan", "Russian"}) {
        QRX::Localization::QrxUiLocalization::SetLanguage(language);
        told.clear();
        ASSERT_TRUE(ShowRewarded());
        game.Frames(2);
        // Only the clock jumps ten minutes, with no frames in between, as when a phone suspends
        // the game. The button still reads "Close Ad" after three more seconds, so the jump did
        // not count as watching.
        game.clock.Advance(600.0);
        game.Advance(3.0);
        EXPECT_THAT(game.ClippedLabels(), IsEmpty());
        game.Tap("Close Ad");
        // Long enough for a wrongly surviving countdown to hand out its reward late.
        game.Advance(6.0);
        EXPECT_THAT(told, ElementsAre("closed"));
    }
}

TEST_F(Ads, InterstitialsAndBannersAreOffAsShipped) {
    Start("Lobby");
    EXPECT_FALSE(ShowInterstitial());
    // Without a callback nobody waits for an answer, and the call reports success although no ad
    // is shown.
    EXPECT_TRUE(AdsManager::TryShowInterstitialAd());
    AdsManager::Instance()->ShowBannerAd();
    game.Frames();
    EXPECT_THAT(game.Texts(), IsEmpty());
}

TEST_F(Ads, InterstitialsAndBannersWorkWhenSwitchedOn) {
    StartWith(Fault::None);
    EXPECT_FALSE(InterstitialChance::TryShowThen(0.0f, Tell("never")));
    ASSERT_TRUE(InterstitialChance::TryShowThen(1.0f, Tell("over")));
    game.Advance(3.5);
    game.Tap("Finish Ad");
    // This passes the one-minute limit for silent ads, so a limit still running after the close
    // would add a second "over".
    game.Advance(61.0);
    EXPECT_THAT(told, ElementsAre("over"));

    AdsManager::Instance()->ShowBannerAd();
    game.Frames();
    EXPECT_TRUE(game.Sees("Ad Banner"));
    EXPECT_THAT(game.ClippedLabels(), IsEmpty());
    AdsManager::Instance()->HideBannerAd();
    EXPECT_FALSE(game.Sees("Ad Banner"));

    AdsManager::Instance()->adsEnabled = false;
    EXPECT_FALSE(ShowRewarded() || ShowInterstitial());
}

TEST_F(Ads, NoFailureRewardsOrLeavesItsCallerWaiting) {
    const struct {
        Fault fault;
        // `accepted` is what the call returns, `closes` whether the callbacks run. They differ for
        // ThrowsOnShow, where the call returns false and the caller still hears that the ad is
        // over.
        bool accepted, closes;
    } cases[] = {
        {Fault::ThrowsAtStart, false, false}, {Fault::ErrorAtStart, false, false},
        {Fault::NotReady, false, false},      {Fault::ThrowsOnShow, false, true},
        {Fault::FailsToShow, true, true},
    };
    for (const auto& [fault, accepted, closes] : cases) {
        SCOPED_TRACE(static_cast<int>(fault));
        StartWith(fault);
        // The second attempt shows that a failure does not leave the manager believing that an ad
        // is still open.
        for (int attempt = 0; attempt < 2; ++attempt) {
            told.clear();
            EXPECT_EQ(ShowRewarded(), accepted);
            EXPECT_EQ(ShowInterstitial(), accepted);
            game.Frames(2);
            EXPECT_EQ(told, (closes ? decltype(told){"closed", "over"} : decltype(told){}));
        }
    }
    support::ExpectError("Ads initialisation failed: no licence");
}

TEST_F(Ads, AnAdThatNeverAnswersIsGivenUpAfterAMinuteOrWithTheManager) {
    StartWith(Fault::Silent);
    game.frameSeconds = 0.25;
    Time::SetScale(0.0f);
    ASSERT_TRUE(ShowInterstitial());
    game.Advance(59.0);
    EXPECT_FALSE(ShowInterstitial());
    EXPECT_THAT(told, IsEmpty());
    game.Advance(2.0);
    // A late answer from the provider, after the manager gave up, must not run the callback again.
    Resources::Load<AdsProvider>(AdsProvider::ResourcePath)->closed.Raise(AdFormat::Interstitial);
    EXPECT_THAT(told, ElementsAre("over"));

    // The two formats can be pending together. Destroying the manager then answers both, with no
    // reward for the unfinished one.
    ASSERT_TRUE(ShowRewarded() && ShowInterstitial());
    AdsManager::Instance()->Owner().Destroy();
    game.Frames();
    EXPECT_THAT(told, ElementsAre("over", "closed", "over"));
    // Both calls run, as the first returns false. The warning must appear in the log once, not
    // once per call.
    EXPECT_FALSE(AdsManager::TryShowInterstitialAd() || AdsManager::TryShowInterstitialAd());
    const std::string logged = support::LoggedText();
    const std::string_view warning = "No ads manager was found";
    const auto first = logged.find(warning);
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(logged.find(warning, first + 1), std::string::npos);
}

TEST_F(Ads, TheAdButtonsFindAManagerThatIsNotAwakeYet) {
    StartWith(Fault::None);
    AdsManager::Instance()->Owner().Destroy();
    game.Frames();
    Object& asleep = Scenes::Active().Top().AddChild("Spare Ads");
    // Switched off before the component is added, so that the manager has not woken when the
    // buttons look for one.
    asleep.SetActive(false);
    AdsManager& spare = asleep.Add<AdsManager>();
    auto& buttons = Scenes::Active().Top().AddChild("Ad Buttons").Add<AdTriggerButtons>();
    EXPECT_EQ(buttons.adsManager.Get(), &spare);
}

}  // namespace
}  // namespace Tarmavion
