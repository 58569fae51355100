#include <gtest/gtest.h>

#include "backend/null/ScriptedInput.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GameCore.h"

namespace {

using qmxcore::CInputSystem;

struct SButtonStates {
    bool down;
    bool held;
    bool released;
    bool up;
};

// Asks about button 0 four times, once per state code: 1 is down, 2 held, 4 released and 0 up.
SButtonStates Left(const CInputSystem& input) {
    return {input.IsButton(0, 1), input.IsButton(0, 2), input.IsButton(0, 4), input.IsButton(0, 0)};
}

class ScriptedInputTest : public ::testing::Test {
protected:
    // Declaration order matters: the input reference is taken from the core, and the script is
    // looked up by that input's address.
    qmxgame::CGameCore core;
    CInputSystem& input = *core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);

    void SetUp() override { ASSERT_GT(input.Init(core.GetWindowSystem()), 0); }
};

TEST_F(ScriptedInputTest, PressHoldReleaseGivesDownHeldUpInOrder) {
    script.PressButton(0);
    input.Update();
    EXPECT_TRUE(Left(input).down);
    EXPECT_FALSE(Left(input).held);
    input.Update();
    EXPECT_TRUE(Left(input).held);
    EXPECT_FALSE(Left(input).down);
    script.ReleaseButton(0);
    input.Update();
    EXPECT_TRUE(Left(input).released);
    EXPECT_FALSE(Left(input).held);
    input.Update();
    EXPECT_TRUE(Left(input).up);
    EXPECT_FALSE(Left(input).released);
}

TEST_F(ScriptedInputTest, ClickWithinOneFrameIsSpreadOverTwo) {
    script.PressButton(0);
    script.ReleaseButton(0);
    input.Update();
    EXPECT_TRUE(Left(input).down);
    // No new event is scripted here; this update delivers the release left over from the first.
    input.Update();
    EXPECT_TRUE(Left(input).released);
}

TEST_F(ScriptedInputTest, MotionAfterAButtonChangeWaitsForTheNextFrame) {
    // A release and a move away in one slow frame: the release is seen where it happened.
    script.MoveMouse(100, 100);
    input.Update();
    script.PressButton(0);
    script.MoveMouse(110, 100);
    input.Update();
    EXPECT_TRUE(Left(input).down);
    // The move to 110 was scripted after the press, so this frame still reports 100.
    EXPECT_EQ(input.GetMouseX(), 100);
    script.ReleaseButton(0);
    script.MoveMouse(300, 200);
    input.Update();
    // The move made while held comes first, then the release, where the mouse then was.
    EXPECT_TRUE(Left(input).released);
    EXPECT_EQ(input.GetMouseX(), 110);
    input.Update();
    EXPECT_EQ(input.GetMouseX(), 300);
    EXPECT_EQ(input.GetMouseY(), 200);
}

TEST_F(ScriptedInputTest, ClearAllStateDropsStatesAndPendingPresses) {
    script.PressKey(qmxcore::kVkEscape);
    input.Update();
    EXPECT_TRUE(input.IsVKey(qmxcore::kVkEscape, 1));
    script.PressButton(1);
    input.ClearAllState();
    EXPECT_FALSE(input.IsVKey(qmxcore::kVkEscape, 1));
    EXPECT_FALSE(input.IsVKey(qmxcore::kVkEscape, 2));
    // Had the press of button 1 survived the clear, this update would report it as down.
    input.Update();
    EXPECT_FALSE(input.IsButton(1, 1));
    EXPECT_FALSE(input.IsVKey(qmxcore::kVkEscape, 4));
}

TEST_F(ScriptedInputTest, TypedTextMouseAndSystemCursorPerFrame) {
    script.MoveMouse(10, 20);
    // The escape takes exactly four hex digits, so the text is two characters, U+0416 and a.
    script.TypeText(L"\u0416a");
    input.Update();
    EXPECT_EQ(input.GetTypedText(), L"\u0416a");
    EXPECT_EQ(input.GetMouseX(), 10);
    EXPECT_EQ(input.GetMouseY(), 20);
    input.Update();
    EXPECT_TRUE(input.GetTypedText().empty());
    // Out-of-range codes answer false even for state 0, so they don't count as up.
    EXPECT_FALSE(input.IsButton(7, 0));
    EXPECT_FALSE(input.IsVKey(300, 0));

    // Visibility is asked for, then applied once per frame.
    input.SetVisibleSystemCursor(false);
    EXPECT_TRUE(script.IsSystemCursorShown());
    input.UpdateVisibleSysCursor(0);
    EXPECT_FALSE(script.IsSystemCursorShown());
    EXPECT_FALSE(input.IsSystemCursorShown());
}

}  // namespace

TEST_F(ScriptedInputTest, ClearingAnEdgeHidesItOnlyInItsOwnState) {
    script.PressButton(0);
    script.PressKey(qmxcore::kVkEscape);
    input.Update();
    input.ClearButtonState(0, 4);  // not released: nothing changes
    EXPECT_TRUE(Left(input).down);
    input.ClearButtonState(0, 1);
    input.ClearVKeyState(qmxcore::kVkEscape, 1);
    EXPECT_FALSE(Left(input).down);
    // With the down edge cleared, the button reads as held at once, without another update.
    EXPECT_TRUE(Left(input).held);
    EXPECT_FALSE(input.IsVKey(qmxcore::kVkEscape, 1));
    script.ReleaseButton(0);
    input.Update();
    input.ClearButtonState(0, 4);
    EXPECT_FALSE(Left(input).released);
    EXPECT_TRUE(Left(input).up);
    input.ClearButtonState(7, 1);  // out of range: ignored
}
