// The episode's command interpreter: every (verb, type) pair to its operation, sounds under
// a flush, volumes, the chapter's end counter, mini-games, and opening a level.
#include <gtest/gtest.h>

#include "Game.h"
#include "RecordingEpisod.h"

namespace {

using episod_test::EpisodTest;
using episod_test::ParseCommand;
using episod_test::TCalls;

// Fixture whose tests feed one XML command at a time to the episode and compare the operations it
// recorded with the expected list. The constructor body installs the panel, so panel requests show
// up in the same list as the episode's own. RequestedState is global and some tests overwrite it,
// so the destructor puts back the value held in savedState.
class BaseEpisodCommands : public EpisodTest {
protected:
    BaseEpisodCommands() { InstallPanel(); }
    ~BaseEpisodCommands() override { RequestedState = savedState; }

    // Runs one command read from XML and answers the calls it made.
    TCalls Execute(const std::string& xml, int type = RUN_NORMAL) {
        // Clearing first makes the returned list belong to this one command. The hookCalls lists
        // of the episode and the level are not cleared here, so they grow over several Execute
        // calls within a test.
        episod.calls.clear();
        SActionCommand command = ParseCommand(xml);
        // The last argument 1 marks a first run, on which a delay would be drawn. The commands in
        // these tests carry no time attribute, so they execute at once instead of being queued.
        // The result must be 1 even for a command that does nothing.
        EXPECT_EQ(episod.ExecuteCommand(command, type, 1), 1) << xml;
        return episod.calls;
    }

