/*
 * Follows scene changes through the loading screen: the progress bar, requests made during a load,
 * refused requests and failed builds. Most tests start in the Lobby, ask Transition for a scene
 * and run frames until it has finished. The scene "Fragile" fails on demand, which leads to the
 * retry and menu buttons.
 */
#include "engine/input/device.h"
#include "engine/scene/resources.h"
#include "localization/ui_localization.h"
#include "scenarios/shell/shell_test.h"

namespace Tarmavion {
namespace {

using namespace engine;
using namespace testing;
using QRX::Localization::QrxUiLocalization;

class Loading : public ShellTest {
protected:
    /// Adds the scene "Fragile", whose build throws halfway while `broken` is set.
    void StartWithAFragileScene() {
        // The build reads `broken` when it runs, so a test can change it between two attempts at
        // the same scene.
        Start("Lobby",
              [this] { Scenes::Add("Fragile", [this](Object&) { return BuildFragile(); }); });
    }

    SceneBuild BuildFragile() {
        // Reporting half first means the failure strikes a load that is already under way.
        co_yield 0.5f;
        if (broken) throw std::runtime_error("the disk is on fire");
    }

    void FailToLoad() {
        GoTo("Fragile");
        game.Frames();
        support::ExpectError("the disk is on fire");
        support::ExpectError("Could not start scene load: Scenes/Fragile");
    }

    bool broken = true;
};

TEST_F(Loading, AFreshStartShowsTheTitleThenTheBarThenTheFirstCarInTheMenu) {
    Start("");
    EXPECT_TRUE(game.Sees("LOADING"));
    EXPECT_EQ(Device::Current().targetFrameRate, 60);
    // The title may stand alone for 0.6 seconds at most before the bar appears.
    ASSERT_TRUE(game.AdvanceUntil([&] { return game.Sees("0%"); }, 0.6));
    ASSERT_TRUE(game.AdvanceUntil([&] { return game.Sees("100%"); }));
    FinishLoading();
    EXPECT_EQ(ActiveScene(), SceneNames::MainMenu);
    EXPECT_EQ(ActiveCarIndex(), 0);
}

TEST_F(Loading, TheBarOnlyRisesFromNothingToFullWhileOneListenerHears) {
    Start("Lobby");
    // Time and sound are both paused beforehand, so the load has to run without game time and must
    // leave both running at the end.
    Time::SetScale(0.0f);
    AudioListener::SetPaused(true);
    const double start = Time::Real();
    // The odd spelling shows that upper and lower case do not matter in a scene name.
    ASSERT_TRUE(Transition::Load("yARD"));

    std::vector<int> shown;
    for (; Transition::IsLoading(); game.Frames()) {
        // std::stoi stops at the percent sign, so "15%" gives 15.
        shown.push_back(std::stoi(game.Read("Percentage")));
        // Checked in every frame, because the old and new scenes could otherwise both have a
        // listener on, or neither, at the handover.
        EXPECT_EQ(AudioListener::EnabledCount(), 1);
    }
    // Equal neighbours count as sorted, so the bar may stand still but not fall back.
    EXPECT_TRUE(std::ranges::is_sorted(shown));
    EXPECT_THAT(shown, IsSupersetOf({0, 15, 25, 95, 100}));
    EXPECT_GE(Time::Real() - start, 0.35);
    EXPECT_EQ(ActiveScene(), "Yard");
    EXPECT_EQ(Scenes::Loaded().size(), 1u);
    EXPECT_FALSE(game.Sees("Loading Screen"));
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_FALSE(AudioListener::Paused());
}

TEST_F(Loading, OnlyTheLastOtherDestinationWaits) {
    // Requests on the left, scenes actually loaded on the right. In the first case Yard starts,
    // ProvingGround waits and Lobby replaces it. In the second, asking again for Yard, already on
    // its way, cancels the waiting Lobby.
    const std::pair<std::vector<const char*>, std::vector<std::string>> cases[] = {
        {{"Yard", "ProvingGround", "Scenes/Lobby"}, {"Yard", "Lobby"}},
        {{"Yard", "Lobby", "Yard"}, {"Yard"}},
    };
    Start("Lobby");
    for (const auto& [requests, expected] : cases) {
        std::vector<std::string> loaded;
        const Subscription watching =
            Scenes::OnLoaded().Subscribe([&](Scene& scene) { loaded.push_back(scene.Name()); });
        for (const char* request : requests) EXPECT_TRUE(Transition::Load(request));
        // An unknown name is refused and must not push out the destination that is waiting.
        EXPECT_FALSE(Transition::Load("Moon"));
        FinishLoading();
        EXPECT_EQ(loaded, expected);
    }
    support::ExpectError("missing from the enabled Build Settings: Moon");
}

TEST_F(Loading, ARefusedRequestLeavesTheSceneAlone) {
    // Without the screen's resource even a valid name is refused. The two indices below lie just
    // outside the valid range at either end.
    Start("Lobby", [] { Resources::Remove(Transition::ResourcePath); });
    EXPECT_FALSE(Transition::Load(-1));
    EXPECT_FALSE(Transition::Load(static_cast<int>(Scenes::List().size())));
    EXPECT_FALSE(Transition::Load("Yard"));
    game.Advance(1.0);
    EXPECT_EQ(ActiveScene(), "Lobby");
    support::ExpectError("Cannot load scene with build index");
    support::ExpectError("UI/SceneLoadingScreen");
}

TEST_F(Loading, AFailedLoadOffersRetryWhichWorks) {
    StartWithAFragileScene();
    FailToLoad();
    EXPECT_EQ(Transition::CurrentPhase(), Transition::Phase::Failed);
    EXPECT_EQ(game.Read("Loading Title"), "LOADING FAILED");

    // Must come before the tap, since retrying runs the build again.
    broken = false;
    game.Tap("Retry");
    EXPECT_FALSE(game.Sees("Retry"));
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "Fragile");
    EXPECT_EQ(Scenes::Loaded().size(), 1u);
}

TEST_F(Loading, AFailedLoadOffersTheMenuWhenThereIsOne) {
    StartWithAFragileScene();
    GoTo("Yard");
    // The fallback names a scene that does not exist, so no menu button may be offered.
    Scenes::Find<Transition>()->fallbackMenu = "Moon";
    FailToLoad();
    EXPECT_FALSE(game.Sees("Menu"));

    Scenes::Find<Transition>()->fallbackMenu = "Lobby";
    // This load begins while the earlier failure is still on screen, so a failed transition must
    // accept a new request.
    FailToLoad();
    for (const char* language : {"Turkish", "Azerbaijan", "Russian"}) {
        QrxUiLocalization::SetLanguage(language);
        game.Frames();
        EXPECT_EQ(game.Read("Retry"), QrxUiLocalization::Text("loading.retry"));
        EXPECT_THAT(game.ClippedLabels(), IsEmpty());
    }
    game.Tap("Menu");
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "Lobby");
}

}  // namespace
}  // namespace Tarmavion
