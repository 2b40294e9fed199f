/*
 * Runs coroutines on a host component and compares what they noted in a journal or counter with
 * the expected order. Run starts a routine at once, up to its first wait; from there the world
 * fixture carries it on frame by frame. Each test therefore starts its routines, lets frames pass
 * and then reads the shared journal or count.
 */
#include <gmock/gmock.h>

#include "support/world_test.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class Host final : public Component {};

class Routines : public support::WorldTest {
protected:
    Routine NoteAfter(Wait wait, std::string note) {
        co_await wait;
        journal.push_back(note);
    }
    Routine Count() {
        // The wait is the loop's step, so the first count falls within Run itself, before a frame
        // has passed.
        for (;; co_await NextFrame()) ++count;
    }
    /// Does something to itself from inside a nested routine, and then waits again.
    Routine Nested(std::function<void()> deed) {
        // This wait lets Run return first, so that a deed which uses the returned handle finds it
        // assigned.
        co_await NextFrame();
        co_await Inner(deed);
        journal.push_back("outer went on");
    }
    Routine Inner(std::function<void()> deed) {
        deed();
        journal.push_back("finished its turn");
        co_await NextFrame();
        journal.push_back("inner went on");
    }

    Ref<Host> host = Object::Create("host").Add<Host>();
    std::vector<std::string> journal;
    int count = 0;
};

TEST_F(Routines, EachWaitEndsAtItsPointOfTheFrame) {
    Subscriptions phases;
    phases += world.On(Phase::Contacts).Subscribe([&] { journal.push_back("contacts"); });
    phases += world.On(Phase::Animation).Subscribe([&] { journal.push_back("animation"); });
    phases += world.On(Phase::Draw).Subscribe([&] { journal.push_back("draw"); });
    host->Run(NoteAfter(EndOfFrame(), "end"));
    host->Run(NoteAfter(NextFrame(), "frame"));
    host->CallAfter(0.001f, [&] { journal.push_back("timer"); });
    host->Run(NoteAfter(NextStep(), "step"));
    // A frame of 0.04 holds two steps of 0.02, hence "contacts" twice. The waits were started in
    // another order than they end in, so the order of starting cannot explain the result.
    frameSeconds = 0.04;
    Frames();
    EXPECT_THAT(journal, ElementsAre("contacts", "step", "contacts", "frame", "timer", "animation",
                                     "draw", "end"));
}

TEST_F(Routines, AtTimeScaleZeroOnlyFramesAndRealTimeGoOn) {
    Time::SetScale(0.0f);
    host->Run(NoteAfter(Seconds(0.1), "game"));
    host->Run(NoteAfter(NextStep(), "step"));
    host->Run(NoteAfter(RealSeconds(0.5), "real"));
    Advance(1.0);
    EXPECT_THAT(journal, ElementsAre("real"));
    EXPECT_EQ(Time::Delta(), 0.0f);

    Time::SetScale(0.5f);
    const auto steps = world.On(Phase::Solve).Subscribe([&] {
        ++count;
        EXPECT_EQ(Time::Delta(), 0.02f);
    });
    Advance(1.0);
    // One real second at half speed is 0.5 seconds of game time, or 25 steps of 0.02.
    EXPECT_EQ(count, 25);
    EXPECT_THAT(journal, ElementsAre("real", "step", "game"));
}

TEST_F(Routines, OneSurvivesDisablingButNotDeactivation) {
    const RoutineHandle counting = host->Run(Count());
    EXPECT_EQ(count, 1);
    host->SetEnabled(false);
    Frames(2);
    host->Owner().SetActive(false);
    host->Owner().SetActive(true);
    Frames(2);
    // Run gives one count and the two disabled frames two more; the frames after reactivation add
    // none.
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(counting.Running());
}

TEST_F(Routines, OneThatEndsItselfFinishesItsTurnAndNeverResumes) {
    RoutineHandle self;
    const std::function<void()> deeds[] = {
        [&] { self.Stop(); },
        [&] { host->StopAllRoutines(); },
        [&] { host->Owner().SetActive(false); },
        [&] { host->Owner().Destroy(); },
        [&] { host->Destroy(); },
    };
    for (const auto& deed : deeds) {
        host = Object::Create("host").Add<Host>();
        self = host->Run(Nested(deed));
        Frames(3);
        EXPECT_THAT(std::exchange(journal, {}), ElementsAre("finished its turn"));
        EXPECT_FALSE(self.Running());
    }
}

TEST_F(Routines, AFailureEndsTheWholeRoutineAndIsLogged) {
    // The exception leaves Inner before its first note and passes on through Nested, so neither
    // writes to the journal.
    host->Run(Nested([] { throw std::runtime_error("flat tyre"); }));
    Frames(3);
    support::ExpectError("Host on \"host\": flat tyre");
    EXPECT_TRUE(journal.empty());
}

TEST_F(Routines, RepeatingCallsDoNotDrift) {
    // Calls fall at 0, 0.07 and so on up to 99 * 0.07 = 6.93, which makes 100; the next is due at
    // 7.00. Delays counted from the frame of the former call would add up the rounding.
    host->CallEvery(0.0f, 0.07f, [&] { ++count; });
    Advance(6.99);
    EXPECT_EQ(count, 100);
}

}  // namespace
