/*
 * Pins down how action commands reset, copy and match, and that copying an action copies its
 * nested lists. Matching compares a command with a pattern only in the fields whose mask bits are
 * set, so the tests change one field or one mask at a time. The delay is checked directly because
 * no mask bit covers it.
 */
#include "Player/SActionCommand.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Player/SAction.h"

namespace {

TEST(SActionCommand, FreshAndResetHaveNoKeyword) {
    SActionCommand c;
    EXPECT_EQ(c.verb, kNoKeyword);
    EXPECT_EQ(c.type, kNoKeyword);
    c.verb = AV_Run;
    c.type = AT_MiniGame;
    c.par1 = L"x";
    c.key_tips = L"tip";
    c.par_i3 = 4;
    c.par_f2 = 1.5f;
    c.delay = 3.0f;
    c.time = 1.0f;
    c.time2 = 2.0f;
    c.Reset();
    EXPECT_EQ(c, SActionCommand());
}

// The delay is compared exactly, which works because 2.75 has an exact binary form.
TEST(SActionCommand, CopyKeepsDrawnDelayAndResetClearsIt) {
    SActionCommand queued;
    queued.delay = 2.75f;
    SActionCommand copy(queued);
    EXPECT_EQ(copy.delay, 2.75f);
    SActionCommand assigned;
    assigned = queued;
    EXPECT_EQ(assigned.delay, 2.75f);
    assigned.Reset();
    EXPECT_EQ(assigned.delay, 0.0f);
}

TEST(SActionCommand, MatchByMask) {
    SActionCommand base;
    base.verb = AV_Run;
    base.type = AT_MiniGame;
    base.par1 = L"Door";
    base.par2 = L"hog";
    base.par3 = L"R1";
    base.par4 = L"x";
    base.par_i1 = 1;
    base.par_i2 = 2;
    base.par_i3 = 3;
    base.par_i4 = 4;
    base.par_f1 = 0.5f;
    base.par_f2 = 1.5f;
    base.par_f3 = 2.5f;
    base.time = 1.0f;
    base.time2 = 2.0f;
    base.key_tips = L"tip";

    // Each case pairs a one-field change with the bit that must notice it. The lambdas capture
    // nothing, so they convert to plain function pointers. The "par1 case" and key_tips rows show
    // that letter case counts.
    struct SCase {
        const char* what;
        void (*change)(SActionCommand&);
        int32_t bit;
    } cases[] = {
        {"verb", [](SActionCommand& c) { c.verb = AV_Stop; }, MATCH_VERB},
        {"type", [](SActionCommand& c) { c.type = AT_Sound; }, MATCH_TYPE},
        {"par1 case", [](SActionCommand& c) { c.par1 = L"door"; }, MATCH_PAR1},
        {"par2", [](SActionCommand& c) { c.par2 = L""; }, MATCH_PAR2},
        {"par3", [](SActionCommand& c) { c.par3 = L"R2"; }, MATCH_PAR3},
        {"par4", [](SActionCommand& c) { c.par4 = L"y"; }, MATCH_PAR4},
        {"par_i1", [](SActionCommand& c) { c.par_i1 = 9; }, MATCH_PAR_I1},
        {"par_i2", [](SActionCommand& c) { c.par_i2 = 9; }, MATCH_PAR_I2},
        {"par_i3", [](SActionCommand& c) { c.par_i3 = 9; }, MATCH_PAR_I3},
        {"par_i4", [](SActionCommand& c) { c.par_i4 = 9; }, MATCH_PAR_I4},
        {"par_f1", [](SActionCommand& c) { c.par_f1 = 9.0f; }, MATCH_PAR_F1},
        {"par_f2", [](SActionCommand& c) { c.par_f2 = 9.0f; }, MATCH_PAR_F2},
        {"par_f3", [](SActionCommand& c) { c.par_f3 = 9.0f; }, MATCH_PAR_F3},
        {"time", [](SActionCommand& c) { c.time = 9.0f; }, MATCH_TIME},
        {"time2", [](SActionCommand& c) { c.time2 = 9.0f; }, MATCH_TIME2},
        {"key_tips", [](SActionCommand& c) { c.key_tips = L"TIP"; }, MATCH_KEY_TIPS},
    };
    for (const auto& c : cases) {
        SActionCommand other = base;
        c.change(other);
        EXPECT_FALSE(other.Match(base, c.bit)) << c.what;
        // With only the changed field's bit cleared, the other fields must still match, which
        // catches a bit wired to a second field.
        EXPECT_TRUE(other.Match(base, 0xFFFF & ~c.bit)) << c.what;
        EXPECT_TRUE(other.Match(base, 0)) << c.what;
    }
}

TEST(SActionCommand, DelayIsNeverCompared) {
    SActionCommand a, b;
    b.delay = 5.0f;
    // The value -1 sets all 32 bits, so even bits without a MATCH_ name must not bring the delay
    // in.
    for (int32_t mask : {0, 0x0003, 0xFFFF, -1})
        EXPECT_TRUE(a.Match(b, mask)) << mask;
}

// kNoKeyword is compared like any other value and is no wildcard: it equals itself but not AV_Run
// or AT_MiniGame.
TEST(SActionCommand, FreshFieldsMatchOnlyFreshPattern) {
    SActionCommand fresh;
    SActionCommand pattern;
    EXPECT_TRUE(fresh.Match(pattern, MATCH_VERB | MATCH_TYPE));
    pattern.verb = AV_Run;
    pattern.type = AT_MiniGame;
    EXPECT_FALSE(fresh.Match(pattern, MATCH_VERB | MATCH_TYPE));
}

TEST(SActionCommand, NotANumberEqualsNothing) {
    SActionCommand a;
    a.par_f1 = std::nanf("");
    // NaN is unequal even to itself, so a command fails to match itself here. A shortcut that
    // returned true for the same object would break this.
    EXPECT_FALSE(a.Match(a, MATCH_PAR_F1));
    EXPECT_TRUE(a.Match(a, MATCH_PAR_F2));
}

TEST(SAction, CopiesAreDeep) {
    SAction a;
    a.Name = L"a_back_start";
    a.Ref = 2;
    a.Ret = 1;
    SActionBranch branch;
    branch.Conditions.emplace_back();
    branch.Commands.emplace_back();
    branch.Ret = 0;
    a.Branches.push_back(branch);
    a.Commands.emplace_back();
    SAction b = a;
    // The edit goes two levels down, so a copy that shared its branches or their commands would
    // show it in a.
    b.Branches[0].Commands[0].par1 = L"changed";
    EXPECT_TRUE(a.Branches[0].Commands[0].par1.empty());
    SActionCondition condition;
    EXPECT_EQ(condition.verb, kNoKeyword);
    EXPECT_EQ(condition.type, kNoKeyword);
    EXPECT_EQ(condition.par_i1, 0);
}

}  // namespace
