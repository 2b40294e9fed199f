/*
 * Builds the parking HUD out of bare widgets, puts it into its driving and result states, and
 * reads back texts, colours and visibility. SetUp wires the widgets first and then binds a
 * recording mode. ShowDriving opens a run and UpdateDriving rewrites it, while ShowResult swaps
 * the driving panel for the result panel. Button presses travel the other way, from a widget's
 * clicked event through the HUD to the mode. The words follow the shared UI language, so the
 * expected texts are English unless a test sets another.
 */
#include "modes/training/parking_training_hud.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "modes/training/training_mode_actions.h"
#include "shell/tuning_ui_theme.h"
#include "support/world_test.h"

namespace Tarmavion {
namespace {

using namespace engine;

// Notes each call as a word in said and does nothing else, so a test can compare the whole
// sequence and an extra call fails it too.
class RecordingMode final : public ITrainingModeActions {
public:
    void Pause() override { said.push_back("pause"); }
    void Resume() override { said.push_back("resume"); }
    void ToggleView() override { said.push_back("view"); }
    void OpenMissions() override { said.push_back("levels"); }
    void Exit() override { said.push_back("exit"); }
    void Retry() override { said.push_back("retry"); }
    void Next() override { said.push_back("next"); }
    void RefreshText() override { said.push_back("refresh"); }

    std::vector<std::string> said;
};

/// The HUD with each of its panels and the widgets that a parking run shows.
class TrainingHud : public support::WorldTest {
protected:
    template <class T>
    T& Widget(Object& parent, const char* name) {
        return ui::AddBox(parent, name).Owner().Add<T>();
    }

    void SetUp() override {
        Object& root = Object::Create("Hud");
        ui::Box::Of(root);
        // The callback fills the fields in order of nesting: driving, hintPanel, hold and result
        // are set before widgets are added beneath them.
        hud = &root.AddWith<ParkingTrainingHud>([&](ParkingTrainingHud& h) {
            // A random interstitial would make the button test depend on chance.
            h.leaveInterstitialChance = 0.0f;
            h.driving = ui::AddBox(root, "Driving").Owner();
            h.pause = ui::AddBox(root, "Pause").Owner();
            h.result = ui::AddBox(root, "Result").Owner();
            Object& d = *h.driving;
            h.level = Widget<ui::Label>(d, "Level");
            h.hitCount = Widget<ui::Label>(d, "Hits");
            h.timer = Widget<ui::Label>(d, "Timer");
            h.hintPanel = ui::AddBox(d, "HintPanel").Owner();
            h.hint = Widget<ui::Label>(*h.hintPanel, "Hint");
            h.hold = ui::AddBox(d, "Hold").Owner();
            h.holdFill = Widget<ui::Image>(*h.hold, "Fill");
            h.holdValue = Widget<ui::Label>(*h.hold, "Value");
            h.holdLabel = Widget<ui::Label>(*h.hold, "Label");
            h.pauseButton = Widget<ui::Button>(d, "PauseButton");
            for (int i = 0; i < 3; ++i) h.liveStars.push_back(Widget<ui::Image>(d, "Star"));
            Object& r = *h.result;
            h.resultPanel = ui::AddBox(r, "Panel").Owner();
            h.resultReward = ui::AddBox(r, "Reward").Owner();
            h.resultRewardAmount = Widget<ui::Label>(*h.resultReward, "Amount");
            h.resultTitle = Widget<ui::Label>(r, "Title");
            h.resultTime = Widget<ui::Label>(r, "Time");
            h.resultCones = Widget<ui::Label>(r, "Cones");
            for (int i = 0; i < 3; ++i) h.resultStars.push_back(Widget<ui::Image>(r, "Star"));
            h.resultMenu = Widget<ui::Button>(r, "Menu");
            h.resultRetry = Widget<ui::Button>(r, "Retry");
            h.resultNext = Widget<ui::Button>(r, "Next");
            // The label is a sibling of the button, added to the panel that holds it.
            h.resultRetryLabel = Widget<ui::Label>(*h.resultRetry->Owner().Parent(), "RetryLabel");
        });
        hud->Bind(mode);
        Frames(1);
    }

