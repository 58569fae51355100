// What a level answers about itself and its close-up regions, and the notices it passes on
// to them: where a named object is shown, whether a morph would take a click, an item used
// on the scene and a changed game state.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ActionTestScene.h"
#include "Logic/BaseEpisod.h"
#include "Regions/BaseRegion.h"

namespace {

using action_test::ActionSceneTest;
using action_test::CTestLevel;
using TNames = std::vector<std::wstring>;

// A region that writes down the notices it hears.
class CListeningRegion : public CBaseRegion {
public:
    using CBaseRegion::CBaseRegion;
    void OnItemUsed(const std::wstring& item) override {
        heard.push_back(L"item " + item);
        if (log != nullptr)
            log->push_back(GetName().substr(0, GetName().find(L'_')) + L" item " + item);
    }
    void OnStateChanged() override { heard.push_back(L"state"); }
    int AddClickable(const std::wstring& name, int clickable) {
        const int index = static_cast<int>(mRenderObjects.size());
        AddRecord(name, L"", index);
        mRenderObjects.back().Clickable = clickable;
        return index;
    }
    TNames heard;
    TNames* log = nullptr;  // shared with the episode, for the order of events
};

// A level whose morph objects are set directly, and whose click test answers from a table
// (keyed by record) and writes down what it was asked.
class CMorphLevel : public CTestLevel {
public:
    using CTestLevel::CTestLevel;
    void AddMorph(const std::wstring& name, int index) {
        mSimpleLogic[L"morph"].push_back(SLogicObject{name, index, -1});
    }
    void SetOpenRegionForTest(CBaseRegion* region) { mOpenRegion = region; }
    int CanClickObject(int index, const std::wstring& kind, const std::wstring& prefix,
                       std::wstring_view name, const SActionCommand* pattern, int mask) override {
        asked.push_back(qmxcore::FormatWide(L"%d %s %s %s %s %d", index, kind, prefix,
                                            std::wstring(name),
                                            pattern == nullptr ? L"none" : L"pattern", mask));
        const auto found = clickable.find(index);
        return found == clickable.end() ? 0 : found->second;
    }
    std::map<int, int> clickable;
    TNames asked;
};

class LevelQueries : public ActionSceneTest {
protected:
    void SetUp() override {
        attic.SetName(L"attic_scene");
        cellar.SetName(L"cellar_scene");
        level.GetRegions()[L"attic"] = &attic;
        level.GetRegions()[L"cellar"] = &cellar;
        level.GetRegions()[L"empty"] = nullptr;
    }
    CListeningRegion attic{&core};
    CListeningRegion cellar{&core};
};

TEST_F(LevelQueries, AnObjectIsFoundOnTheLevelFirstThenOnItsRegions) {
    const auto addTo = [](CBaseBack& scene, const std::wstring& name, int clickable) {
        auto* level = dynamic_cast<CTestLevel*>(&scene);
        if (level != nullptr) {
            level->AddObject(name);
            level->GetRenderObjects().back().Clickable = clickable;
        } else {
            dynamic_cast<CListeningRegion&>(scene).AddClickable(name, clickable);
        }
    };
    addTo(level, L"lamp", 1);    // shown on the level
    addTo(cellar, L"lamp", 1);   // and in a region: the level wins
    addTo(level, L"rope", 0);    // hidden on the level,
    addTo(cellar, L"rope", 1);   // shown in a region
    addTo(attic, L"chest", 1);   // only in a region
    addTo(level, L"anchor", 0);  // hidden everywhere
    addTo(attic, L"anchor", 0);
    addTo(cellar, L"anchor", 2);  // a plain record counts only when exactly clickable

    struct Case {
        const wchar_t* name;
        int where;
    };
    for (const Case c : {Case{L"lamp", 1}, Case{L"rope", 2}, Case{L"chest", 2}, Case{L"anchor", 0},
                         Case{L"nowhere", 0}, Case{L"", 0}}) {
        EXPECT_EQ(level.FindInBackOrRegions(c.name), c.where) << c.name;
    }

    // Without regions the answer is the level's own.
    level.GetRegions().clear();
    EXPECT_EQ(level.FindInBackOrRegions(L"lamp"), 1);
    EXPECT_EQ(level.FindInBackOrRegions(L"chest"), 0);
}

TEST_F(LevelQueries, TheEpisodeAsksItsCurrentLevel) {
    level.AddObject(L"lamp");
    level.GetRenderObjects().back().Clickable = 1;
    attic.AddClickable(L"chest", 1);
    CBaseEpisod chapter;
    EXPECT_EQ(chapter.FindInCurrentBack(L"chest"), 0);  // no current back
    chapter.CurrentBack = &level;
    struct Case {
        const wchar_t* name;
        int where;
    };
    for (const Case c : {Case{L"lamp", 1}, Case{L"chest", 2}, Case{L"nowhere", 0}})
        EXPECT_EQ(chapter.FindInCurrentBack(c.name), c.where) << c.name;
    // A scene that is not a level has no regions to search and is never asked.
    chapter.CurrentBack = &attic;
    EXPECT_EQ(chapter.FindInCurrentBack(L"chest"), 0);
    chapter.CurrentBack = nullptr;
}

// An episode whose runner only writes down what it was asked, into the regions' log.
class CItemEpisod : public CBaseEpisod {
public:
    explicit CItemEpisod(TNames& log) : mLog(log) {}
    int RunAction(const std::wstring& name, int /*type*/, const SActionCommand* /*pattern*/,
                  int /*mask*/) override {
        mLog.push_back(L"run " + name);
        return 5;
    }

private:
    TNames& mLog;
};

TEST_F(LevelQueries, AnItemUsedReachesTheLevelBeforeThePanelAction) {
    TNames log;
    attic.log = &log;
    cellar.log = &log;
    CItemEpisod chapter(log);
    chapter.CurrentBack = &level;
    struct Case {
        int mode;
        int result;
        TNames heard;
    };
    const Case cases[] = {
        {EM_Level,
         5,
         {L"attic item oil_can", L"cellar item oil_can", L"run gpanel_clear_p_oil_can"}},
        {EM_MiniGame, 0, {}},  // no scene on screen: nobody hears
    };
    for (const Case& c : cases) {
        log.clear();
        chapter.Mode = c.mode;
        EXPECT_EQ(chapter.OnItemUsed(L"oil_can"), c.result) << c.mode;
        EXPECT_EQ(log, c.heard) << c.mode;
    }
    chapter.CurrentBack = nullptr;
}

class LevelMorphs : public ActionSceneTest {
protected:
    CMorphLevel morphLevel{&core};
};

TEST_F(LevelMorphs, AMorphCountsWhenOpenAndClickable) {
    struct Case {
        const char* what;
        std::vector<int> openStates;  // saved state per morph, -1 for none saved
        std::map<int, int> clickable;
        bool active;
        TNames asked;
    };
    const Case cases[] = {
        {"open and clickable", {1, -1}, {{0, 1}}, true, {L"0 simple morph gear none -1"}},
        {"open, click refused", {1, -1}, {{0, 0}}, false, {L"0 simple morph gear none -1"}},
        {"closed is never asked", {0, -1}, {{0, 1}}, false, {}},
        {"nothing saved is never asked", {-1, -1}, {{0, 1}}, false, {}},
        {"the second one",
         {1, 1},
         {{1, 1}},
         true,
         {L"0 simple morph gear none -1", L"1 simple morph wheel none -1"}},
        {"state 2 is not open", {2, 1}, {{0, 1}}, false, {L"1 simple morph wheel none -1"}},
    };
    for (const Case& c : cases) {
        CurrentUser = SUserInfo();
        CMorphLevel scene(&core);
        scene.AddObject(L"gear");
        scene.AddObject(L"wheel");
        scene.AddMorph(L"gear", 0);
        scene.AddMorph(L"wheel", 1);
        for (int index = 0; index < 2; ++index)
            if (c.openStates[index] >= 0)
                scene.SaveState(index, c.openStates[index]);
        scene.clickable = c.clickable;
        EXPECT_EQ(scene.HasActiveMorph(), c.active) << c.what;
        EXPECT_EQ(scene.asked, c.asked) << c.what;
    }
}

TEST_F(LevelMorphs, ALevelWithoutMorphsHasNone) {
    morphLevel.AddObject(L"gear");
    morphLevel.SaveState(0, 1);
    morphLevel.clickable[0] = 1;
    EXPECT_FALSE(morphLevel.HasActiveMorph());
    EXPECT_TRUE(morphLevel.asked.empty());
}

TEST_F(LevelQueries, ItemsReachEveryRegionAndStateChangesTheOpenOne) {
    CMorphLevel host(&core);
    host.GetRegions() = level.GetRegions();
    host.OnItemUsed(L"oil_can");
    EXPECT_EQ(attic.heard, TNames{L"item oil_can"});
    EXPECT_EQ(cellar.heard, TNames{L"item oil_can"});

    attic.heard.clear();
    cellar.heard.clear();
    host.OnStateChanged();  // no region open: nobody hears
    EXPECT_TRUE(attic.heard.empty());
    EXPECT_TRUE(cellar.heard.empty());
    host.SetOpenRegionForTest(&cellar);
    host.OnStateChanged();
    EXPECT_TRUE(attic.heard.empty());
    EXPECT_EQ(cellar.heard, TNames{L"state"});

    // The plain scene hooks do nothing.
    CBaseBack plain(&core);
    plain.OnItemUsed(L"oil_can");
    plain.OnStateChanged();
}

}  // namespace
