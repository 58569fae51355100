// What a level passes on to its close-up regions, one row per group of operations: which
// regions hear of it, in map order (an entry without a region skipped), and what the
// level answers from their answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionTestScene.h"
#include "Logic/StoryLists.h"
#include "Regions/BaseRegion.h"
#include "qmxcore/WideText.h"

namespace {

using action_test::CTestLevel;
using TNames = std::vector<std::wstring>;

// Stands in for a real region: an override logs its call with the arguments under test and returns
// a preset answer, never running the base class's work. What a test reads in the log is therefore
// exactly what the level passed on. The trailing int of the open and visibility calls, and the
// name given to HasActiveComplexPiece, are not logged, so no expectation here covers them.
class CHearingRegion : public CBaseRegion {
public:
    CHearingRegion(qmxgame::CGameCore* core, const std::wstring& name, TNames& log)
        : CBaseRegion(core), mLog(log) {
        // The name must be set before the first call arrives, since Note puts it at the front of
        // the log entry to tell one region from another.
        SetName(name);
    }
    int ReInit() override { return Note(L"ReInit", 0); }
    void ReLoadTexts() override { Note(L"ReLoadTexts", 0); }
    void ClearSaveInfo(int param) override { Note(L"ClearSaveInfo " + std::to_wstring(param), 0); }
    int ApplySavedStates() override { return Note(L"ApplySavedStates", savedStates); }
    void FillComplexPieces(const std::wstring& prefix, SComplexSaveInfo& entry) override {
        Note(L"FillComplexPieces " + prefix + L" " + entry.Name, 0);
    }
    void OpenComplexObject(const std::wstring& prefix, const std::wstring& name,
                           const std::wstring& keyword, int) override {
        Note(L"OpenComplexObject " + prefix + L" " + name + L" " + keyword, 0);
    }
    void DeleteComplexObject(const std::wstring& prefix, const std::wstring& name) override {
        Note(L"DeleteComplexObject " + prefix + L" " + name, 0);
    }
    // Note hands back activePiece as an int, and any value but 0 becomes a yes.
    bool HasActiveComplexPiece(const std::wstring& prefix, const std::wstring&) override {
        return Note(L"HasActiveComplexPiece " + prefix, activePiece) != 0;
    }
    // The keyword comes last, after a space, so an empty one leaves a trailing space in the entry:
    // "OpenSimpleObject find lamp ".
    void OpenSimpleObject(const std::wstring& prefix, const std::wstring& name,
                          const std::wstring& keyword, int) override {
        Note(L"OpenSimpleObject " + prefix + L" " + name + L" " + keyword, 0);
    }
    void DeleteSimpleObject(const std::wstring& prefix, const std::wstring& name) override {
        Note(L"DeleteSimpleObject " + prefix + L" " + name, 0);
    }
    void SetSimpleObjectVisible(const std::wstring& prefix, const std::wstring& name, int v,
                                const std::wstring& keyword, int) override {
        Note(L"SetSimpleObjectVisible " + prefix + L" " + name + L" " + std::to_wstring(v) + L" " +
                 keyword,
             0);
    }
    void SetComplexObjectVisible(const std::wstring& prefix, const std::wstring& name, int v,
                                 const std::wstring& keyword, int) override {
        Note(L"SetComplexObjectVisible " + prefix + L" " + name + L" " + std::to_wstring(v) + L" " +
                 keyword,
             0);
    }
    void SetObjVisible(const std::wstring& name, int v, const std::wstring& keyword, int) override {
        Note(L"SetObjVisible " + name + L" " + std::to_wstring(v) + L" " + keyword, 0);
    }
    void SetObjUpdate(const std::wstring& name, int v) override {
        Note(L"SetObjUpdate " + name + L" " + std::to_wstring(v), 0);
    }
    bool IsObjUpdateAny(const std::wstring& name) override {
        return Note(L"IsObjUpdateAny " + name, updating) != 0;
    }
    int CountFindablePieces(int countOnly) override {
        return Note(L"CountFindablePieces " + std::to_wstring(countOnly), findable);
    }
    int CountPushObjects() override { return Note(L"CountPushObjects", push); }
    int CountMouseObjects(int flag) override {
        return Note(L"CountMouseObjects " + std::to_wstring(flag), mouse);
    }