    ParkingTrainingHud* hud = nullptr;
    RecordingMode mode;
    ParkingMissionCatalog::Mission mission{"parking.level.petrol", 60};
};

TEST_F(TrainingHud, TheDrivingOverlayCountsDownHitsAndTheHold) {
    hud->ShowDriving(0, 20, mission, false, 60, 0, 0.0f, false);
    EXPECT_EQ(hud->level->Text(), "Level 1 / 20");
    EXPECT_EQ(hud->timer->Text(), "01:00");
    EXPECT_EQ(hud->hitCount->Text(), "0/3");
    EXPECT_EQ(hud->hint->Text(), "Stop with the whole car inside the bay.");
    EXPECT_EQ(hud->liveStars[2]->color, TuningUiTheme::Accent);  // a pass now would earn three
    EXPECT_FALSE(hud->hold->ActiveSelf());

    // The figures are seconds left, hits, seconds held, stars a pass would earn now, seconds
    // driven and whether the car faces the wrong way.
    hud->UpdateDriving(10, 1, 1.96f, 2, 5.0f, false);
    EXPECT_EQ(hud->timer->Text(), "00:10");
    EXPECT_EQ(hud->timer->color, ParkingTrainingHud::Danger);
    EXPECT_EQ(hud->hitCount->color, ParkingTrainingHud::Danger);
    EXPECT_TRUE(hud->hold->ActiveSelf());
    // Held time is cut down to tenths, not rounded: 1.96 s shows 1.9, so 2.0 appears only once the
    // hold is complete. The bar uses the same cut value, 1.9 of 2.0 s.
    EXPECT_EQ(hud->holdValue->Text(), "1.9");
    EXPECT_FLOAT_EQ(hud->holdFill->fillAmount, 19.0f / 20.0f);
    EXPECT_FALSE(hud->hintPanel->ActiveSelf());  // past four seconds, and holding
    EXPECT_EQ(hud->liveStars[2]->color, TuningUiTheme::Track);

    // A hold of 5 s is capped at the 2 s needed. The wrong-way hint comes back although the four
    // seconds are over and the car is holding.
    hud->UpdateDriving(9, 1, 5.0f, 2, 6.0f, true);
    EXPECT_EQ(hud->holdValue->Text(), "2.0");
    EXPECT_TRUE(hud->hintPanel->ActiveSelf());
    EXPECT_EQ(hud->hint->Text(),
              "Turn around and park with the front of the car facing the arrow.");
}

TEST_F(TrainingHud, ResultsNameTheOutcomeAndOfferTheRightButtons) {
    struct Case {
        int index, rating, completed;
        bool crashed;
        const char* title;
        bool next;
    } cases[] = {
        {0, 3, 1, false, "Perfect parking", true},
        {4, 2, 5, false, "Level complete", true},
        {2, 0, 2, true, "Defeat", false},
        {2, 0, 2, false, "Time is up", false},
        {19, 1, 20, false, "Parking school complete", false},
    };
    // One HUD goes through all rows, so a result has to undo the one before: the reward hidden by
    // the two failures must return for the last row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const int coins = c.rating * 1000;
        hud->ShowResult(c.index, 20, c.rating, 38.44f, 1, c.completed, c.crashed, coins);
        EXPECT_EQ(hud->resultTitle->Text(), c.title);
        EXPECT_EQ(hud->resultTitle->color,
                  c.rating > 0 ? TuningUiTheme::Text : ParkingTrainingHud::Danger);
        EXPECT_EQ(hud->resultReward->ActiveSelf(), c.rating > 0);
        // Next is offered after a pass with a level left to play. Index 19 of 20 is a pass on the
        // last level, so the menu button takes its place, as it does after a failure.
        EXPECT_EQ(hud->resultNext->Owner().ActiveSelf(), c.next);
        EXPECT_EQ(hud->resultMenu->Owner().ActiveSelf(), !c.next);
        EXPECT_TRUE(hud->result->ActiveSelf());
        EXPECT_FALSE(hud->driving->ActiveSelf());
    }
    hud->ShowResult(0, 20, 3, 31.0f, 0, 1, false, 3000);
    EXPECT_EQ(hud->resultRewardAmount->Text(), "+3,000");
    EXPECT_EQ(hud->resultTime->Text(), "31.0 s");
    EXPECT_EQ(hud->resultCones->Text(), "0");
    Advance(1.5);  // the reveal ends with every star at full size
    EXPECT_EQ(hud->resultStars[2]->Owner().LocalScale(), Vec3(1.0f));
}

TEST_F(TrainingHud, TheHoldThePayAndTheTimeAreWrittenAsThePlayersLanguageWritesNumbers) {
    struct Case {
        const char* language;
        const char* hold;
        const char* pay;
        const char* time;
    };
    // 12,500 is large enough to need a thousands mark, and 1.96 and 31.0 bring in the decimal
    // mark. Russian groups with U+202F, a narrow no-break space, which looks like a plain space
    // but does not compare equal to one.
    const Case cases[] = {
        {"English", "1.9", "+12,500", "31.0 s"},
        {"Turkish", "1,9", "+12.500", "31,0 sn"},
        {"Azerbaijan", "1,9", "+12.500", "31,0 san"},
        {"Russian", "1,9", "+12\u202F500", "31,0 с"},
    };
    for (const Case& c : cases) {
        QRX::Localization::QrxUiLocalization::SetLanguage(c.language);
        hud->ShowDriving(0, 20, mission, false, 60, 0, 0.0f, false);
        hud->UpdateDriving(40, 0, 1.96f, 3, 5.0f, false);
        EXPECT_EQ(hud->holdValue->Text(), c.hold) << c.language;
        hud->ShowResult(0, 20, 3, 31.0f, 0, 1, false, 12'500);
        EXPECT_EQ(hud->resultRewardAmount->Text(), c.pay) << c.language;
        EXPECT_EQ(hud->resultTime->Text(), c.time) << c.language;
    }
    // The language is static and would carry over to later tests, which expect English. A failed
    // EXPECT does not leave the test, so this line is still reached.
    QRX::Localization::QrxUiLocalization::SetLanguage("English");
}

TEST_F(TrainingHud, ButtonsCallTheBoundMode) {
    hud->ShowDriving(0, 20, mission, false, 60, 0, 0.0f, false);
    hud->pauseButton->clicked.Raise();
    // Neither showing the HUD nor ending the run may call the mode: the three words below come
    // from the three presses alone.
    hud->ShowResult(3, 20, 2, 40.0f, 1, 4, false, 2000);
    hud->resultRetry->clicked.Raise();  // no interstitial at a chance of 0
    hud->resultNext->clicked.Raise();
    EXPECT_EQ(mode.said, (std::vector<std::string>{"pause", "retry", "next"}));
}

}  // namespace
}  // namespace Tarmavion
