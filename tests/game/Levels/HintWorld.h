/*
 * Builds a small scene in memory, with records added by hand, each with its logic entry and, where
 * wanted, its saved state in the global CurrentUser. CScripted sits between the engine's region or
 * level class and the test's own, so both share the same builders and the same click script. Calls
 * on the scene land in its own recorder, item hints in the panel's list, and SHintWorld::Shown
 * joins them for comparison. The world has to exist before records are added, because its
 * constructor resets CurrentUser and would wipe what was saved earlier.
 */
#pragma once
// A level with one close-up region "Region_Box" whose clicks answer from a script, a
// panel that records the item hints, and the quest's push items: the world of the hint
// search tests.
#include <gtest/gtest.h>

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
#include "qmxgame/GameCore.h"

namespace hint_test {

using TCalls = std::vector<std::wstring>;

// Clicks answer from a script: records clickable now, and those whose click would start a
// mini-game.
template <class TBase>
class CScripted : public TBase {
public:
    // Recording is on from construction, so no call made while a test sets up its scene is missed
    // by Shown().
    explicit CScripted(qmxgame::CGameCore* core) : TBase(core) { this->SetCallRecording(true); }
    int Add(const std::wstring& name) {
        // The size before the append is the new record's index, so the first call returns 0. The
        // mesh name is the object name with a T in front: "region_box" gets "Tregion_box".
        const int index = static_cast<int>(this->mRenderObjects.size());
        this->AddRecord(name, L"T" + name, index);
        this->mRenderObjects[index].State = 1;
        this->mRenderObjects[index].Clickable = 1;
        return index;
    }
    // A record of its own names holding object (owned by the scene from here on).
    int AddWith(const std::wstring& name, const std::wstring& triangle,
                qmxgame::CBaseObject* object) {
        const int index = static_cast<int>(this->mRenderObjects.size());
        this->AddRecord(name, triangle, index);
        // Only the object is filled in; State and Clickable stay as AddRecord left them, unlike in
        // Add.
        this->mRenderObjects[index].Object = object;
        return index;
    }
    // Registers one object in the scene, in the logic list of its prefix and in the save. The
    // clickable argument decides only what the script answers: the record's own Clickable field is
    // 1 either way, set by Add.
    int Simple(const std::wstring& prefix, const std::wstring& name, bool clickable = true,
               int state = 1, const std::wstring& tips = L"") {
        const int index = Add(prefix + L"_" + name);
        this->mSimpleLogic[prefix].push_back({name, index, -1});
        if (clickable)
            clickableSet.insert(index);
        // State 0 writes nothing to the save, so the object is then known to the logic but has no
        // stored entry from this call.
        if (state != 0) {
            SSimpleSaveInfo stored;
            stored.Name = name;
            stored.State = state;
            stored.Tips = tips;
            CurrentUser.LogicSaveInfo.SetSimple(prefix, stored);
        }
        return index;
    }
    // An object of a single piece, number 1, which is why its record is called prefix_name_1.
    // Unlike Simple it is saved in every case, with state 1.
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
    int CanClickObject(int index, const std::wstring&, const std::wstring&, std::wstring_view,
                       const SActionCommand* pattern, int) override {
        // The pattern tells the two questions apart: with one, the answer comes from miniGameSet,
        // without one from clickableSet. The sets are independent, so an index put only into
        // miniGameSet still refuses a plain click.
        if (pattern != nullptr)
            return miniGameSet.count(index) != 0 ? 1 : 0;
        return clickableSet.count(index) != 0 ? 1 : 0;
    }
    void PushModeForTest(int mode) { this->mModes.push_back(mode); }
    std::set<int> clickableSet;
    std::set<int> miniGameSet;
};

// Closing and fading are written down and not carried out, as the base class is not called. A
// refused close is recorded too; acceptsClose changes only the answer.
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
        // A probe is answered with 1 even for a name missing from probeRegions, and
        // mQueriedRegionName then keeps its former value. Probes do not reach the base class;
        // other run types do.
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
    void AddRegion(const std::wstring& name, CBaseRegion* region) {
        mRegions[name] = region;
        region->SetName(name);
    }
    // The cast leaves no region open when the argument is null or is not a CBaseRegion.
    void OpenForTest(CBaseBack* region) { mOpenRegion = dynamic_cast<CBaseRegion*>(region); }
    void SetEpisodForTest(CBaseEpisod* episod) { mEpisod = episod; }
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
    // Runs before the members are destroyed, so the globals are cleared while their targets still
    // exist, and the next test finds an empty user.
    ~SHintWorld() {
        GamePanel = nullptr;
        Logic = nullptr;
        CurrentUser = SUserInfo();
    }
    void KnownPush(const std::wstring& name, const std::wstring& tips) {
        logic.PushPredmets[name].KeyTextTips = tips;
    }
    // Appends without looking for the name, so holding an item twice gives two inventory entries.
    void Hold(const std::wstring& name) { CurrentUser.Inventory.push_back({name, 1}); }
    // A "region" object of the level whose probe run opens the region.
    int RegionObject(const std::wstring& tips = L"") {
        // Added as not clickable: a plain click is refused until a test puts the index into
        // clickableSet. The probe goes by the action name "mc_region_box", which leads to
        // "Region_Box".
        const int index = level.Simple(L"region", L"box", false, 1, tips);
        level.probeRegions[L"mc_region_box"] = L"Region_Box";
        return index;
    }
    // The markers, item hints and tips shown so far, level, region and panel together.
    TCalls Shown() const {
        // The order is by source and not by time: level first, then region with "region " in
        // front, then panel. Other recorded calls, such as BeginClose, are left out.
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

}  // namespace hint_test
