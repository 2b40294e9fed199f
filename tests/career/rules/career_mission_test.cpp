/*
 * Tests the rules that carry a career mission from step to step. Two helpers build a valid
 * conversation and a four-step mission around it; the tests spoil them to check validation, or
 * walk a CareerMissionState through them. The state writes its position into the CareerProgress it
 * was given, which is how a later Begin can resume. The first drive's conditions and the dialogue
 * lookups are tested on their own.
 */
#include "career/rules/career_mission.h"

#include <gtest/gtest.h>

#include "career/rules/career_first_drive.h"
#include "career/rules/career_mission_state.h"

namespace Tarmavion::Career {
namespace {

using Kind = CareerStepKind;

// The first node leads to the second, whose replies name no next node. Validation accepts that,
// unlike a name that no node has.
std::shared_ptr<CareerDialogue> Talk() {
    auto dialogue = std::make_shared<CareerDialogue>();
    dialogue->nodes = {{"hello", "Misha · mechanic", "Hi", {{"Go on", "ask"}}},
                       {"ask", "Misha · mechanic", "Help?", {{"Yes", ""}, {"Later", "", true}}}};
    return dialogue;
}

// Builds a new mission and conversation on each call, so a test may change them without touching
// another's. "$delivery" is an alias that stands for the progress record's deliveryId.
std::shared_ptr<CareerMission> SupplyRun() {
    auto mission = std::make_shared<CareerMission>();
    mission->id = "job.supply-run";
    mission->steps = {{"talk", Kind::Dialogue, "Talk", "garage", Talk()},
                      {"get-in", Kind::EnterVehicle, "Get in"},
                      {"drive", Kind::DriveTo, "Drive", "$delivery"},
                      {"unload", Kind::Interact, "Unload", "$delivery", nullptr, "Unload"}};
    return mission;
}

TEST(CareerMission, ValidationNamesTheFirstFault) {
    // Each case spoils a valid mission in one way, so the error can only come from that change.
    // The lambdas capture nothing, which lets them be plain function pointers.
    struct Case {
        const char* what;
        void (*spoil)(CareerMission&);
        const char* error;
    };
    const Case cases[] = {
        {"no id", [](CareerMission& m) { m.id = " "; },
         "Mission needs an ID and at least one step."},
        {"no steps", [](CareerMission& m) { m.steps.clear(); },
         "Mission needs an ID and at least one step."},
        {"repeated step", [](CareerMission& m) { m.steps[1].id = "talk"; },
         "Step IDs must be nonempty and unique."},
        {"bare tip", [](CareerMission& m) { m.steps[1].kind = Kind::TutorialTip; },
         "Tutorial tips need text and a confirmation label."},
        {"silent dialogue", [](CareerMission& m) { m.steps[0].dialogue = nullptr; },
         "Dialogue step has no conversation."},
        {"drive nowhere", [](CareerMission& m) { m.steps[2].target.clear(); },
         "World steps need a location ID."},
        {"node without replies",
         [](CareerMission& m) {
             auto talk = Talk();
             talk->nodes[1].replies.clear();
             m.steps[0].dialogue = talk;
         },
         "Dialogue nodes need unique IDs and replies."},
        {"dangling reply",
         [](CareerMission& m) {
             auto talk = Talk();
             talk->nodes[0].replies[0].nextNode = "gone";
             m.steps[0].dialogue = talk;
         },
         "Dialogue reply references a missing node."},
    };
    std::string error;
    // The unspoiled mission must pass first, or the failures below would prove nothing.
    EXPECT_TRUE(SupplyRun()->Validate(error)) << error;
    for (const Case& c : cases) {
        auto mission = SupplyRun();
        c.spoil(*mission);
        EXPECT_FALSE(mission->Validate(error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(CareerMission, TheCursorFollowsStepsAndTheirPlaces) {
    CareerProgress progress;
    progress.deliveryId = "supply.docks";
    CareerMissionState state(&progress);
    state.Begin(SupplyRun(), false);
    EXPECT_EQ(progress.stepId, "talk");

    // The current step is a dialogue, so finishing another kind of step does not move the cursor.
    EXPECT_FALSE(state.Complete(Kind::EnterVehicle, ""));
    EXPECT_TRUE(state.Complete(Kind::Dialogue, "garage"));
    // This step has no target, so the place given does not matter.
    EXPECT_TRUE(state.Complete(Kind::EnterVehicle, "anywhere"));
    // The alias stands for supply.docks here, and arriving at another place leaves the step open.
    EXPECT_FALSE(state.Complete(Kind::DriveTo, "supply.market"));
    EXPECT_TRUE(state.Complete(Kind::DriveTo, "supply.docks"));

    // While the career is suspended even the right action at the right place is refused, and the
    // step is still there afterwards.
    progress.suspended = true;
    EXPECT_FALSE(state.Complete(Kind::Interact, "supply.docks"));
    progress.suspended = false;
    EXPECT_TRUE(state.Complete(Kind::Interact, "supply.docks"));
    // After the last step there is no current one, and the saved step is emptied.
    EXPECT_EQ(state.Current(), nullptr);
    EXPECT_EQ(progress.stepId, "");

    // An alias without a place behind it holds the step.
    progress.deliveryId.clear();
    state.Begin(SupplyRun(), false);
    state.Complete(Kind::Dialogue, "garage");
    state.Complete(Kind::EnterVehicle, "");
    // The empty place equals the empty deliveryId, yet it must not count as an arrival.
    EXPECT_FALSE(state.Complete(Kind::DriveTo, ""));
}

TEST(CareerMission, ResumingFindsTheSavedStepOrStartsOver) {
    CareerProgress progress;
    progress.missionId = "job.supply-run";
    progress.stepId = "drive";
    progress.dialogueNode = "ask";
    CareerMissionState state(&progress);
    // Resuming goes by the saved step's ID, which is third in the list, and keeps the dialogue
    // node. Starting over, as below, clears it.
    state.Begin(SupplyRun(), true);
    EXPECT_EQ(state.Index(), 2);
    EXPECT_EQ(progress.dialogueNode, "ask");

    // A saved step may no longer be in the mission. The cursor then returns to the first step
    // instead of failing.
    progress.stepId = "removed";
    state.Begin(SupplyRun(), true);
    EXPECT_EQ(state.Index(), 0);
    EXPECT_EQ(progress.stepId, "talk");
    EXPECT_EQ(progress.dialogueNode, "");

    EXPECT_THROW(state.Begin(std::make_shared<CareerMission>(), false), std::invalid_argument);
    EXPECT_THROW(CareerMissionState(nullptr), std::invalid_argument);
}

TEST(CareerFirstDrive, DepartureAndStandingStill) {
    EXPECT_TRUE(CareerFirstDrive::HasDeparted(576.0f, true));
    // The limit itself counts as departed, anything under it does not, and without the flag no
    // distance is enough.
    EXPECT_FALSE(CareerFirstDrive::HasDeparted(575.0f, true));
    EXPECT_FALSE(CareerFirstDrive::HasDeparted(900.0f, false));

    // The caller keeps this between calls: -1 means not standing still, otherwise it is the time
    // at which the stop began. The stop starts at 10.0 and counts from 10.5, half a second later;
    // moving at 0.7 resets it.
    float since = -1.0f;
    EXPECT_FALSE(CareerFirstDrive::HasStopped(10.0f, 0.64f, true, since));
    EXPECT_FALSE(CareerFirstDrive::HasStopped(10.4f, 0.1f, true, since));
    EXPECT_TRUE(CareerFirstDrive::HasStopped(10.5f, 0.1f, true, since));
    EXPECT_FALSE(CareerFirstDrive::HasStopped(10.6f, 0.7f, true, since));
    EXPECT_EQ(since, -1.0f);

    CareerProgress old;
    old.missionId = "garage.first-favour";
    old.stepId = "thanks";
    EXPECT_TRUE(CareerFirstDrive::HasUnpaidPreviousOpening(old));
    // Once pay is pending, the old opening no longer counts as unpaid.
    old.rewardPending = true;
    EXPECT_FALSE(CareerFirstDrive::HasUnpaidPreviousOpening(old));
}

TEST(CareerDialogue, FindsNodesAndSplitsSpeakers) {
    const auto talk = Talk();
    // An empty ID means the first node, an unknown one gives null, and so does any lookup in a
    // dialogue without nodes.
    EXPECT_EQ(talk->Find("")->id, "hello");
    EXPECT_EQ(talk->Find("ask")->id, "ask");
    EXPECT_EQ(talk->Find("gone"), nullptr);
    EXPECT_EQ(CareerDialogue{}.Find(""), nullptr);

    const SpeakerLine line = SplitSpeaker("Misha \u00B7 mechanic");
    EXPECT_EQ(line.name, "Misha");
    EXPECT_EQ(line.role, "mechanic");
    // Without the dot there is no role to split off, and it is left empty.
    EXPECT_EQ(SplitSpeaker("Misha").role, "");
}

}  // namespace
}  // namespace Tarmavion::Career