    // Adds one entry, the region's name, a space and the call, for example "attic
    // CountFindablePieces 1", then returns the answer unchanged so that an override can log and
    // answer in one statement. The void overrides pass 0 and drop it.
    int Note(const std::wstring& call, int answer) {
        mLog.push_back(GetName() + L" " + call);
        return answer;
    }
    // Starts at 1 because a 0 from ApplySavedStates makes the level stop and fail. The other
    // answers start at 0, which adds nothing to a count and says no to a question.
    int savedStates = 1;
    int activePiece = 0;
    int updating = 0;
    int findable = 0;
    int push = 0;
    int mouse = 0;

private:
    // Held by reference so that both regions write into one list, which shows the order between
    // them as well as the calls. The list must outlive the region.
    TNames& mLog;
};

// A level with a "find" object "lamp" and a "portal" object "stairs".
class CForwardingLevel : public CTestLevel {
public:
    // AddObject returns the index of the new render record. It is kept for the tests and also put
    // in the logic entry, which is how the names "lamp" and "stairs" lead to their records.
    explicit CForwardingLevel(qmxgame::CGameCore* core) : CTestLevel(core) {
        lamp = AddObject(L"lamp");
        stairs = AddObject(L"stairs", L"T_stairs");
        mSimpleLogic[L"find"].push_back(SLogicObject{L"lamp", lamp, -1});
        mSimpleLogic[L"portal"].push_back(SLogicObject{L"stairs", stairs, -1});
    }
    // Writes down the request as "index/flag" in place of making a sparkle, so a test can compare
    // plain strings.
    void AddZoneSparkle(int index, int flag) override {
        sparkles.push_back(std::to_wstring(index) + L"/" + std::to_wstring(flag));
    }
    int lamp = 0;
    int stairs = 0;
    TNames sparkles;
};

// Two listening regions and an entry with no region hang on one level. The members are built in
// the order declared: the log and the core come first because the level and the regions take them
// by reference or pointer. The constructor body runs after that, when the regions' addresses can
// go into the map.
class LevelRegionCalls : public ::testing::Test {
protected:
    LevelRegionCalls() {
        CurrentUser = SUserInfo();
        level.GetRegions()[L"attic"] = &attic;
        level.GetRegions()[L"cellar"] = &cellar;
        // An entry with a null pointer, present in each test until the map is cleared. A
        // forwarding loop that did not check for it would call through null.
        level.GetRegions()[L"empty"] = nullptr;
    }
    // CurrentUser outlives the fixture, so it is reset here as well as in the constructor;
    // otherwise saved states or an open-extras flag set by one test would carry over to the next.
    ~LevelRegionCalls() override { CurrentUser = SUserInfo(); }

