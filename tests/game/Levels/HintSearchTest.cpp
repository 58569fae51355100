// The hint button on a level with one close-up region: which kind of work it points at,
// with which markers, and what the level answers when nothing is left.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../../Source/Levels/HintSearch.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SActionCommand.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "qmxcore/Format.h"
#include "qmxcore/Random.h"
#include "qmxgame/GameCore.h"

namespace {

using TCalls = std::vector<std::wstring>;

// Clicks answer from a script: records clickable now, and those whose click would start a
// mini-game.
template <class TBase>
class CScripted : public TBase {
public:
    explicit CScripted(qmxgame::CGameCore* core) : TBase(core) { this->SetCallRecording(true); }
    int Add(const std::wstring& name) {
        const int index = static_cast<int>(this->mRenderObjects.size());
        this->AddRecord(name, L"T" + name, index);
        this->mRenderObjects[index].State = 1;
        this->mRenderObjects[index].Clickable = 1;
        return index;
    }
    int Simple(const std::wstring& prefix, const std::wstring& name, bool clickable = true,
               int state = 1, const std::wstring& tips = L"") {
        const int index = Add(prefix + L"_" + name);
        this->mSimpleLogic[prefix].push_back({name, index, -1});
        if (clickable)
            clickableSet.insert(index);
        if (state != 0) {
            SSimpleSaveInfo stored;
            stored.Name = name;
            stored.State = state;
            stored.Tips = tips;
            CurrentUser.LogicSaveInfo.SetSimple(prefix, stored);
        }
        return index;
    }
    int Complex(const std::wstring& prefix, const std::wstring& name, bool clickable = true) {
        const int index = Add(prefix + L"_" + name + L"_1");
        SLogicComplexObject object;
        object.Name = name;
        object.pieces.push_back({1, index, -1});
        this->mComplexLogic[prefix].push_back(object);
        if (clickable)
            clickableSet.insert(index);
        SComplexSaveInfo stored;
        stored.Name = name;
        stored.State = 1;
        stored.Kusoks.push_back({1, 1, 0, L""});
        CurrentUser.LogicSaveInfo.SetComplex(prefix, stored);
        return index;
    }
    int CanClickObject(int index, const std::wstring&, const std::wstring&, const std::wstring&,
                       const SActionCommand* pattern, int) override {
        if (pattern != nullptr)
            return miniGameSet.count(index) != 0 ? 1 : 0;
        return clickableSet.count(index) != 0 ? 1 : 0;
    }
    void PushModeForTest(int mode) { this->mModes.push_back(mode); }
    std::set<int> clickableSet;
    std::set<int> miniGameSet;
};

class CHintRegion : public CScripted<CBaseRegion> {
public:
    using CScripted::CScripted;
    int BeginClose(float delay) override {
        this->RecordCall(qmxcore::FormatWide(L"BeginClose(%.1f)", delay));
        return acceptsClose ? 1 : 0;
    }
    void FadeOutAmbientSounds() override { RecordCall(L"FadeOutAmbientSounds"); }
    void FadeOutMusik() override { RecordCall(L"FadeOutMusik"); }
    void QueueForTest() { QueueDelayedCommand(SActionCommand()); }
    bool acceptsClose = true;
};

class CHintLevel : public CScripted<CBaseLevel> {
public:
    using CScripted::CScripted;
    // Probe runs of "mc_region_<object>" name the region of the script.
    int RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                  int mask) override {
        if (type == RUN_PROBE) {
            const auto found = probeRegions.find(name);
            if (found != probeRegions.end())
                mQueriedRegionName = found->second;
            return 1;
        }
        return CBaseLevel::RunAction(name, type, pattern, mask);
    }
    int RunActionE(const std::wstring& name, int type, const SActionCommand*, int) override {
        RecordCall(qmxcore::FormatWide(L"RunActionE(%s, %d)", name, type));
        return 1;
    }
    void FadeOutOverlayA(float hold) override {
        RecordCall(qmxcore::FormatWide(L"FadeOutOverlayA(%.1f)", hold));
    }
    void AddRegion(const std::wstring& name, CBaseBack* region) {
        mRegions[name] = region;
        region->SetName(name);
    }
    void OpenForTest(CBaseBack* region) { mOpenRegion = region; }
    std::map<std::wstring, std::wstring> probeRegions;
};