    // Initialised before the constructor body and before any test code, so it holds the state from
    // before the test.
    int savedState = RequestedState;
};

// Pins which attribute feeds which argument, since the order differs between pairs: for Visible
// ObjTri the object is par1 but is passed third, after par2 and par3, while for Visible Obj the
// back and region come from par3 and par4. Whole-number volumes are scaled, so par_i1="25" on
// Musik arrives as 0.25.
TEST_F(BaseEpisodCommands, EachPairCallsItsOperation) {
    const struct {
        const char* xml;
        // Expected calls in order, with arguments as the operation receives them. An empty list
        // means that nothing may be called, as for Beg without par1 or a Predmet cursor command
        // whose par1 is not "clear".
        TCalls calls;
    } cases[] = {
        {R"(<Visible Type="ObjTri" par1="o" par2="B" par3="r" par_i1="1"/>)",
         {L"SetObjTriVisible(B, r, o, 1)"}},
        {R"(<Visible Type="Obj" par1="o" par2="fade" par3="B" par4="r" par_i1="1" par_i2="1"/>)",
         {L"SetObjVisible(B, r, o, 1, fade, 1)"}},
        {R"(<Visible Type="Sadanie_simple" par1="find" par2="t" par3="camera" par_i1="1" par_i2="1"/>)",
         {L"SetSimpleObjectVisible(find, t, 1, camera, 1)"}},
        {R"(<Visible Type="Sadanie_complex" par1="hog" par2="t" par3="x" par_i1="0" par_i2="2"/>)",
         {L"SetComplexObjectVisible(hog, t, 0, x, 2)"}},
        {R"(<Open Type="Sadanie_simple" par1="find" par2="t" par3="tgt" key_tips="k"/>)",
         {L"AddSimpleObject(find, t, k, tgt, 0)"}},
        {R"(<Open Type="Sadanie_complex" par1="find" par2="t" par3="tgt" key_tips="k"/>)",
         {L"AddComplexObject(find, t, k, tgt, 0)"}},
        {R"(<OpenAlwaysPick Type="Sadanie_simple" par1="find" par2="t" par3="tgt" key_tips="k"/>)",
         {L"AddSimpleObject(find, t, k, tgt, 1)"}},
        {R"(<OpenAlwaysPick Type="Sadanie_complex" par1="find" par2="t" key_tips="k"/>)",
         {L"AddComplexObject(find, t, k, , 1)"}},
        {R"(<Add Type="Predmet" par1="lamp" par2="shelf"/>)", {L"AddPredmet(lamp, shelf)"}},
        {R"(<Add Type="Music" par1="theme"/>)", {L"AddMusic(theme)"}},
        {R"(<Add Type="GlobalAmbientSound" par1="rain"/>)", {L"AddGlobalAmbientSound(rain)"}},
        {R"(<Delete Type="Sadanie_simple" par1="find" par2="t"/>)",
         {L"DeleteSimpleObject(find, t)"}},
        {R"(<Delete Type="Sadanie_complex" par1="find" par2="t"/>)",
         {L"DeleteComplexObject(find, t)"}},
        {R"(<Delete Type="Predmet" par1="lamp"/>)", {L"Panel.RemoveItem(lamp)"}},
        {R"(<Run Type="MiniGame" par1="mg"/>)", {L"StartMiniGame(mg)"}},
        {R"(<Run Type="End" par1="Back_Test" par2="r"/>)", {L"DecEndCount(Back_Test, r)"}},
        {R"(<Run Type="Beg" par1="Back_Test" par2="r"/>)", {L"DecBegCount(Back_Test, r)"}},
        {R"(<Run Type="Beg" par2="r"/>)", {}},
        {R"(<Run Type="Rolik" par1="intro"/>)", {L"StartRolik(intro, 0, 0)"}},
        {R"(<Run Type="AmbientSound" par1="amb" par_i1="50" par_f1="1.5" par_i2="1" par_f2="2" par_f3="3"/>)",
         {L"PlayAmbientSound(amb, 0.50, 1.50, 1, 2.00, 3.00)"}},
        {R"(<Run Type="Musik" par1="mu" par_i1="25" par_f1="1.5" par_i2="0" par_f2="2" par_f3="3"/>)",
         {L"PlayMusik(mu, 0.25, 1.50, 0, 2.00, 3.00)"}},
        {R"(<Run Type="Sound" par1="s" par_i1="50" par_f1="0.25" par_i2="1"/>)",
         {L"PlaySound(s, 0.50, 0.25, 1)"}},
        {R"(<Run Type="Music" par1="theme"/>)", {L"PlayMusic(theme, 1)"}},
        {R"(<Stop Type="AmbientSound" par1="amb" par_f1="1.5"/>)",
         {L"StopAmbientSound(amb, 1.50)"}},
        {R"(<Stop Type="Musik" par1="mu" par_f1="1.5"/>)", {L"StopMusik(mu, 1.50)"}},
        {R"(<Stop Type="Music" par_f1="2"/>)", {L"StopMusic(2.00, 1)"}},
        {R"(<Cursor Type="Predmet" par1="clear" par_i1="2"/>)", {L"Panel.ReturnCursorItem(2)"}},
        {R"(<Cursor Type="Predmet" par1="lamp"/>)", {}},
        {R"(<Cursor Type="SetType" par1="hand"/>)", {L"Panel.SetCursorByType(hand)"}},
        {R"(<Cursor Type="SetPredmet"/>)", {L"Panel.ReturnCursorItem(0)"}},
        {R"(<Cursor Type="SetPredmet" par1="lamp"/>)", {L"Panel.SetCursorItem(lamp)"}},
        {R"(<Update Type="Obj" par1="o" par2="B" par3="r" par_i1="1"/>)",
         {L"SetObjUpdate(B, r, o, 1)"}},
        {R"(<Update Type="Music" par_f1="0.5" par_f2="2"/>)", {L"SetMusicVolume(0.50, 2.00)"}},
        {R"(<VisibleMask Type="ObjTri" par1="m" par2="B" par3="r" par_i1="1" par_i2="2" par_i3="3"/>)",
         {L"SetObjTriVisibleMask(B, r, m, 1, 2, 3)"}},
        {R"(<VisibleMask Type="Obj" par1="m" par2="fade" par3="B" par4="r" par_i1="1" par_i2="2" par_i3="3" par_i4="4"/>)",
         {L"SetObjVisibleMask(B, r, m, 1, fade, 2, 3, 4)"}},
        {R"(<Render2D Type="Obj" par1="o" par2="B" par3="r" par_i1="1"/>)",
         {L"SetObjRender2D(B, r, o, 1)"}},
        {R"(<TopRender Type="Obj" par1="o" par2="B" par3="r" par_i1="1"/>)",
         {L"SetObjTopRender(B, r, o, 1)"}},
        {R"(<SetTextTips Type="Sadanie_simple" par1="find" par2="t" key_tips="k"/>)",
         {L"SetSimpleObjectTips(find, t, k)"}},
        {R"(<SetTextTips Type="Sadanie_complex" par1="find" par2="t" key_tips="k"/>)",
         {L"SetComplexObjectTips(find, t, k)"}},
        {R"(<SetTextTips Type="Sadanie_complex_kusok" par1="find" par2="t" par_i1="3" key_tips="k"/>)",
         {L"SetComplexPieceTips(find, t, 3, k)"}},
        // Pairs the episode leaves alone.
        {R"(<Close Type="Region" par1="r"/>)", {}},
        {R"(<Sinhronize Type="Obj" par1="o"/>)", {}},
        {R"(<LoadTexture Type="Obj" par1="o"/>)", {}},
        {R"(<Visible Type="Predmet" par1="lamp"/>)", {}},
        {R"(<OpenAlwaysPick Type="Level" par1="Back_Test"/>)", {}},
        {R"(<Add Type="Obj" par1="o"/>)", {}},
        {R"(<Delete Type="Obj" par1="o"/>)", {}},
        {R"(<Run Type="Obj" par1="o"/>)", {}},
        {R"(<Stop Type="Sound" par1="s"/>)", {}},
        {R"(<Update Type="ObjTri" par1="o" par2="B"/>)", {}},
        {R"(<Render2D Type="ObjTri" par1="o" par2="B"/>)", {}},
        {R"(<SetTextTips Type="Obj" par1="o"/>)", {}},
    };
    // The rows share one episode and panel, so the XML is printed on a failure to tell which row
    // broke.
    for (const auto& c : cases)
        EXPECT_EQ(Execute(c.xml), c.calls) << c.xml;
    // One row asked for the lamp on the cursor, yet no item may be left there once the table is
    // through.
    EXPECT_TRUE(panel.IsCursorEmpty());
}

// Two separate ways to be unable to act: a verb or type that matched no keyword, and a panel
// command while no panel exists. Both must still answer 1.
TEST_F(BaseEpisodCommands, CommandsWithoutKeywordsOrPanelDoNothing) {
    SActionCommand command = ParseCommand(R"(<Add Type="Predmet" par1="lamp"/>)");
    // First the verb is unknown with a valid type, then the verb is restored and the type is
    // unknown, so each half of the pair is tested alone.
    command.verb = kNoKeyword;
    EXPECT_EQ(episod.ExecuteCommand(command, RUN_NORMAL, 1), 1);
    command.verb = AV_Add;
    command.type = kNoKeyword;
    EXPECT_EQ(episod.ExecuteCommand(command, RUN_NORMAL, 1), 1);
    EXPECT_TRUE(episod.calls.empty());

    // These commands need the panel pointer, so with it null they must return without using it.
    GamePanel = nullptr;
    for (const char* xml :
         {R"(<Delete Type="Predmet" par1="lamp"/>)", R"(<Cursor Type="Predmet" par1="clear"/>)",
          R"(<Cursor Type="SetType" par1="hand"/>)", R"(<Cursor Type="SetPredmet" par1="lamp"/>)"})
        EXPECT_EQ(Execute(xml), TCalls{}) << xml;
}

// The same six sound commands are tried under both flush run types and must leave no call. Stop
// Music is the exception and still goes through with its fade time, here par_f1="1" giving 1.00.
TEST_F(BaseEpisodCommands, SoundsAreSkippedUnderAFlushButStoppingTheMusicIsNot) {
    const char* sounds[] = {
        R"(<Run Type="AmbientSound" par1="amb"/>)",  R"(<Run Type="Musik" par1="mu"/>)",
        R"(<Run Type="Sound" par1="s"/>)",           R"(<Run Type="Music" par1="theme"/>)",
        R"(<Stop Type="AmbientSound" par1="amb"/>)", R"(<Stop Type="Musik" par1="mu"/>)",
    };
    for (int type : {RUN_FLUSH, RUN_FLUSH_AGAIN}) {
        for (const char* xml : sounds)
            EXPECT_EQ(Execute(xml, type), TCalls{}) << xml << " " << type;
        EXPECT_EQ(Execute(R"(<Stop Type="Music" par_f1="1"/>)", type),
                  TCalls{L"StopMusic(1.00, 1)"});
    }
}

// par_i1 is divided by 100, so 50 gives 0.50, but zero and negative values fall back to full
// volume: 0 and -5 both give 1.00, the same as 100. The loop flag is set for exactly 1; 2, -1 and
// a missing par_i2 all give 0.
TEST_F(BaseEpisodCommands, SoundVolumeIsPercentAndLoopOnlyOne) {
    const struct {
        const char* xml;
        const wchar_t* call;
    } cases[] = {
        {R"(<Run Type="Sound" par1="s" par_i1="50" par_i2="1"/>)", L"PlaySound(s, 0.50, 0.00, 1)"},
        {R"(<Run Type="Sound" par1="s" par_i1="0" par_i2="2"/>)", L"PlaySound(s, 1.00, 0.00, 0)"},
        {R"(<Run Type="Sound" par1="s" par_i1="-5" par_i2="-1"/>)", L"PlaySound(s, 1.00, 0.00, 0)"},
        {R"(<Run Type="Sound" par1="s" par_i1="100"/>)", L"PlaySound(s, 1.00, 0.00, 0)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Execute(c.xml), TCalls{c.call}) << c.xml;
}

// The target is the chapter when par1 is absent or equals "episode" in any letter case; otherwise
// par1 is taken as a level name and goes to DecEndCount.
TEST_F(BaseEpisodCommands, RunEndCountsTheChapterOrALevelDown) {
    // A reference into the global user's save data, so the countdown 3, 2, 1, 0 is read where the
    // command writes it.
    int32_t& end = CurrentUser.LogicSaveInfo.EpisodEnd;
    end = 3;
    EXPECT_EQ(Execute(R"(<Run Type="End" par1="EPISODE"/>)"), TCalls{});
    EXPECT_EQ(end, 2);
    EXPECT_EQ(Execute(R"(<Run Type="End"/>)"), TCalls{});
    EXPECT_EQ(end, 1);
    EXPECT_EQ(Execute(R"(<Run Type="End" par1="episode" par2="r"/>)"), TCalls{});
    EXPECT_EQ(end, 0);
    // The whole name has to match: "Episodes" merely starts with the word, so it is handled as a
    // level and the chapter counter stays at 0.
    EXPECT_EQ(Execute(R"(<Run Type="End" par1="Episodes"/>)"), TCalls{L"DecEndCount(Episodes, )"});
    EXPECT_EQ(Execute(R"(<Run Type="End" par1="Back_Test"/>)"),
              TCalls{L"DecEndCount(Back_Test, )"});
    EXPECT_EQ(end, 0);
}

// The start is attempted in both cases, so the call is recorded even when the game is missing; the
// log entry depends on the result of that attempt.
TEST_F(BaseEpisodCommands, MissingMiniGameIsLogged) {
    episod.miniGameFound = false;
    EXPECT_EQ(Execute(R"(<Run Type="MiniGame" par1="mg"/>)"), TCalls{L"StartMiniGame(mg)"});
    EXPECT_EQ(LogCount(L"Find mini game mg"), 1);
    EXPECT_EQ(qmxcore::CoreLog().Entries().back().source, "Source/Logic/BaseEpisod");
    episod.miniGameFound = true;
    Execute(R"(<Run Type="MiniGame" par1="mg"/>)");
    // Still 1 after the second run, so a start that finds its game adds no entry.
    EXPECT_EQ(LogCount(L"Find mini game"), 1);
}

TEST_F(BaseEpisodCommands, BackMainMenuRequestsTheMainMenu) {
    // Set to a different state first, so the check below cannot pass on a leftover value.
    RequestedState = kScreenLoading;
    Execute(R"(<Run Type="BackMainMenu"/>)");
    EXPECT_EQ(RequestedState, kScreenMainMenu);
}

// The number after the slash is the run type the action received: 0 for RUN_NORMAL, 8 for
// RUN_FLUSH_AGAIN. par2 picks the level regardless of letter case.
TEST_F(BaseEpisodCommands, RunActionHandsOnTheRunType) {
    AttachLevel();
    for (int type : {RUN_NORMAL, RUN_FLUSH_AGAIN}) {
        Execute(R"(<Run Type="Action" par1="act" par2="back_test"/>)", type);
        Execute(R"(<Run Type="ActionE" par1="actE" par2="Back_Test"/>)", type);
        Execute(R"(<Run Type="Action" par1="own"/>)", type);
    }
    // Both passes accumulate here. "own" has no par2 and so appears in the level's list as well as
    // in the episode's below, while "act" and "actE" reach the level alone.
    EXPECT_EQ(level.hookCalls,
              (TCalls{L"act/0", L"actE/0", L"own/0", L"act/8", L"actE/8", L"own/8"}));
    EXPECT_EQ(episod.hookCalls, (TCalls{L"own/0", L"own/8"}));
}

TEST_F(BaseEpisodCommands, OpenLevelRequestsTheLevel) {
    AttachLevel();
    SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;

    // The lower-case name still finds the level, and the save data below receives the level's own
    // spelling, "Back_Test". An item held on the cursor is given back as part of the open.
    EXPECT_EQ(Execute(R"(<Open Type="Level" par1="back_test" par2="hog"/>)"),
              TCalls{L"Panel.ReturnCursorItem(0)"});
    EXPECT_EQ(episod.NextBack, &level);
    // No level is on screen yet, so there is nothing to leave and the entry mode is requested
    // directly.
    EXPECT_EQ(episod.RequestedMode, EM_LevelIn);
    EXPECT_EQ(episod.SavedMode, EM_LevelIn);
    EXPECT_EQ(episod.HogEntry, 1);
    EXPECT_EQ(store.CurrentBack, L"Back_Test");
    EXPECT_EQ(store.CurrentBackHog, 1);
    // The level sets its global ambient volumes with its own runner.
    EXPECT_EQ(level.hookCalls, TCalls{L"a_global_ambient/0"});

    // From a level on screen: leave it first. "Hog" is not "hog".
    episod.CurrentBack = &level;
    Execute(R"(<Open Type="Level" par1="Back_Test" par2="Hog"/>)");
    EXPECT_EQ(episod.RequestedMode, EM_LevelOut);
    // The saved mode stays the entry mode although the requested one is now the exit. The hog flag
    // is rewritten on every successful open, so the 1 from the first open does not survive.
    EXPECT_EQ(episod.SavedMode, EM_LevelIn);
    EXPECT_EQ(episod.HogEntry, 0);
    EXPECT_EQ(store.CurrentBackHog, 0);
}

// A replay from the extras opens its mini-game; any way off it (its exit, the walk its win
// asks for) goes back to the extras instead of to another scene.
TEST_F(BaseEpisodCommands, AReplayOpensItsSceneAndEveryWayOffItLeadsToTheExtras) {
    AttachLevel();
    // A non-empty name is what puts the episode in replay; clearing it further down ends the
    // replay.
    CurrentUser.ReplayMiniGame = L"B9_MG";
    RequestedState = kScreenGame;
    Execute(R"(<Open Type="Level" par1="Back_Test"/>)");
    EXPECT_EQ(episod.NextBack, &level);
    EXPECT_EQ(episod.RequestedMode, EM_LevelIn);
    // The next level is set but there is no current one yet, so this open is ignored completely,
    // without even returning the cursor item.
    EXPECT_EQ(Execute(R"(<Open Type="Level" par1="Back_Test"/>)"), TCalls{});
    EXPECT_EQ(RequestedState, kScreenGame) << "a second open before the entry changes nothing";
    // Sets by hand the state after the entry has finished: the level is current, none is pending
    // and the mode is the plain level mode.
    episod.CurrentBack = &level;
    episod.NextBack = nullptr;
    episod.RequestedMode = EM_Level;
    // An unknown level would normally end the chapter with EM_None. In a replay it is treated like
    // a known one, so the mode must stay EM_Level for both.
    for (const char* way :
         {R"(<Open Type="Level" par1="Back_Test"/>)", R"(<Open Type="Level" par1="Back_None"/>)"}) {
        // Reset on each pass, otherwise the main menu requested by the first way would hide a
        // failure of the second.
        RequestedState = kScreenGame;
        EXPECT_EQ(Execute(way), TCalls{});
        EXPECT_EQ(RequestedState, kScreenMainMenu) << way;
        EXPECT_EQ(episod.NextBack, nullptr);
        EXPECT_EQ(episod.RequestedMode, EM_Level) << "no walk is taken";
    }
    CurrentUser.ReplayMiniGame.clear();
    RequestedState = kScreenGame;
    Execute(R"(<Open Type="Level" par1="Back_Test"/>)");
    EXPECT_EQ(episod.RequestedMode, EM_LevelOut) << "outside a replay the walk goes on";
    EXPECT_EQ(RequestedState, kScreenGame);
}

TEST_F(BaseEpisodCommands, OpenUnknownLevelEndsTheChapter) {
    AttachLevel();
    // Every field gets a value that differs from what an open would write, so both the cleared and
    // the untouched ones can be told apart.
    episod.RequestedMode = EM_Level;
    episod.SavedMode = EM_Guide;
    episod.NextBack = &level;
    episod.HogEntry = 1;
    CurrentUser.LogicSaveInfo.CurrentBack = L"Back_Test";
    EXPECT_EQ(Execute(R"(<Open Type="Level" par1="Back_None" par2="hog"/>)"), TCalls{});
    // The mode, the pending level and the hog flag are cleared, the last one even though par2 is
    // "hog". The saved mode and the stored level keep their old values, so the save data still
    // names a level that exists.
    EXPECT_EQ(episod.RequestedMode, EM_None);
    EXPECT_EQ(episod.NextBack, nullptr);
    EXPECT_EQ(episod.HogEntry, 0);
    EXPECT_EQ(episod.SavedMode, EM_Guide);
    EXPECT_EQ(CurrentUser.LogicSaveInfo.CurrentBack, L"Back_Test");
    EXPECT_TRUE(level.hookCalls.empty());
}

}  // namespace
