/*
 * Feeds raw mouse, key and finger events in through InputFeed and reads what the game sees through
 * Input. Events take effect when a frame runs, so each test feeds first, then steps frames, then
 * looks.
 */
#include "engine/input/input.h"

#include "support/world_test.h"

using namespace engine;
using Inputs = support::WorldTest;

TEST_F(Inputs, AClickWithinOneFrameIsStillAWholeTouch) {
    InputFeed::MoveMouse({30, 40});
    InputFeed::SetButton(MouseButton::Left, true);
    InputFeed::SetButton(MouseButton::Left, false);
    // Press and release arrive before the same frame, yet are spread over two, so that code
    // polling once a frame sees both phases.
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        Frames();
        ASSERT_EQ(Input::Touches().size(), 1u);
        EXPECT_EQ(Input::Touches()[0].phase, phase);
        EXPECT_EQ(Input::Touches()[0].position, Vec2(30, 40));
    }
    Frames();
    EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(Inputs, TheWheelPlaysAPinch) {
    InputFeed::Scroll(1);
    Frames();
    ASSERT_EQ(Input::Touches().size(), 2u);
    const auto span = [] {
        return Distance(Input::Touches()[0].position, Input::Touches()[1].position);
    };
    // Taken before the next frame, because span reads the touches afresh at each call.
    const float before = span();
    Frames();
    EXPECT_GT(span(), before);
    Frames(2);
    EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(Inputs, ATextFieldTakesTheKeysAndNothingSticks) {
    InputFeed::SetKey(Key::W, true);
    Frames();
    Input::SetTextFocus(true);
    InputFeed::Type("ə");
    InputFeed::SetKey(Key::Backspace, true);
    // W went down before the field had focus. Its release must still count, or the key would stay
    // held once focus is gone.
    InputFeed::SetKey(Key::W, false);
    Frames();
    ASSERT_EQ(Input::TextEdits().size(), 2u);
    EXPECT_EQ(Input::TextEdits()[1].key, Key::Backspace);
    Input::SetTextFocus(false);
    EXPECT_FALSE(Input::Held(Key::W) || Input::Pressed(Key::Backspace));

    InputFeed::SetKey(Key::S, true);
    InputFeed::PlaceFinger(0, {5, 5});
    InputFeed::ReleaseAll();
    // A finger placed and lifted without a frame between still plays Began and Ended, so the third
    // frame is the first without it.
    Frames(3);
    EXPECT_FALSE(Input::Held(Key::S));
    EXPECT_TRUE(Input::Touches().empty());
}
