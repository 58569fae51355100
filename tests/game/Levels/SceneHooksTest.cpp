// The hooks the per-scene classes override, reached from the scene code, and the statics
// of the puzzle scenes.
#include <gtest/gtest.h>

#include "ActionTestScene.h"
#include "Levels/Level_26_MG2.h"
#include "Levels/Level_32_MG1.h"
#include "Levels/Level_33_MG1.h"
#include "Levels/Level_48_1.h"
#include "Regions/BaseRegion.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/ParticleSystem.h"

namespace {

using action_test::AddActions;
using TNames = std::vector<std::wstring>;

// Writes its tag into a shared log at every Update.
class CLoggingParticles : public qmxgame::CParticleSystem {
public:
    // The log is held by reference and must outlive the system. Two systems given the same log
    // show by their tags which one was updated first.
    CLoggingParticles(qmxgame::CGameCore* core, TNames& log, std::wstring tag)
        : CParticleSystem(core), mLog(log), mTag(std::move(tag)) {}
    int Update(float dt, qmxgame::CMouseCursor* cursor) override {
        mLog.push_back(mTag);
        // The real update still runs after the tag is written, and its answer is passed on
        // unchanged.
        return CParticleSystem::Update(dt, cursor);
    }

private:
    TNames& mLog;
    std::wstring mTag;
};

// Neither override calls the base, so the counters show just how often the scene reached the
// object, with no drawing or updating behind them.
class CCountingObject : public qmxgame::CBaseObject {
public:
    using CBaseObject::CBaseObject;
    int Render() override {
        ++renders;
        return 0;
    }
    int Update(float /*dt*/, qmxgame::CMouseCursor* /*cursor*/) override {
        ++updates;
        return 0;
    }
    int renders = 0;
    int updates = 0;
};

// A tutorial level in the way the per-level classes are written: while its hint is up it
// lets through only the actions of the object the hint points at, and its per-frame hooks
// do their part and call the base.
class CTutorialLevel : public CBaseLevel {
public:
    // Call recording is on from the start because the hint test reads GetRecordedCalls() to see
    // that HideHint reached the base.
    explicit CTutorialLevel(qmxgame::CGameCore* core) : CBaseLevel(core) {
        SetName(action_test::kLevelName);
        SetCallRecording(true);
    }

    // The order of the checks matters. Every name is logged first, then a query is answered 1
    // before the hint is looked at, and only then does the hint filter. With the hint on the door
    // up, mc_click_chest answers 1 as RUN_QUERY but 0 as RUN_NORMAL.
    int OnAction(const std::wstring& name, int type) override {
        seen.push_back(name);
        if (type == RUN_QUERY)
            return 1;
        if (hintUp)
            return IsObjectActionName(name, L"simple", L"click", L"door", L"TM_Door") ? 1 : 0;
        return CBaseLevel::OnAction(name, type);
    }
    int ShowHint(const std::wstring& hintName) override {
        hintUp = true;
        return CBaseLevel::ShowHint(hintName);
    }
    // Any name lowers the flag; the name itself is only handed on to the base.
    void HideHint(const std::wstring& name) override {
        hintUp = false;
        CBaseLevel::HideHint(name);
    }
    // Each frame hook writes its name before it calls the base, so a hook called from inside the
    // base would appear after its caller. This one also keeps its arguments, to show that Update
    // passes them on unchanged.
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override {
        frames.push_back(L"UpdateLevel");
        lastDt = dt;
        lastCursor = cursor;
        CBaseLevel::UpdateLevel(dt, cursor);
    }
    void UpdateLevelExtra(float dt) override {
        frames.push_back(L"UpdateLevelExtra");
        CBaseLevel::UpdateLevelExtra(dt);
    }
    int UpdateScene(float dt, qmxgame::CMouseCursor* cursor) override {
        frames.push_back(L"UpdateScene");
        return CBaseLevel::UpdateScene(dt, cursor);
    }