class CHintPanel : public CGamePanel {
public:
    using CGamePanel::CGamePanel;
    std::wstring GetCursorItemName() const override { return cursorItem; }
    void ShowHintOnItem(const std::wstring& name) override {
        calls.push_back(L"ShowHintOnItem(" + name + L")");
    }
    std::wstring cursorItem;
    TCalls calls;
};

// One level with the region "Region_Box", a recording panel and the quest's items; the
// globals point at them while the world lives.
struct SHintWorld {
    explicit SHintWorld(qmxgame::CGameCore* core)
        : level(core), region(core), panel(core, nullptr) {
        CurrentUser = SUserInfo();
        Logic = &logic;
        GamePanel = &panel;
        level.SetName(L"Back_Test.xml");
        level.AddRegion(L"Region_Box", &region);
        region.SetParent(&level);
    }
    ~SHintWorld() {
        GamePanel = nullptr;
        Logic = nullptr;
        CurrentUser = SUserInfo();
    }
    void KnownPush(const std::wstring& name, const std::wstring& tips) {
        logic.PushPredmets[name].KeyTextTips = tips;
    }
    void Hold(const std::wstring& name) { CurrentUser.Inventory.push_back({name, 1}); }
    // A "region" object of the level whose probe run opens the region.
    int RegionObject(const std::wstring& tips = L"") {
        const int index = level.Simple(L"region", L"box", false, 1, tips);
        level.probeRegions[L"mc_region_box"] = L"Region_Box";
        return index;
    }
    // The markers, item hints and tips shown so far, level, region and panel together.
    TCalls Shown() const {
        TCalls shown;
        const auto add = [&](const CBaseBack& back, const wchar_t* who) {
            for (const std::wstring& call : back.GetRecordedCalls())
                if (call.starts_with(L"PointHintAt") || call.starts_with(L"ShowTip"))
                    shown.push_back(who + call);
        };
        add(level, L"");
        add(region, L"region ");
        shown.insert(shown.end(), panel.calls.begin(), panel.calls.end());
        return shown;
    }

    CLogic logic;
    CHintLevel level;
    CHintRegion region;
    CHintPanel panel;
};

class HintSearchTest : public ::testing::Test {
protected:
    qmxgame::CGameCore core;
};

