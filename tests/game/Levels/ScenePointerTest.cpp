// The pointer over a scene: which record gets hover and click, the hover and click action
// chains, the panel's cursor modes, and the query form of a click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PointerSceneTest.h"

namespace {

using namespace pointer_test;
using TNames = std::vector<std::wstring>;

// Design points inside the fixture's click areas.
constexpr float kPointerKeyX = 1050.0f, kPointerKeyY = 50.0f;

TEST_F(PointerTest, HoverChainAndCursorModeByPrefixKindAndCursor) {
    struct SCase {
        const char* what;
        const wchar_t* prefix;
        bool complex;
        const wchar_t* held;      // item on the cursor
        const wchar_t* refusing;  // hover action answering 0
        TNames hovers;
        TNames panel;
    };
    // The hover chain goes from the particular to the general: the mesh's name, prefix and object,
    // the prefix alone, then "simple" or "complex". The panel's cursor mode is set after the
    // chain, so an action that answers 0 also keeps the cursor as it is. A held item holds back
    // the mode of "find" and "mouse" but not that of "hog" and "push".
    const SCase cases[] = {
        {"find, empty cursor",
         L"find",
         false,
         L"",
         L"",
         {L"mm_T_key", L"mm_find_obj", L"mm_find", L"mm_simple"},
         {L"SetCursorMode 2"}},
        {"find with an item held keeps the mode",
         L"find",
         false,
         L"rope",
         L"",
         {L"mm_T_key", L"mm_find_obj", L"mm_find", L"mm_simple"},
         {}},
        {"sfind", L"sfind", false, L"", L"", {}, {L"SetCursorMode 2"}},
        {"free", L"free", false, L"", L"", {}, {L"SetCursorMode 2"}},
        {"morph", L"morph", false, L"", L"", {}, {L"SetCursorMode 2"}},
        {"mouse, empty cursor", L"mouse", false, L"", L"", {}, {L"SetCursorMode 3"}},
        {"mouse with an item held", L"mouse", false, L"rope", L"", {}, {}},
        {"hog even with an item held", L"hog", false, L"rope", L"", {}, {L"SetCursorMode 4"}},
        {"push", L"push", false, L"rope", L"", {}, {L"SetCursorMode 1"}},
        {"spush", L"spush", false, L"", L"", {}, {L"SetCursorMode 1"}},
        {"hpush", L"hpush", false, L"", L"", {}, {}},
        {"lupa", L"lupa", false, L"", L"", {}, {}},
        {"click", L"click", false, L"", L"", {}, {}},
        {"hog2", L"hog2", false, L"", L"", {}, {}},
        {"complex push",
         L"push",
         true,
         L"",
         L"",
         {L"mm_T_key", L"mm_push_obj", L"mm_push", L"mm_complex"},
         {L"SetCursorMode 1"}},
        {"complex find", L"find", true, L"", L"", {}, {}},
        {"complex hpush", L"hpush", true, L"", L"", {}, {}},
        {"Ret 0 on the second stops the rest and the mode",
         L"find",
         false,
         L"",
         L"mm_find_obj",
         {L"mm_T_key", L"mm_find_obj"},
         {}},
        {"Ret 0 on the first", L"push", false, L"", L"mm_T_key", {L"mm_T_key"}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each row, separate from the fixture's level, so that no record, planted
        // answer or remembered hover of an earlier row can affect this one.
        CPointerLevel scene(&core);
        scene.MakeSoundPlayers();
        scene.SetEpisodForTest(&episod);
        const int index = scene.AddMesh(L"S_obj", L"T_key");
        if (c.complex)
            scene.Complex(c.prefix, L"obj", {index});
        else
            scene.Simple(c.prefix, L"obj", index);
        if (*c.refusing != 0)
            scene.hookAnswers[c.refusing] = 0;
        // Drops what earlier rows recorded, so the comparison at the end sees the calls of this
        // hover alone.
        panel.calls.clear();
        panel.cursorItem = c.held;
        cursor.SetPosition2D({kPointerKeyX, kPointerKeyY});
        input.Update();
        scene.UpdateMouse(0.0f, &cursor, 0);
        TNames hovers;
        // The hook list also holds other calls. Just the hover actions are taken, with the two
        // characters of the call's suffix cut off: "mm_find/0" becomes "mm_find".
        for (const std::wstring& call : scene.hookCalls) {
            if (call.starts_with(L"mm_"))
                hovers.push_back(call.substr(0, call.size() - 2));
        }
        // A row with no hover names leaves the chain unchecked; it does not claim that no hover
        // action ran. The panel's calls are compared for every row, so an empty list there does
        // mean that none is expected.
        if (!c.hovers.empty()) {
            EXPECT_EQ(hovers, c.hovers);
        }
        EXPECT_EQ(panel.calls, c.panel);
    }
}

TEST_F(PointerTest, OnlyTheTopmostMeshTakesThePointerUnlessTheLowerIsAlwaysPick) {
    // The mesh added later lies on top. At x = 150 the two overlap, and at x = 50 there is only
    // the low one.
    const int low = level.AddMesh(L"S_low", L"T_low");
    level.AddMesh(L"S_high", L"T_high");
    Frame(150.0f, 50.0f, true);
    EXPECT_EQ(Hooked(L"mm_T_high"), 1);
    EXPECT_EQ(Hooked(L"mc_T_high"), 1);
    EXPECT_EQ(Hooked(L"mm_T_low"), 0);
    EXPECT_EQ(Hooked(L"mc_T_low"), 0);
    // Outside the high one the low one is topmost.
    Frame(50.0f, 50.0f);
    EXPECT_EQ(Hooked(L"mm_T_low"), 1);

    // Hooked counts calls since the last clear, so without this the counts from the first half
    // would be added to those below.
    level.hookCalls.clear();
    // With this flag the low mesh is picked even though the high one covers it, and both run their
    // actions for the same frame.
    level.GetRenderObjects()[low].AlwaysPick = 1;
    Frame(150.0f, 50.0f, true);
    EXPECT_EQ(Hooked(L"mm_T_high"), 1);
    EXPECT_EQ(Hooked(L"mm_T_low"), 1);
    EXPECT_EQ(Hooked(L"mc_T_low"), 1);
    // The press was taken by a mesh, so the empty click must not follow it.
    EXPECT_EQ(Hooked(L"mc_empty"), 0);
}

TEST_F(PointerTest, PressesOnNothingAndOnStaticMeshesRunTheEmptyClick) {
    level.AddMesh(L"S_a", L"TS_a");
    level.AddMesh(L"S_x", L"X");
    struct SCase {
        const char* what;
        float x, y;
        bool press;
        TNames clicks;  // "mc_" actions in order
    };
    // A press on "TS_a" runs the mesh's own action and still counts as a press on nothing, so
    // "mc_empty" follows. The mesh named "X" ends after its own action, and a frame without a
    // press runs no click at all.
    const SCase cases[] = {
        {"a press on nothing", 1200.0f, 600.0f, true, {L"mc_empty"}},
        {"no press on nothing", 1200.0f, 600.0f, false, {}},
        {"a static mesh: its chain, then the empty click",
         450.0f,
         50.0f,
         true,
         {L"mc_TS_a", L"mc_empty"}},
        {"a one-character name is no static mesh", 650.0f, 50.0f, true, {L"mc_X"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        level.hookCalls.clear();
        Frame(c.x, c.y, c.press);
        TNames clicks;
        for (const std::wstring& call : level.hookCalls) {
            // Frame also moves the pointer over the mesh and so runs hover actions, which are left
            // out here. The order of the clicks that remain is part of the check.
            if (call.starts_with(L"mc_"))
                clicks.push_back(call.substr(0, call.size() - 2));
        }
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(PointerTest, ABlockedSceneOrThePanelTakesNoPickButTheHintWindowModeDoes) {
    level.AddMesh(L"S_key", L"T_key");
    level.SetInputBlockForTest(1);
    // Both points are tried: empty ground, where even "mc_empty" must stay silent, and the key,
    // where hover and click must.
    Frame(1200.0f, 600.0f, true);
    Frame(kPointerKeyX, kPointerKeyY, true);
    EXPECT_TRUE(level.hookCalls.empty());

    level.SetInputBlockForTest(0);
    // The block is lifted again, so it is the panel under the pointer alone that now keeps the
    // scene from picking.
    panel.overPanel = true;
    Frame(1200.0f, 600.0f, true);
    Frame(kPointerKeyX, kPointerKeyY, true);
    EXPECT_TRUE(level.hookCalls.empty());

    panel.overPanel = false;
    level.ShowHint(L"HintKey");
    // Mode 12 is current, yet it adds nothing to the input block count, so the scene goes on
    // picking while the hint is shown.
    ASSERT_EQ(level.GetModeType(), 12);
    Frame(kPointerKeyX, kPointerKeyY, true);
    EXPECT_EQ(Hooked(L"mm_T_key"), 1);
    EXPECT_EQ(Hooked(L"mc_T_key"), 1);
}

TEST_F(PointerTest, ClickQueriesAskNoMoreThanTheyNeed) {
    const int done = level.AddMesh(L"S_key", L"T_key");
    level.Simple(L"find", L"key", done);
    // State 3 stands for a record that is no longer active. The query then asks the mesh's own
    // action and stops with 0, without going on to the prefix and kind actions.
    level.GetRenderObjects()[done].State = 3;
    EXPECT_EQ(level.CanClickObject(done, L"simple", L"find", L"key", nullptr, -1), 0);
    // The "/1" at the end marks a call in its query form, which asks whether the click would be
    // taken instead of carrying it out.
    EXPECT_EQ(level.hookCalls, TNames{L"mc_T_key/1"});

    // Prefixes that need no action of their own answer 1 without asking.
    for (const wchar_t* prefix : {L"hog", L"sfind", L"spush", L"hpush"}) {
        EXPECT_EQ(level.CanClickSimple(done, prefix, L"key", nullptr, -1), 1) << prefix;
    }
    EXPECT_TRUE(episod.runs.empty());
    // The others ask the episode's "del_" action.
    episod.answers[L"del_find_key"] = 0;
    // The episode's answer becomes the result, so a 0 from "del_find_key" refuses the click. The
    // prefixes above reach 1 without the episode being asked.
    EXPECT_EQ(level.CanClickSimple(done, L"find", L"key", nullptr, -1), 0);
    EXPECT_EQ(episod.runs, TNames{L"del_find_key/1"});

    // An active record goes through the whole chain.
    level.hookCalls.clear();
    // Removes the planted refusal, which would otherwise stop the query below as well.
    episod.answers.clear();
    level.GetRenderObjects()[done].State = 1;
    EXPECT_EQ(level.CanClickObject(done, L"simple", L"find", L"key", nullptr, -1), 1);
    // The click chain has the same order as the hover chain: mesh, prefix with object, prefix,
    // kind. It gets to the end because no step answers 0.
    EXPECT_EQ(level.hookCalls,
              (TNames{L"mc_T_key/1", L"mc_find_key/1", L"mc_find/1", L"mc_simple/1"}));
}

}  // namespace