    // The base's members are set directly to systems the caller owns. Null for either means there
    // is no such system to update.
    void SetParticleSystems(qmxgame::CParticleSystem* overlay, qmxgame::CParticleSystem* sparkle) {
        mOverlaySystem = overlay;
        mSparkleSystem = sparkle;
    }
    // The size is read before the record is added, so it is the index the new record gets at the
    // end of the list. That is why back() is the record that receives the object.
    void AddObject(const std::wstring& name, qmxgame::CBaseObject* object) {
        AddRecord(name, L"", static_cast<int>(mRenderObjects.size()));
        mRenderObjects.back().Object = object;
    }
    const std::wstring& HintName() const { return mHintName; }

    TNames seen;
    TNames frames;
    bool hintUp = false;
    float lastDt = 0.0f;
    qmxgame::CMouseCursor* lastCursor = nullptr;
};

class SceneHooks : public ::testing::Test {
protected:
    // CurrentUser is global, so it is reset both before and after each test; otherwise diary pages
    // opened in one would show up in the next.
    SceneHooks() { CurrentUser = SUserInfo(); }
    ~SceneHooks() override {
        // Members are destroyed in reverse order, so both particle systems go before the level.
        // Clearing the pointers here keeps the level from holding dead ones in its own destructor.
        level.SetParticleSystems(nullptr, nullptr);
        CurrentUser = SUserInfo();
    }