TEST(HintPick, NeverPastTheLastCandidate) {
    const struct {
        int r, n, index;
    } cases[] = {{0, 5, 0}, {32767, 5, 4}, {32767, 1, 0}, {16383, 2, 0}, {16384, 2, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(PickHintIndex(c.r, c.n), c.index) << c.r << " of " << c.n;
}

TEST_F(HintSearchTest, CategoriesInTheirOrder) {
    struct SCase {
        const char* what;
        std::function<void(SHintWorld&)> setup;
        int result;
        TCalls shown;
    };
    const SCase cases[] = {
        {"1: a find clickable now",
         [](SHintWorld& t) {
             t.level.Simple(L"find", L"key");
             t.level.Simple(L"mouse", L"gull", true, 1, L"t_gull");
         },
         1,
         {L"PointHintAt(0, 0, 0)"}},
        {"1: a piece of a hidden-object task",
         [](SHintWorld& t) { t.level.Complex(L"hog", L"crates"); },
         1,
         {L"PointHintAt(0, 0, 0)"}},
        {"1: a free object that is not clickable is no candidate; 2: a hog object",
         [](SHintWorld& t) {
             t.level.Simple(L"free", L"shell", false);
             t.level.Simple(L"hog", L"net", false);
         },
         1,
         {L"PointHintAt(1, 0, 0)"}},
        {"3: an sfind and its spush partner, both marked",
         [](SHintWorld& t) {
             t.level.Simple(L"sfind", L"rope");
             t.level.Simple(L"spush", L"rope");
         },
         1,
         {L"PointHintAt(0, 0, 0)", L"PointHintAt(1, 0, 1)"}},
        {"3: the partner of the item on the cursor alone",
         [](SHintWorld& t) {
             t.level.Simple(L"sfind", L"rope", false);
             t.level.Simple(L"spush", L"rope");
             t.panel.cursorItem = L"rope";
         },
         1,
         {L"PointHintAt(1, 0, 0)"}},
        {"3 without a partner goes on to 4: a region with a find",
         [](SHintWorld& t) {
             t.level.Simple(L"sfind", L"rope");
             t.RegionObject(L"t_box");
             t.region.Simple(L"find", L"coin");
         },
         1,
         {L"PointHintAt(1, 0, 0)", L"ShowTip(t_box, k_game_text, null)"}},
        {"6: a push item held, marker 2 and the item hint",
         [](SHintWorld& t) {
             t.level.Simple(L"push", L"oil");
             t.Hold(L"oil");
             t.KnownPush(L"oil", L"");
         },
         1,
         {L"PointHintAt(0, 0, 1)", L"ShowHintOnItem(oil)"}},
        {"6: a push item only on the panel's second list",
         [](SHintWorld& t) {
             t.level.Simple(L"push", L"oil");
             t.KnownPush(L"oil", L"");
             t.panel.AddHog2Item(L"oil", 0, qmxmath::Vec3());
         },
         1,
         {L"PointHintAt(0, 0, 1)", L"ShowHintOnItem(oil)"}},
        {"6 without PushPredmets drops the push: 14 takes a mouse",
         [](SHintWorld& t) {
             t.level.Simple(L"push", L"oil");
             t.Hold(L"oil");
             t.level.Simple(L"mouse", L"gull");
         },
         1,
         {L"PointHintAt(1, 0, 0)"}},
        {"7: a hidden use of the item on the cursor gets marker 1",
         [](SHintWorld& t) {
             t.level.Simple(L"hpush", L"lamp");
             t.level.Simple(L"hpush", L"hook");
             t.KnownPush(L"lamp", L"");
             t.KnownPush(L"hook", L"");
             t.panel.cursorItem = L"hook";
         },
         1,
         {L"PointHintAt(1, 0, 0)"}},
        {"8: a mini-game use needs the tips of its item",
         [](SHintWorld& t) {
             const int door = t.level.Simple(L"push", L"gear", false);
             t.level.miniGameSet.insert(door);
             t.Hold(L"gear");
             t.KnownPush(L"gear", L"t_gear");
         },
         1,
         {L"PointHintAt(0, 0, 1)", L"ShowHintOnItem(gear)"}},
        {"9: a region with a push target",
         [](SHintWorld& t) {
             t.RegionObject(L"t_box");
             t.region.Simple(L"push", L"oil");
             t.Hold(L"oil");
             t.KnownPush(L"oil", L"");
         },
         1,
         {L"PointHintAt(0, 0, 0)", L"ShowTip(t_box, k_game_text, null)"}},
        {"9 not for an item only on the second list; 12: the region's tips",
         [](SHintWorld& t) {
             t.RegionObject(L"t_box");
             t.region.Simple(L"push", L"oil");
             t.KnownPush(L"oil", L"");
             t.panel.AddHog2Item(L"oil", 0, qmxmath::Vec3());
         },
         1,
         {L"PointHintAt(0, 0, 0)", L"ShowTip(t_box, k_game_text, null)"}},
        {"10: a region with an spush",
         [](SHintWorld& t) {
             t.RegionObject();
             t.region.Simple(L"spush", L"rope");
         },
         1,
         {L"PointHintAt(0, 0, 0)"}},
        {"11: a region with an hpush",
         [](SHintWorld& t) {
             t.RegionObject();
             t.region.Simple(L"hpush", L"lamp");
         },
         1,
         {L"PointHintAt(0, 0, 0)"}},
        {"13: a mouse object with tips, not clickable",
         [](SHintWorld& t) { t.level.Simple(L"mouse", L"gull", false, 1, L"t_gull"); },
         1,
         {L"PointHintAt(0, 0, 0)", L"ShowTip(t_gull, k_game_text, null)"}},
        {"15: a region with a mouse object",
         [](SHintWorld& t) {
             t.RegionObject();
             t.region.Simple(L"mouse", L"crab");
         },
         1,
         {L"PointHintAt(0, 0, 0)"}},
        {"a region object whose probe runs name no region is no candidate",
         [](SHintWorld& t) {
             t.level.Simple(L"region", L"attic");
             t.region.Simple(L"mouse", L"crab");
         },
         0,
         {}},
        {"closed objects are never candidates",
         [](SHintWorld& t) {
             t.level.Simple(L"find", L"key", true, 3);
             t.level.Simple(L"mouse", L"gull", true, 0);
         },
         0,
         {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SHintWorld w(&core);
        c.setup(w);
        qmxcore::SeedRandom(5);
        EXPECT_EQ(w.level.OnHintButton(0), c.result);
        const TCalls shown = w.Shown();
        EXPECT_EQ(shown, c.shown);
        // A probe finds the same and shows nothing.
        EXPECT_EQ(w.level.OnHintButton(1), c.result == 1 ? 1 : 0);
        EXPECT_EQ(w.Shown(), shown);
    }
}

}  // namespace