    TNames log;
    qmxgame::CGameCore core;
    CForwardingLevel level{&core};
    CHearingRegion attic{&core, L"attic", log};
    CHearingRegion cellar{&core, L"cellar", log};
};

TEST_F(LevelRegionCalls, EveryRegionHearsInMapOrder) {
    // The FillComplexPieces row captures this by reference, so it has to live as long as the rows
    // do.
    SComplexSaveInfo crates;
    crates.Name = L"crates";
    struct SRow {
        const char* what;
        std::function<void(CBaseLevel&)> call;
        TNames heard;  // by each region in turn
    };
    // The rows run in order on the same level, so a row sees what the ones before it changed, such
    // as the lamp shown and later hidden. Two operations reach the regions under another name:
    // SetObjUpdateAll as SetObjUpdate, and CountMouseObjectsAll as CountMouseObjects with 0.
    const SRow rows[] = {
        {"ReInit", [](CBaseLevel& l) { l.ReInit(); }, {L"ReInit"}},
        {"ReLoadTexts", [](CBaseLevel& l) { l.ReLoadTexts(); }, {L"ReLoadTexts"}},
        {"ClearSaveInfo", [](CBaseLevel& l) { l.ClearSaveInfo(3); }, {L"ClearSaveInfo 3"}},
        {"ApplySavedStates",
         [](CBaseLevel& l) { EXPECT_EQ(l.ApplySavedStates(), 1); },
         {L"ApplySavedStates"}},
        {"FillComplexPieces",
         [&](CBaseLevel& l) { l.FillComplexPieces(L"hog", crates); },
         {L"FillComplexPieces hog crates"}},
        {"OpenComplexObject",
         [](CBaseLevel& l) { l.OpenComplexObject(L"hog", L"crates", L"alpha+_0.5", 0); },
         {L"OpenComplexObject hog crates alpha+_0.5"}},
        {"DeleteComplexObject",
         [](CBaseLevel& l) { l.DeleteComplexObject(L"hog", L"crates"); },
         {L"DeleteComplexObject hog crates"}},
        {"HasActiveComplexPiece",
         [](CBaseLevel& l) { EXPECT_FALSE(l.HasActiveComplexPiece(L"hog", L"crates")); },
         {L"HasActiveComplexPiece hog"}},
        {"SetSimpleObjectVisible",
         [](CBaseLevel& l) { l.SetSimpleObjectVisible(L"find", L"lamp", 1, L"alpha+_0.5", 0); },
         {L"SetSimpleObjectVisible find lamp 1 alpha+_0.5"}},
        {"SetComplexObjectVisible",
         [](CBaseLevel& l) { l.SetComplexObjectVisible(L"hog", L"crates", 0, L"camera", 0); },
         {L"SetComplexObjectVisible hog crates 0 camera"}},
        {"OpenSimpleObject",
         [](CBaseLevel& l) { l.OpenSimpleObject(L"find", L"lamp", L"", 0); },
         {L"OpenSimpleObject find lamp "}},
        {"OpenSimpleObject region, the level alone",
         [](CBaseLevel& l) { l.OpenSimpleObject(L"region", L"shed", L"", 0); },
         {}},
        {"OpenSimpleObject portal, the level alone",
         [](CBaseLevel& l) { l.OpenSimpleObject(L"portal", L"stairs", L"", 0); },
         {}},
        {"DeleteSimpleObject region",
         [](CBaseLevel& l) { l.DeleteSimpleObject(L"region", L"shed"); },
         {L"DeleteSimpleObject region shed"}},
        {"DeleteSimpleObject portal, the level alone",
         [](CBaseLevel& l) { l.DeleteSimpleObject(L"portal", L"stairs"); },
         {}},
        {"SetObjVisible",
         [](CBaseLevel& l) { l.SetObjVisible(L"lamp", 0, L"alpha-_0.5", 0); },
         {L"SetObjVisible lamp 0 alpha-_0.5"}},
        {"SetObjUpdateAll",
         [](CBaseLevel& l) { l.SetObjUpdateAll(L"lamp", 1); },
         {L"SetObjUpdate lamp 1"}},
        {"IsObjUpdateAny",
         [](CBaseLevel& l) { EXPECT_FALSE(l.IsObjUpdateAny(L"gull")); },
         {L"IsObjUpdateAny gull"}},
        {"CountFindablePieces",
         [](CBaseLevel& l) { EXPECT_EQ(l.CountFindablePieces(1), 0); },
         {L"CountFindablePieces 1"}},
        {"CountPushObjects",
         [](CBaseLevel& l) { EXPECT_EQ(l.CountPushObjects(), 0); },
         {L"CountPushObjects"}},
        {"CountMouseObjectsAll",
         [](CBaseLevel& l) { EXPECT_EQ(l.CountMouseObjectsAll(), 0); },
         {L"CountMouseObjects 0"}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.what);
        log.clear();
        row.call(level);
        TNames heard;
        // Builds the full expectation from the row: {"ReInit"} becomes "attic ReInit", "cellar
        // ReInit". A row with an empty list expects an empty log, meaning the level kept the call
        // to itself.
        for (const wchar_t* region : {L"attic ", L"cellar "})
            for (const std::wstring& call : row.heard)
                heard.push_back(region + call);
        EXPECT_EQ(log, heard);
    }
}

// Release forgets the regions (they belong to the story's list); attaching without the quest
// logic fails, the level then knowing no region.
TEST_F(LevelRegionCalls, ReleaseAndAttachingWithoutTheLogicLeaveNoRegions) {
    level.Release();
    EXPECT_TRUE(level.GetRegions().empty());
    // Release has just emptied the map, so a region is put back by hand; without it the empty map
    // after the failed attach would prove nothing.
    level.GetRegions()[L"attic"] = &attic;
    CurrentUser.LogicSaveInfo.SadanieInfos[level.GetName()].RegionEnd[L"attic"] = 1;
    CBaseEpisod episod;
    // The pointer is put back at the end, because it is aimed at a local object that dies with
    // this test. The checks in between are EXPECT, which carries on after a failure; an ASSERT
    // would return early and skip the restoring lines.
    CLogic* const saved = Logic;
    Logic = nullptr;
    EXPECT_EQ(level.AttachEpisode(&episod, nullptr), 0);
    EXPECT_TRUE(level.GetRegions().empty());
    CLogic logic;
    Logic = &logic;
    // The successful attach finds its region in this list. Only the attic is in it, so the level
    // ends with one entry, and neither the cellar nor the null entry comes back.
    Regions = {&attic};
    EXPECT_EQ(level.AttachEpisode(&episod, nullptr), 1);
    EXPECT_EQ(level.GetRegions().size(), 1u);
    Regions.clear();
    Logic = saved;
}

TEST_F(LevelRegionCalls, TheLevelAnswersFromTheRegionsAnswers) {
    attic.findable = 2;
    cellar.findable = 3;
    attic.push = 1;
    cellar.mouse = 4;
    // The counts are sums over the regions: 2 + 3 findable, 1 + 0 push, 0 + 4 mouse. The level's
    // own two objects add nothing to them.
    EXPECT_EQ(level.CountFindablePieces(0), 5);
    EXPECT_EQ(level.CountPushObjects(), 1);
    EXPECT_EQ(level.CountMouseObjectsAll(), 4);

    // The first region that says yes answers; the next is not asked.
    attic.activePiece = 1;
    attic.updating = 1;
    log.clear();
    EXPECT_TRUE(level.HasActiveComplexPiece(L"hog", L"crates"));
    EXPECT_TRUE(level.IsObjUpdateAny(L"gull"));
    // No cellar entry follows either question, which is the proof that the search stopped at the
    // attic.
    EXPECT_EQ(log, (TNames{L"attic HasActiveComplexPiece hog", L"attic IsObjUpdateAny gull"}));

    // A region whose states cannot be laid down fails the level at once.
    attic.savedStates = 0;
    log.clear();
    EXPECT_EQ(level.ApplySavedStates(), 0);
    // The cellar would have answered 1, but it is missing from the log: the level returns 0 at the
    // first refusal and leaves the later regions untouched.
    EXPECT_EQ(log, TNames{L"attic ApplySavedStates"});
}

TEST_F(LevelRegionCalls, TheLevelsOwnRecordsChangeAtOnce) {
    // The regions fade as asked; the level's object shows without a fade.
    level.SetSimpleObjectVisible(L"find", L"lamp", 1, L"alpha+_0.5", 0);
    EXPECT_EQ(level.GetRenderObjects()[level.lamp].Visible, 1);
    EXPECT_TRUE(level.GetFadingObjects().empty());
    // Clearing the saved state takes the level's entry with every region's.
    level.SaveVisible(level.lamp, 1);
    // Makes sure there is an entry to clear, since the check after ClearSaveInfo would otherwise
    // pass on a level that never had one.
    ASSERT_TRUE(level.HasSaveInfo());
    level.ClearSaveInfo(0);
    EXPECT_FALSE(level.HasSaveInfo());
}

TEST_F(LevelRegionCalls, SavingWithTheExtrasOpenDoesNothing) {
    // The pushed mode shows whether PrepareSave did its work: it stays on the list while the
    // extras are open and the answer is 0, and is gone once they are closed and the answer is 1.
    level.PushModeForTest(3);
    CurrentUser.ExtrasOpen = true;
    EXPECT_EQ(level.PrepareSave(L"ep1_wharf"), 0);
    EXPECT_EQ(level.GetModes(), std::vector<int32_t>{3});
    CurrentUser.ExtrasOpen = false;
    EXPECT_EQ(level.PrepareSave(L"ep1_wharf"), 1);
    EXPECT_TRUE(level.GetModes().empty());
}

TEST_F(LevelRegionCalls, ARegionObjectKeepsItsSelection) {
    // A "region" object's selection stays for its sparkle; any other kind's is hidden.
    for (const wchar_t* prefix : {L"region", L"find"}) {
        SCOPED_TRACE(qmxcore::ToUtf8(prefix));
        const int selection = level.AddObject(std::wstring(prefix) + L"_sel");
        // Shown beforehand, so that a 0 afterwards can only come from HideSimplePrefix.
        level.GetRenderObjects()[selection].Visible = 1;
        std::vector<SLogicObject> list = {SLogicObject{L"shed", level.lamp, selection}};
        level.HideSimplePrefix(prefix, list);
        // Wrapping the literal in a wstring compares the text and not two pointers. The result
        // counts as 1 for "region" and 0 for "find", the very values Visible should hold.
        EXPECT_EQ(level.GetRenderObjects()[selection].Visible, prefix == std::wstring(L"region"));
    }
}

TEST_F(LevelRegionCalls, ARegionObjectSparklesByItsRecordAnyOtherByItsKind) {
    // The object is named "shed" but points at the lamp's record, so the expected strings start
    // with the lamp's index. Were that 0, "region" would give "0/0" and "find" "0/1", while
    // "click" asks for no sparkle at all.
    SLogicObject object{L"shed", level.lamp, -1};
    const std::wstring lamp = std::to_wstring(level.lamp);
    const struct {
        const wchar_t* prefix;
        TNames sparkles;
    } cases[] = {
        {L"region", {lamp + L"/0"}},
        {L"find", {lamp + L"/1"}},
        {L"hog", {lamp + L"/0"}},
        {L"click", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.prefix));
        level.sparkles.clear();
        level.ApplyZoneSparkle(c.prefix, object);
        EXPECT_EQ(level.sparkles, c.sparkles);
    }
}

}  // namespace