    // The order of the members matters: the core comes before the level and the systems built on
    // it, and the log before the two systems that keep a reference to it.
    qmxgame::CGameCore core;
    CTutorialLevel level{&core};
    TNames particleLog;
    CLoggingParticles overlay{&core, particleLog, L"overlay"};
    CLoggingParticles sparkle{&core, particleLog, L"sparkle"};
};

TEST_F(SceneHooks, TheActionHookSeesEveryNameAndItsAnswerStands) {
    // Each action opens a diary page, which leaves a trace in CurrentUser.DiaryPages. The test
    // uses it to tell whether the commands ran apart from what RunAction answered.
    AddActions(R"(<Action Name="mc_click_door"><Open Type="Page" par1="door"/></Action>
                  <Action Name="mc_click_chest"><Open Type="Page" par1="chest"/></Action>)");
    const auto run = [&](const wchar_t* name, int type = RUN_NORMAL) {
        return level.RunAction(name, type, nullptr, -1);
    };

    // No hint: the base hook lets everything through, known to the level or not.
    EXPECT_EQ(run(L"mc_click_door"), 1);
    EXPECT_EQ(run(L"mm_click_nowhere"), 1);

    EXPECT_EQ(level.ShowHint(L"HintDoor"), 1);
    EXPECT_EQ(level.HintName(), L"HintDoor");
    // The hint window is a mode that neither blocks picking nor makes the scene busy.
    EXPECT_EQ(level.GetModeType(), 12);
    EXPECT_EQ(level.GetInputBlockCount(), 0);
    EXPECT_EQ(level.GetBusyCount(), 0);
    EXPECT_EQ(run(L"MC_CLICK_DOOR"), 1);  // names are compared ignoring case
    // The same unknown name answered 1 above; only the raised hint makes it 0 now.
    EXPECT_EQ(run(L"mm_click_nowhere"), 0);
    EXPECT_EQ(run(L"mc_click_chest", RUN_QUERY), 1);
    // Refused while the hint points elsewhere; its plain commands ran, only its answer
    // changed.
    EXPECT_EQ(run(L"mc_click_chest"), 0);
    // The door's action ran twice, the second time in capitals, yet its page is listed once. The
    // chest's page is there although its normal run answered 0.
    EXPECT_EQ(CurrentUser.DiaryPages, (TNames{L"door", L"chest"}));

    level.HideHint(L"HintDoor");
    EXPECT_EQ(level.GetRecordedCalls().back(), L"HideHint(HintDoor)");
    EXPECT_EQ(run(L"mc_click_chest"), 1);

    // Seven runs give seven entries, the query and the refused ones included. The names arrive as
    // they were passed, so the capitals of the third are kept.
    EXPECT_EQ(level.seen,
              (TNames{L"mc_click_door", L"mm_click_nowhere", L"MC_CLICK_DOOR", L"mm_click_nowhere",
                      L"mc_click_chest", L"mc_click_chest", L"mc_click_chest"}));
}

TEST(SceneHooksActionNames, AnActionOfTheObjectIsRecognised) {
    qmxgame::CGameCore core;
    CBaseLevel scene(&core);
    struct Case {
        const wchar_t* action;
        const wchar_t* kind;
        const wchar_t* prefix;
        const wchar_t* name;
        const wchar_t* triangle;
        bool expected;
    };
    // An action splits into a verb and a rest. The verbs mc, mm and del count, mx does not. The
    // rest must be the triangle, the kind, the prefix, or prefix and name joined: "mc_click_door"
    // leaves "click_door", which is "click" plus "door". For the complex kind "_kus" may follow,
    // but only with del: "del_hog_cup_kus" matches and "mc_hog_cup_kus" does not.
    const Case cases[] = {
        {L"mc_TM_Door", L"simple", L"click", L"door", L"TM_Door", true},
        {L"mm_tm_door", L"simple", L"click", L"door", L"TM_Door", true},
        {L"del_TM_Door", L"simple", L"click", L"door", L"TM_Door", true},
        {L"mc_simple", L"simple", L"click", L"door", L"TM_Door", true},
        {L"mm_click", L"simple", L"click", L"door", L"TM_Door", true},
        {L"mc_click_door", L"simple", L"click", L"door", L"TM_Door", true},
        {L"Del_Click_Door_Kus", L"complex", L"hog", L"door", L"", false},
        {L"del_hog_cup_kus", L"complex", L"hog", L"cup", L"", true},
        {L"mc_hog_cup_kus", L"complex", L"hog", L"cup", L"", false},
        {L"mc_click_window", L"simple", L"click", L"door", L"TM_Door", false},
        {L"mx_TM_Door", L"simple", L"click", L"door", L"TM_Door", false},
        {L"TM_Door", L"simple", L"click", L"door", L"TM_Door", false},
        // Empty arguments are left out: a bare verb never matches.
        {L"mc_", L"", L"", L"", L"", false},
        {L"mc_", L"simple", L"", L"door", L"", false},
        // Without a prefix the name alone counts for nothing.
        {L"mc__door", L"", L"", L"door", L"", false},
        {L"mc_door", L"", L"", L"door", L"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scene.IsObjectActionName(c.action, c.kind, c.prefix, c.name, c.triangle),
                  c.expected)
            << qmxcore::ToUtf8(c.action);
}

TEST_F(SceneHooks, TheLevelsUpdateRunsItsHooksAndTheBaseUpdatesThePanelParticles) {
    level.SetParticleSystems(&overlay, &sparkle);
    qmxgame::CMouseCursor cursor(&core);
    EXPECT_EQ(level.Update(0.25f, &cursor), 0);
    EXPECT_EQ(level.frames, (TNames{L"UpdateLevel", L"UpdateLevelExtra"}));
    EXPECT_FLOAT_EQ(level.lastDt, 0.25f);
    EXPECT_EQ(level.lastCursor, &cursor);
    // Both systems write to one log, so this fixes the order too: overlay first, then sparkle.
    EXPECT_EQ(particleLog, (TNames{L"overlay", L"sparkle"}));

    // Without the panel's systems the base has nothing to update.
    level.SetParticleSystems(nullptr, nullptr);
    // Both logs are emptied so that the second Update is compared on its own entries alone.
    level.frames.clear();
    particleLog.clear();
    // A null cursor is accepted here, and the level's own hooks still run without the particle
    // systems.
    level.Update(0.25f, nullptr);
    EXPECT_EQ(level.frames, (TNames{L"UpdateLevel", L"UpdateLevelExtra"}));
    EXPECT_TRUE(particleLog.empty());
}

TEST_F(SceneHooks, UpdateSceneUpdatesTheObjectsOnlyAndAnswersZero) {
    auto* object = new CCountingObject(&core);
    level.AddObject(L"S_Lamp", object);
    // The systems are set although they must not be updated: without them the empty particle log
    // below would prove nothing.
    level.SetParticleSystems(&overlay, &sparkle);
    EXPECT_EQ(level.UpdateScene(0.1f, nullptr), 0);
    EXPECT_EQ(object->updates, 1);
    EXPECT_EQ(level.frames, TNames{L"UpdateScene"});  // not the per-frame level hooks
    EXPECT_TRUE(particleLog.empty());
}

TEST_F(SceneHooks, TheBaseDrawsAMarkedRecordByItsRenderKind) {
    // The record is handed straight to RenderObject and never joins the level's list, so the
    // object can live on the stack.
    CCountingObject object(&core);
    SRenderObject record;
    record.Object = &object;
    record.CustomRender = 1;
    // Kinds 1 and 3 are selection models: nothing without a highlight to draw them with.
    const int rendersByKind[] = {1, 0, 1, 0};
    for (int kind = 0; kind < 4; ++kind) {
        // The counter starts from 0 for each kind, so one kind's drawing cannot hide another's.
        object.renders = 0;
        record.RenderKind = kind;
        level.RenderObject(record);
        EXPECT_EQ(object.renders, rendersByKind[kind]) << "kind " << kind;
    }
    SRenderObject empty;
    level.RenderObject(empty);  // a record without an object draws nothing
}

TEST_F(SceneHooks, TheBaseRegionHookUpdatesItsSparkles) {
    struct CTestRegion : CBaseRegion {
        using CBaseRegion::CBaseRegion;
        void SetSparkles(qmxgame::CParticleSystem* system) { mSparkleSystem = system; }
    } region(&core);
    // CTestRegion overrides neither hook, so the calls through this reference run the base's own
    // code.
    CBaseRegion& base = region;
    base.UpdateRegion(0.1f, nullptr);  // nothing to update yet
    base.OnStateChanged();
    EXPECT_TRUE(particleLog.empty());
    region.SetSparkles(&sparkle);
    base.UpdateRegion(0.1f, nullptr);
    EXPECT_EQ(particleLog, TNames{L"sparkle"});
    // The sparkle system belongs to the fixture, so the region lets go of it before it is
    // destroyed.
    region.SetSparkles(nullptr);
}

TEST(PuzzleStatics, ExistBeforeTheEntryWithTheirSizesAndEmptyRecords) {
    // No level is created in this test: the statics are read as they stand at program start. This
    // list begins empty, while the three below already have their full size.
    EXPECT_TRUE(CLevel_26_MG2::PicObjects.empty());
    EXPECT_EQ(CLevel_32_MG1::FloatingItems.size(), 65u);
    EXPECT_EQ(CLevel_33_MG1::FloatingItems.size(), 73u);
    EXPECT_EQ(CLevel_48_1::FloatingItems.size(), 37u);
    // The check covers only what the two item types share, so it serves all three lists. Drifting
    // is tested separately for the lists of SFloatingItem.
    const auto isEmpty = [](const SPushedItem& item) {
        return item.Model == nullptr && item.HitMesh == nullptr && item.Grabbed == 0 &&
               item.Reach == 0.0f && item.Position.x == 0.0f && item.Velocity.z == 0.0f;
    };
    for (const SFloatingItem& item : CLevel_32_MG1::FloatingItems)
        EXPECT_TRUE(isEmpty(item) && item.Drifting == 0);
    for (const SFloatingItem& item : CLevel_33_MG1::FloatingItems)
        EXPECT_TRUE(isEmpty(item) && item.Drifting == 0);
    for (const SPushedItem& item : CLevel_48_1::FloatingItems)
        EXPECT_TRUE(isEmpty(item));
}

}  // namespace
