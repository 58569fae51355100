// The scene's command interpreter: every verb and object type it knows, each row showing
// what the command does to the scene, the store, the episode, the effects or the recorded
// calls of operations still to come.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionTestScene.h"
#include "Game.h"
#include "Objects/AnimObject3D.h"
#include "Objects/MaxAnim.h"
#include "Objects/MolniiElektr.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/SimpleFrameAnim.h"
#include "Objects/Struya.h"
#include "ParticleEngine/ParticleEffect.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/VideoObject3D.h"

namespace {

using action_test::CTestLevel;
using action_test::ParseActions;

// What the scene's effect objects were asked to do, as "object.Call(args)".
std::vector<std::wstring> gEffectCalls;

// Appends one line to the shared call list and returns 1, so an int override can return the result
// directly. The object name and the formatted call are joined by a dot: Play with 1 on "mtex" is
// stored as "mtex.Play(1)". The arguments go straight into a printf-like pattern, so their types
// must fit its placeholders.
template <class... Args>
int Effect(const std::wstring& object, const wchar_t* call, const Args&... args) {
    gEffectCalls.push_back(object + L"." + qmxcore::FormatWide(call, args...));
    return 1;
}

// A missing model becomes the text "null", so a wrong SetModel call fails as a readable string
// mismatch and not as a crash.
std::wstring NameOf(const qmxgame::CBaseObject* object) {
    return object != nullptr ? object->GetName() : L"null";
}

// The recorders derive from the real effect classes, so the interpreter's cast to the class named
// by Type succeeds on them. Their overrides write down the call and do not pass it on to the base,
// so no animation runs and a row sees exactly which method was chosen and with which arguments.
struct CMaxAnimRec : CMaxAnim {
    using CMaxAnim::CMaxAnim;
    // The model is recorded by name and not kept. Its place in the list also counts: rows with
    // par2 expect SetModel before PlayAnim, as the vectors are compared in order.
    void SetModel(qmxgame::CBaseGeometryObject* model) override {
        Effect(GetName(), L"SetModel(%s)", NameOf(model));
    }
    int PlayAnim(int kind) override { return Effect(GetName(), L"PlayAnim(%d)", kind); }
    int StopAnim() override { return Effect(GetName(), L"StopAnim()"); }
};

// Play and Stop record their number as it arrives, which lets the rows prove that par_i1 is handed
// on unchanged: par_i1="2" on a Stop must give Stop(2).
struct CMoveTextureRec : CROMoveTexture {
    using CROMoveTexture::CROMoveTexture;
    int Play(int reverse) override { return Effect(GetName(), L"Play(%d)", reverse); }
    int Stop(int mode) override { return Effect(GetName(), L"Stop(%d)", mode); }
};

struct CAnimModelLoopRec : CROAnimModelLoop {
    using CROAnimModelLoop::CROAnimModelLoop;
    int Play(int reverse) override { return Effect(GetName(), L"Play(%d)", reverse); }
    int Stop(int mode) override { return Effect(GetName(), L"Stop(%d)", mode); }
};

// The five ways to play are separate methods, and the rows check which one par_i1 selects: 0 Play,
// 1 PlayOnce, 2 PlayLoop, 3 PlayBlend, 4 PlayBlendLoop. With 5 no method is called.
struct CAnimObjectRec : CAnimObject3D {
    using CAnimObject3D::CAnimObject3D;
    int Play() override { return Effect(GetName(), L"Play()"); }
    int PlayOnce() override { return Effect(GetName(), L"PlayOnce()"); }
    int PlayLoop() override { return Effect(GetName(), L"PlayLoop()"); }
    int PlayBlend() override { return Effect(GetName(), L"PlayBlend()"); }
    int PlayBlendLoop() override { return Effect(GetName(), L"PlayBlendLoop()"); }
    int Stop(int mode) override { return Effect(GetName(), L"Stop(%d)", mode); }
};

// A Run command reaches this class as PlayClickAnim, without a number, while Stop still carries
// par_i1.
struct CAnimationListRec : CROModelAnimatoinList {
    using CROModelAnimatoinList::CROModelAnimatoinList;
    int PlayClickAnim() override { return Effect(GetName(), L"PlayClickAnim()"); }
    int Stop(int mode) override { return Effect(GetName(), L"Stop(%d)", mode); }
};

// par_i1 picks the method by position here too: 0 PlayFromStart, 1 PlayBackFromEnd, 2 PlayLoopNow,
// 3 PlayLoopUpDown, 4 Play, 5 PlayLoop, and 6 calls nothing. Stopping goes through StopAnim(mode),
// which is a different method from the Stop(mode) of the other recorders.
struct CFrameAnimRec : CSimpleFrameAnim {
    using CSimpleFrameAnim::CSimpleFrameAnim;
    int PlayFromStart() override { return Effect(GetName(), L"PlayFromStart()"); }
    int PlayBackFromEnd() override { return Effect(GetName(), L"PlayBackFromEnd()"); }
    int PlayLoopNow() override { return Effect(GetName(), L"PlayLoopNow()"); }
    int PlayLoopUpDown() override { return Effect(GetName(), L"PlayLoopUpDown()"); }
    int Play() override { return Effect(GetName(), L"Play()"); }
    int PlayLoop() override { return Effect(GetName(), L"PlayLoop()"); }
    int StopAnim(int mode) override { return Effect(GetName(), L"StopAnim(%d)", mode); }
};

// Works like the MaxAnim recorder, with SetModel expected before Play, but here the stop carries a
// mode.
struct CMoveSplineRec : CROMoveSpline {
    using CROMoveSpline::CROMoveSpline;
    void SetModel(qmxgame::CBaseGeometryObject* model) override {
        Effect(GetName(), L"SetModel(%s)", NameOf(model));
    }
    int Play(int kind) override { return Effect(GetName(), L"Play(%d)", kind); }
    int Stop(int mode) override { return Effect(GetName(), L"Stop(%d)", mode); }
};

struct CStruyaRec : CStruya {
    using CStruya::CStruya;
    // All three arguments are recorded because the command fills them from different places:
    // keepRunning is 1 in both Run rows, while type and immediately follow par_i1 and par_i2. The
    // method returns nothing, so the 1 from Effect is dropped.
    void SetState(int keepRunning, int type, int immediately) override {
        Effect(GetName(), L"SetState(%d, %d, %d)", keepRunning, type, immediately);
    }
    int Stop(int mode) override { return Effect(GetName(), L"Stop(%d)", mode); }
};

struct CMolniiElektrRec : CMolniiElektr {
    using CMolniiElektr::CMolniiElektr;
    // The flag is turned into 1 or 0 to fit the %d placeholder, so a row reads Start(1) when
    // par_i1 asks for a restart.
    void Start(bool restart) override { Effect(GetName(), L"Start(%d)", restart ? 1 : 0); }
    int Stop(int mode) override { return Effect(GetName(), L"Stop(%d)", mode); }
};

// Only Stop is replaced. Starting a particle system goes through the real class, so its Run row
// looks at the record's Visible flag and expects no recorded call.
struct CParticleSystemRec : qmxgame::CParticleSystem {
    using qmxgame::CParticleSystem::CParticleSystem;
    int Stop(int mode) override { return Effect(GetName(), L"Stop(%d)", mode); }
};

// Counts as loaded without an effect file, so Start has something to start.
struct CParticleEffectRec : ParticleEngine::CParticleEffect {
    explicit CParticleEffectRec(qmxgame::CGameCore* core) : CParticleEffect(core) {
        mLoaded = true;
    }
    int Stop(int mode) override { return Effect(GetName(), L"Stop(%d)", mode); }
    // Opens up a member of the base class that has no recorded call of its own, so the Sinhronize
    // row can check the state the command left behind.
    bool IsSinhronized() const { return mSinhronize; }
};

// Starting the video is not recorded. The Run row can only tell from the Visible flag that the
// command reached the object.
struct CVideoObjectRec : qmxgame::CVideoObject3D {
    using qmxgame::CVideoObject3D::CVideoObject3D;
    int Stop(int mode) override { return Effect(GetName(), L"Stop(%d)", mode); }
};

// The using line for Load keeps the base class's other Load overloads callable. Without it, the
// override below would hide them by name.
struct CReloadRec : qmxgame::CBaseObject {
    using qmxgame::CBaseObject::CBaseObject;
    using qmxgame::CBaseObject::Load;
    // The flags are recorded so that the LoadTexture row can pin the value the command passes,
    // which is 2.
    int Load(uint32_t flags) override { return Effect(GetName(), L"Load(%d)", flags); }
};

// Creates an object of the wanted recorder class and names it. The name set here is the one
// GetName returns and so the one in the recorded calls. It is kept equal to the record name given
// to AddHidden, so rows can use one word for both.
template <class T>
T* Named(qmxgame::CGameCore* core, const std::wstring& name) {
    T* object = new T(core);
    object->SetName(name);
    return object;
}

// A level with one object of every kind the commands drive, a close-up region "cellar"
// with objects "obj" and "tri", and counters in the store. Made afresh for every row.
struct SScene {
    // Both scenes share the caller's core, which must outlive them. The constructor stores the
    // addresses of level and region in one another and in the episode, so a scene must stay where
    // it was built and must not be copied or moved.
    explicit SScene(qmxgame::CGameCore* core) : level(core), region(core) {
        region.SetName(L"cellar_scene");
        region.SetParent(&level);
        level.MakeSoundPlayers();
        // Makes mode changes appear among the recorded calls. The Pause and CameraMove rows depend
        // on it for their PushMode entries.
        level.recordModes = true;
        episod.back = &level;
        // The indices are kept because "tri" is added with an empty object name and carries its
        // word only as the second name. Rows therefore reach that record by index and not through
        // Record.
        obj = level.AddObject(L"obj");
        tri = level.AddObject(L"", L"tri");
        // Three numbered objects give the mask commands a range to work on with one member left
        // outside it, so a mask that reaches too far or stops too early shows up.
        for (int n = 1; n <= 3; ++n)
            level.AddObject(L"crate_" + std::to_wstring(n), L"T_crate_" + std::to_wstring(n));
        // Everything added so far starts clickable, so a row that expects Clickable 0 proves a
        // change. The loop has to take references, since a copy would leave the records as they
        // were. The effect objects are added later and are not touched by it.
        for (SRenderObject& record : level.GetRenderObjects())
            record.Clickable = 1;
        // The effect objects go in hidden. A row that later finds Visible 1 on one of them has
        // thereby proved that the command showed it.
        AddHidden(L"max", Named<CMaxAnimRec>(core, L"max"));
        AddHidden(L"mtex", Named<CMoveTextureRec>(core, L"mtex"));
        AddHidden(L"loop", Named<CAnimModelLoopRec>(core, L"loop"));
        AddHidden(L"anim", Named<CAnimObjectRec>(core, L"anim"));
        AddHidden(L"list", Named<CAnimationListRec>(core, L"list"));
        AddHidden(L"frames", Named<CFrameAnimRec>(core, L"frames"));
        AddHidden(L"spline", Named<CMoveSplineRec>(core, L"spline"));
        AddHidden(L"stream", Named<CStruyaRec>(core, L"stream"));
        AddHidden(L"sparks", Named<CMolniiElektrRec>(core, L"sparks"));
        AddHidden(L"parts", Named<CParticleSystemRec>(core, L"parts"));
        // This pointer is kept with its own type because two rows ask the effect itself, through
        // IsEmitting and IsSinhronized, and find nothing in the recorded calls.
        effect = Named<CParticleEffectRec>(core, L"effect");
        AddHidden(L"effect", effect);
        AddHidden(L"video", Named<CVideoObjectRec>(core, L"video"));
        AddHidden(L"model", Named<qmxgame::CStaticObject3D>(core, L"model"));
        AddHidden(L"reload", Named<CReloadRec>(core, L"reload"));
        // The region's single object carries the same two names as objects of the level. A command
        // that lands in the wrong scene is then caught, as rows check the level's twin as well as
        // the region's object.
        region.AddObject(L"obj", L"tri");
        region.GetRenderObjects().back().Clickable = 1;
        // Commands address the region by this map key, "cellar", and not by the name
        // "cellar_scene" that the region itself carries.
        level.GetRegions()[L"cellar"] = &region;
        // The counters live in the global CurrentUser, so the player has to be reset before a
        // scene is built and not after, or these values would be lost. Scene counters start at 3
        // and region counters at 2, so after one decrement, to 2 or to 1, it is clear which pair
        // was changed.
        SSadanieInfo& counters = CurrentUser.LogicSaveInfo.SadanieInfos[action_test::kLevelName];
        counters.End = 3;
        counters.Beg = 3;
        counters.RegionEnd[L"cellar"] = 2;
        counters.RegionBeg[L"cellar"] = 2;
    }
    // AddObject returns the index of the new record, and the flag is cleared through that index.
    // The second name is left empty, so these objects can be found by object name alone.
    void AddHidden(const std::wstring& name, qmxgame::CBaseObject* object) {
        const int index = level.AddObject(name, L"", object);
        level.GetRenderObjects()[index].Visible = 0;
    }
    // The name must be one that the scene has added, because the found index is used directly. The
    // result is a reference into the level's list and should be used at once, not held while
    // objects are added.
    SRenderObject& Record(const std::wstring& name) {
        return level.GetRenderObjects()[level.FindObjectIndex(name)];
    }
    // Uses at, which throws when the level has no entry. The constructor creates that entry, and a
    // test that replaces CurrentUser while the scene is alive would break this.
    const SSadanieInfo& Counters() const {
        return CurrentUser.LogicSaveInfo.SadanieInfos.at(action_test::kLevelName);
    }

    // The level is declared first, so it is built before the region that takes it as parent and is
    // destroyed after the region and the episode.
    CTestLevel level;
    action_test::CTestRegion region;
    action_test::CRecordingEpisod episod;
    int obj = -1;
    int tri = -1;
    CParticleEffectRec* effect = nullptr;
};

// The first command of `<Action Name="a">xml</Action>`.
SActionCommand Command(const std::string& xml) {
    // The command is wrapped in an action and sent through the real parser, so the rows test
    // attribute reading together with execution.
    TActionMap actions = ParseActions("<Action Name=\"a\">" + xml + "</Action>");
    // EXPECT is used because the ASSERT macros of GoogleTest need a function that returns void.
    EXPECT_EQ(actions.count(L"a"), 1u) << xml;
    // If parsing gave no action or an empty one, a default command is returned. The test then goes
    // on to a failed expectation and does not read the front of an empty list.
    return actions.count(L"a") != 0 && !actions.at(L"a").Commands.empty()
               ? actions.at(L"a").Commands.front()
               : SActionCommand();
}

using TCheck = std::function<void(SScene&)>;
using TCalls = std::vector<std::wstring>;

// Rows fill these fields by position, so their order here must match every table below. The three
// call lists are compared in full: an empty list means that no such call may happen, not that it
// is ignored.
struct SCommandCase {
    const char* xml;
    // Chooses whether the level has an episode for this row. Many commands appear twice, once with
    // an episode that must receive the call and once without, where nothing may happen.
    bool withEpisod;
    TCalls episodCalls;
    TCalls sceneCalls;  // recorded calls of the operations still to come
    TCalls effectCalls;
    // Runs after the call lists have been compared. It is nullptr where those lists already say
    // all there is to check.
    TCheck check;
};

class BaseBackCommands : public ::testing::Test {
protected:
    // The player is a global, so it is put back to its default after each test. Tests that build a
    // scene themselves do not reset it first and depend on this.
    ~BaseBackCommands() override { CurrentUser = SUserInfo(); }

    // Each row on a fresh scene and player, run as an action's command in a normal run.
    void RunCases(const std::vector<SCommandCase>& cases, int type = RUN_NORMAL) {
        // Order matters in this loop: the global state is cleared first, then the scene is built,
        // then the command is parsed and run. Effects recorded or log lines written while building
        // or parsing therefore count towards the row as well.
        for (const SCommandCase& c : cases) {
            // Must come before the scene, whose constructor writes its counters into the player.
            CurrentUser = SUserInfo();
            // The log is shared by all rows. Without the clearing, one bad cast would fail each
            // later row, and the row that expects exactly one path message could count an older
            // one.
            qmxcore::CoreLog().ClearEntries();
            // A fixed seed makes any random choice come out the same on each run and independent
            // of the rows before it.
            qmxcore::SeedRandom(7);
            gEffectCalls.clear();
            SScene scene(&core);
            SActionCommand command = Command(c.xml);
            // With nullptr the level has no episode to ask, which is how the rows without one
            // check that commands for another scene are dropped quietly.
            scene.level.SetEpisodForTest(c.withEpisod ? &scene.episod : nullptr);
            // The same XML can stand in a table twice, so the label also says whether an episode
            // was present.
            const std::string row = std::string(c.xml) + (c.withEpisod ? " (episode)" : "");
            // A result of 1 is expected from each row, also where the command finds no object, has
            // no episode or does nothing.
            EXPECT_EQ(scene.level.ExecuteCommand(command, type, 1), 1) << row;
            EXPECT_EQ(scene.episod.calls, c.episodCalls) << row;
            EXPECT_EQ(scene.level.GetRecordedCalls(), c.sceneCalls) << row;
            EXPECT_EQ(gEffectCalls, c.effectCalls) << row;
            // Rows name objects of the right class, so a cast message here means that the
            // interpreter tried the wrong class for the Type.
            EXPECT_FALSE(qmxcore::CoreLog().Contains(L"Invalid dynamic cast")) << row;
            if (c.check) {
                // Adds the row's label to failures raised inside the check, which otherwise would
                // show just the line of the lambda. An ASSERT in a check leaves that lambda alone,
                // and the remaining rows still run.
                SCOPED_TRACE(row);
                c.check(scene);
            }
        }
    }

    // Shared by the rows of one test. Each scene is a local of its test or of the loop, so it is
    // gone before the core is destroyed.
    qmxgame::CGameCore core;
};

// Where the target scene is named depends on the type. ObjTri takes another scene from par2 and
// the region from par3, while Visible Obj takes them from par3 and par4, since par2 there holds
// the way to appear. A command for another scene goes to the episode and must leave the local
// object alone. Without an episode it does nothing. A region known to the level, such as "cellar",
// is handled directly, without the episode.
TEST_F(BaseBackCommands, VisibilityAndObjectFlags) {
    // clang-format off
    const std::vector<SCommandCase> cases = {
        {R"(<Visible Type="ObjTri" par1="tri" par_i1="0"/>)", true, {}, {}, {},
         [](SScene& t) {
             // For ObjTri, visibility is kept in the Clickable flag. The row has an episode but
             // names no other scene, so the change is local and the episode must record nothing.
             EXPECT_EQ(t.level.GetRenderObjects()[t.tri].Clickable, 0);
             EXPECT_FALSE(t.level.IsObjTriVisible(L"tri"));
         }},
        {R"(<Visible Type="ObjTri" par1="tri" par2="Back_Other" par3="r" par_i1="0"/>)",
         true, {L"SetObjTriVisible(Back_Other, r, tri, 0)"}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.level.GetRenderObjects()[t.tri].Clickable, 1); }},
        {R"(<Visible Type="ObjTri" par1="tri" par2="Back_Other" par_i1="0"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.level.GetRenderObjects()[t.tri].Clickable, 1); }},
        {R"(<Visible Type="ObjTri" par1="tri" par3="cellar" par_i1="0"/>)", false, {}, {}, {},
         [](SScene& t) {
             // The level has a "tri" as well, so the next line proves that the command stayed
             // inside the region.
             EXPECT_FALSE(t.region.IsObjTriVisible(L"tri"));
             EXPECT_TRUE(t.level.IsObjTriVisible(L"tri"));
         }},
        {R"(<Visible Type="Obj" par1="obj" par_i1="0"/>)", false, {}, {}, {},
         [](SScene& t) {
             EXPECT_EQ(t.Record(L"obj").Visible, 0);
             // Starts at -1, so the 0 checked below must have come from the store and cannot be a
             // leftover.
             int saved = -1;
             // Hiding an object also writes its state into the player's store under the level and
             // object name, in addition to the flag on the record.
             EXPECT_TRUE(CurrentUser.GetBackVisible(action_test::kLevelName, L"obj", nullptr,
                                                    saved));
             EXPECT_EQ(saved, 0);
         }},
        {R"(<Visible Type="Obj" par1="obj" par_i1="1" par2="alpha-_0.5"/>)", false, {}, {}, {},
         [](SScene& t) {
             // The size is asserted first because the lines below index the list. In "alpha-_0.5"
             // the part after the underscore becomes the duration, 0.5 in this row.
             ASSERT_EQ(t.level.GetFadingObjects().size(), 1u);
             EXPECT_EQ(t.level.GetFadingObjects()[0].Direction, 1);
             EXPECT_EQ(t.level.GetFadingObjects()[0].Duration, 0.5f);
         }},
        {R"(<Visible Type="Obj" par1="obj" par_i1="1" par2="Camera"/>)", false, {}, {}, {},
         [](SScene& t) {
             // The word "Camera" in par2 puts the object on the level's list of camera objects,
             // under its own name.
             ASSERT_EQ(t.level.GetCameraObjects().size(), 1u);
             EXPECT_EQ(t.level.GetCameraObjects()[0].Name, L"obj");
         }},
        {R"(<Visible Type="Obj" par1="obj" par2="alpha+" par3="Back_Other" par4="r" par_i1="1" par_i2="1"/>)",
         true, {L"SetObjVisible(Back_Other, r, obj, 1, alpha+, 1)"}, {}, {}, nullptr},
        {R"(<Visible Type="Obj" par1="obj" par4="cellar" par_i1="0"/>)", true, {}, {}, {},
         [](SScene& t) {
             // Here the region stands in par4. The level's object of the same name must stay
             // visible, although the row also has an episode.
             EXPECT_FALSE(t.region.IsObjVisible(L"obj"));
             EXPECT_TRUE(t.level.IsObjVisible(L"obj"));
         }},
        {R"(<Visible Type="Sadanie_simple" par1="find" par2="key" par_i1="1" par3="alpha+" par_i2="1"/>)",
         false, {}, {}, {}, nullptr},  // no such logic object here: nothing to show
        {R"(<Visible Type="Sadanie_complex" par1="hog" par2="list" par_i1="0"/>)",
         false, {}, {}, {}, nullptr},
        {R"(<Visible Type="TopText" par1="tip_door"/>)", false, {}, {L"ShowTipText(tip_door)"}, {},
         nullptr},
        {R"(<Visible Type="TopText" par1="tip_door" par2="k_tips"/>)",
         false, {}, {L"ShowTip(tip_door, k_tips, null)"}, {}, nullptr},
        {R"(<Visible Type="TopText" par1="tip_door" par2="k_tips" par3="tips3"/>)",
         false, {}, {L"ShowTip(tip_door, k_tips, tips3)"}, {}, nullptr},
        {R"(<Visible Type="TopText"/>)", false, {}, {}, {}, nullptr},
        {R"(<Visible Type="GamePanel" par1="hog"/>)", true, {}, {}, {}, nullptr},
        {R"(<VisibleMask Type="Obj" par1="crate_" par_i1="0" par_i3="1" par_i4="2"/>)",
         false, {}, {}, {},
         [](SScene& t) {
             // The range for Obj is par_i3 to par_i4 with both ends included: 1 to 2 hides crate_1
             // and crate_2 and leaves crate_3 alone.
             EXPECT_EQ(t.Record(L"crate_1").Visible, 0);
             EXPECT_EQ(t.Record(L"crate_2").Visible, 0);
             EXPECT_EQ(t.Record(L"crate_3").Visible, 1);
         }},
        {R"(<VisibleMask Type="Obj" par1="crate_" par2="alpha-" par3="Back_Other" par4="r" par_i1="0" par_i3="1" par_i4="2"/>)",
         true, {L"SetObjVisibleMask(Back_Other, r, crate_, 0, alpha-, 0, 1, 2)"}, {}, {}, nullptr},
        {R"(<VisibleMask Type="ObjTri" par1="crate_" par_i1="0" par_i2="2" par_i3="3"/>)",
         false, {}, {}, {},
         [](SScene& t) {
             // The range for ObjTri sits in par_i2 and par_i3, one place earlier than in the Obj
             // mask. With 2 to 3, crate_1 stays clickable and crate_2 and crate_3 do not.
             EXPECT_EQ(t.Record(L"crate_1").Clickable, 1);
             EXPECT_EQ(t.Record(L"crate_2").Clickable, 0);
             EXPECT_EQ(t.Record(L"crate_3").Clickable, 0);
         }},
        {R"(<VisibleMask Type="ObjTri" par1="crate_" par2="Back_Other" par3="r" par_i1="1" par_i2="1" par_i3="2"/>)",
         true, {L"SetObjTriVisibleMask(Back_Other, r, crate_, 1, 1, 2)"}, {}, {}, nullptr},
        {R"(<Update Type="Obj" par1="obj" par_i1="0"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.Record(L"obj").Update, 0); }},
        {R"(<Render2D Type="Obj" par1="obj" par_i1="1"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.Record(L"obj").Render2D, 1); }},
        {R"(<TopRender Type="Obj" par1="obj" par_i1="1"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.Record(L"obj").RenderKind, 2); }},
        {R"(<Update Type="Obj" par1="obj" par2="Back_Other" par3="r" par_i1="0"/>)",
         true, {L"SetObjUpdate(Back_Other, r, obj, 0)"}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.Record(L"obj").Update, 1); }},
        {R"(<Render2D Type="Obj" par1="obj" par2="Back_Other" par_i1="1"/>)",
         true, {L"SetObjRender2D(Back_Other, , obj, 1)"}, {}, {}, nullptr},
        {R"(<TopRender Type="Obj" par1="obj" par2="Back_Other" par_i1="1"/>)",
         true, {L"SetObjTopRender(Back_Other, , obj, 1)"}, {}, {}, nullptr},
        {R"(<TopRender Type="Obj" par1="obj" par2="Back_Other" par_i1="1"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.Record(L"obj").RenderKind, 0); }},
        {R"(<Update Type="Obj" par1="obj" par3="cellar" par_i1="0"/>)", false, {}, {}, {},
         [](SScene& t) {
             // The Update flag follows the same rule for regions: "cellar" in par3 changes the
             // region's object and not the level's.
             EXPECT_FALSE(t.region.IsObjUpdate(L"obj"));
             EXPECT_TRUE(t.level.IsObjUpdate(L"obj"));
         }},
        {R"(<Update Type="Music" par_f1="0.5" par_f2="2"/>)",
         true, {L"SetMusicVolume(0.5, 2.0)"}, {}, {}, nullptr},
        {R"(<Update Type="Music" par_f1="0.5" par_f2="2"/>)", false, {}, {}, {}, nullptr},
        {R"(<LoadTexture Type="Obj" par1="reload"/>)", false, {}, {}, {L"reload.Load(2)"}, nullptr},
        {R"(<LoadTexture Type="Obj" par1="nothing"/>)", false, {}, {}, {}, nullptr},
    };
    // clang-format on
    RunCases(cases);
}

// Task commands need the episode and are dropped without it, while diary pages and map locations
// are written to the player directly. Open and OpenAlwaysPick reach the same episode call and
// differ in its last argument, 0 or 1. For a Page, OpenAlwaysPick adds nothing. With Add Predmet,
// par2 decides where the item goes: "predmet_menu" saves it and queues the menu, "after_hog"
// stores its name in the player, and the name of another scene hands it to the episode.
TEST_F(BaseBackCommands, TasksItemsDiaryAndMap) {
    // clang-format off
    const std::vector<SCommandCase> cases = {
        {R"(<SetTextTips Type="Sadanie_simple" par1="find" par2="key" key_tips="t1"/>)",
         true, {L"SetSimpleObjectTips(find, key, t1)"}, {}, {}, nullptr},
        {R"(<SetTextTips Type="Sadanie_complex" par1="hog" par2="list" key_tips="t2"/>)",
         true, {L"SetComplexObjectTips(hog, list, t2)"}, {}, {}, nullptr},
        {R"(<SetTextTips Type="Sadanie_complex_kusok" par1="push" par2="box" par_i1="3" key_tips="t3"/>)",
         true, {L"SetComplexPieceTips(push, box, 3, t3)"}, {}, {}, nullptr},
        {R"(<SetTextTips Type="Sadanie_simple" par1="find" par2="key" key_tips="t1"/>)",
         false, {}, {}, {}, nullptr},
        {R"(<Open Type="Sadanie_simple" par1="find" par2="key" key_tips="t" par3="Back_Other"/>)",
         true, {L"AddSimpleObject(find, key, t, Back_Other, 0)"}, {}, {}, nullptr},
        {R"(<OpenAlwaysPick Type="Sadanie_complex" par1="sfind" par2="rope" key_tips="t"/>)",
         true, {L"AddComplexObject(sfind, rope, t, , 1)"}, {}, {}, nullptr},
        {R"(<Open Type="Sadanie_simple" par1="find" par2="key"/>)", false, {}, {}, {}, nullptr},
        {R"(<Open Type="Page" par1="page_2"/>)", false, {}, {}, {},
         [](SScene&) {
             // The new page is stored by name and the position moves to 1, which is the number of
             // pages then held. With two pages, as in the next test, it is 2.
             EXPECT_EQ(CurrentUser.DiaryPages, TCalls{L"page_2"});
             EXPECT_EQ(CurrentUser.DiaryPosition, 1);
         }},
        {R"(<OpenAlwaysPick Type="Page" par1="page_2"/>)", false, {}, {}, {},
         [](SScene&) { EXPECT_TRUE(CurrentUser.DiaryPages.empty()); }},
        {R"(<Open Type="MapLevel" par1="wharf"/>)", false, {}, {}, {},
         [](SScene&) { EXPECT_EQ(CurrentUser.MapLocations, TCalls{L"wharf"}); }},
        {R"(<Delete Type="Sadanie_simple" par1="find" par2="key"/>)",
         true, {L"DeleteSimpleObject(find, key)"}, {}, {}, nullptr},
        {R"(<Delete Type="Sadanie_complex" par1="hog" par2="list"/>)",
         true, {L"DeleteComplexObject(hog, list)"}, {}, {}, nullptr},
        {R"(<Delete Type="Sadanie_complex" par1="hog" par2="list"/>)", false, {}, {}, {}, nullptr},
        {R"(<Delete Type="Predmet" par1="key"/>)", true, {}, {}, {}, nullptr},
        {R"(<Add Type="Predmet" par1="lamp" par2="predmet_menu"/>)",
         true, {L"SavePredmet(lamp)"}, {L"QueueItemMenu(lamp)"}, {}, nullptr},
        {R"(<Add Type="Predmet" par1="lamp" par2="after_hog"/>)", true, {}, {}, {},
         [](SScene&) { EXPECT_EQ(CurrentUser.AfterHogItem, L"lamp"); }},
        {R"(<Add Type="Predmet" par1="lamp" par2="hog_panel"/>)", true, {}, {}, {}, nullptr},
        {R"(<Add Type="Predmet" par1="lamp" par2="hog2_panel" par3="obj"/>)", true, {}, {}, {},
         nullptr},
        {R"(<Add Type="Predmet" par1="lamp" par2="Back_Other"/>)",
         true, {L"AddPredmet(lamp, Back_Other)"}, {}, {}, nullptr},
        {R"(<Add Type="Predmet" par1="lamp" par2="after_hog"/>)", false, {}, {}, {},
         [](SScene&) { EXPECT_TRUE(CurrentUser.AfterHogItem.empty()); }},
        {R"(<Add Type="Dialog" par1="keeper"/>)", true, {}, {}, {}, nullptr},
        {R"(<Add Type="TruncateAlpha" par1="obj" par2="max" par_i1="1"/>)", false, {}, {}, {},
         [](SScene& t) {
             // With par_i1 at 1 the object from par2 becomes the animated companion, and the
             // static one stays empty.
             EXPECT_EQ(NameOf(t.Record(L"obj").CompanionAnim), L"max");
             EXPECT_EQ(t.Record(L"obj").CompanionStatic, nullptr);
         }},
        {R"(<Add Type="TruncateAlpha" par1="obj" par2="model"/>)", false, {}, {}, {},
         [](SScene& t) {
             // Without par_i1 the same command fills the static companion and leaves the animated
             // one empty.
             EXPECT_EQ(NameOf(t.Record(L"obj").CompanionStatic), L"model");
             EXPECT_EQ(t.Record(L"obj").CompanionAnim, nullptr);
         }},
        {R"(<Add Type="TruncateAlpha" par1="nothing" par2="model"/>)", false, {}, {}, {}, nullptr},
    };
    // clang-format on
    RunCases(cases);
}

// The steps build on each other's state in the player, so their order must be kept: add with
// repeats, clear the diary, then remove a map location.
TEST_F(BaseBackCommands, DiaryPagesAndMapLocationsAreKeptOnce) {
    SScene scene(&core);
    SActionCommand page = Command(R"(<Open Type="Page" par1="p1"/>)");
    SActionCommand other = Command(R"(<Open Type="Page" par1="p2"/>)");
    // "clear" is a reserved word in par1. It empties the diary and is not stored as a page.
    SActionCommand clear = Command(R"(<Open Type="Page" par1="clear"/>)");
    SActionCommand place = Command(R"(<Open Type="MapLevel" par1="wharf"/>)");
    SActionCommand removePlace = Command(R"(<Delete Type="MapLevel" par1="wharf"/>)");
    // Pointers let the loop run the very same command object twice. Five commands must leave two
    // pages and one map location.
    for (SActionCommand* c : {&page, &page, &other, &place, &place})
        scene.level.ExecuteCommand(*c, RUN_NORMAL, 1);
    EXPECT_EQ(CurrentUser.DiaryPages, (TCalls{L"p1", L"p2"}));
    EXPECT_EQ(CurrentUser.DiaryPosition, 2);
    EXPECT_EQ(CurrentUser.MapLocations, (TCalls{L"wharf"}));
    scene.level.ExecuteCommand(clear, RUN_NORMAL, 1);
    EXPECT_TRUE(CurrentUser.DiaryPages.empty());
    EXPECT_EQ(CurrentUser.DiaryPosition, 2);  // the position stays where it was
    // Written straight into the store, because the command itself would refuse the second "wharf".
    // Removing takes out the first match and no more, so wharf, gate, wharf becomes gate, wharf.
    CurrentUser.MapLocations = {L"wharf", L"gate", L"wharf"};
    scene.level.ExecuteCommand(removePlace, RUN_NORMAL, 1);
    EXPECT_EQ(CurrentUser.MapLocations, (TCalls{L"gate", L"wharf"}));
}

TEST_F(BaseBackCommands, AmbientSoundGroups) {
    SScene scene(&core);
    SActionCommand gulls =
        Command(R"(<Add Type="AmbientSoundGroup" par1="gull" par_i1="4" par_f1="2" par_f2="6"/>)");
    // Has the same name as the first group but differs in count, range and volume, so the checks
    // below can tell whether the first group was kept or overwritten.
    SActionCommand again = Command(
        R"(<Add Type="AmbientSoundGroup" par1="gull" par_i1="9" par_f1="1" par_f2="1" par_f3="0.5"/>)");
    // Gives no interval range, just a count and a volume, to show that a volume of 0.25 is taken
    // as it is.
    SActionCommand bells =
        Command(R"(<Add Type="AmbientSoundGroup" par1="bell" par_i1="2" par_f3="0.25"/>)");
    SActionCommand removeGulls = Command(R"(<Delete Type="AmbientSoundGroup" par1="gull"/>)");
    scene.level.ExecuteCommand(gulls, RUN_NORMAL, 1);
    scene.level.ExecuteCommand(again, RUN_NORMAL, 1);
    scene.level.ExecuteCommand(bells, RUN_NORMAL, 1);
    const std::vector<SAmbientSoundGroup>& groups = scene.level.GetAmbientSoundGroups();
    // Three commands give two groups, as the second "gull" is ignored. The assertion guards the
    // indexing that follows.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].Name, L"gull");
    // Still 4 from the first command and not 9 from the repeated one.
    EXPECT_EQ(groups[0].Count, 4);
    EXPECT_EQ(groups[0].Volume, 1.0f);  // below 0.01 means full volume
    // The interval lies somewhere between par_f1 and par_f2, here 2 and 6, so the test checks
    // bounds and not one value. The ignored command would have given 1, which falls outside them.
    EXPECT_GE(groups[0].Interval, 2.0f);
    EXPECT_LE(groups[0].Interval, 6.0f);
    // The countdown to the next sound starts between zero and the chosen interval, so the first
    // wait is at most one interval long.
    EXPECT_GE(groups[0].Countdown, 0.0f);
    EXPECT_LE(groups[0].Countdown, groups[0].Interval);
    EXPECT_EQ(groups[1].Volume, 0.25f);
    scene.level.ExecuteCommand(removeGulls, RUN_NORMAL, 1);
    // Removing goes by name and leaves the other group in place.
    ASSERT_EQ(scene.level.GetAmbientSoundGroups().size(), 1u);
    EXPECT_EQ(scene.level.GetAmbientSoundGroups()[0].Name, L"bell");
}

// For effects, par1 names the object and par_i1 picks the way to play or the stop mode. The
// objects start hidden, yet both the Run and the Stop rows for "anim" and "video" expect them
// visible afterwards. Even par_i1="5", which plays nothing, shows "anim". Run End and Run Beg
// lower a counter in the place that par1 or par2 names. Action and ActionE differ too: without a
// scene name, ActionE reaches the level's hook, while Action leaves the hook list empty.
TEST_F(BaseBackCommands, RunAndStop) {
    // clang-format off
    const std::vector<SCommandCase> cases = {
        {R"(<Run Type="MiniGame" par1="mg_locks"/>)", true, {}, {L"FindMiniGame(mg_locks)"}, {},
         [](SScene& t) { EXPECT_TRUE(t.level.GetModes().empty()); }},
        {R"(<Run Type="Dialog"/>)", true, {}, {}, {}, nullptr},
        {R"(<Run Type="End" par1="Back_Other" par2="r"/>)",
         true, {L"DecEndCount(Back_Other, r)"}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.Counters().End, 3); }},
        {R"(<Run Type="End" par1="Back_Other"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.Counters().End, 3); }},
        {R"(<Run Type="End" par2="cellar"/>)", false, {}, {}, {},
         [](SScene& t) {
             // With a region in par2, that region's counter drops from 2 to 1 and the scene's own
             // stays at 3.
             EXPECT_EQ(t.Counters().RegionEnd.at(L"cellar"), 1);
             EXPECT_EQ(t.Counters().End, 3);
         }},
        {R"(<Run Type="End"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.Counters().End, 2); }},
        {R"(<Run Type="Beg" par1="Back_Other" par2="r"/>)",
         true, {L"DecBegCount(Back_Other, r)"}, {}, {}, nullptr},
        {R"(<Run Type="Beg" par2="cellar"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.Counters().RegionBeg.at(L"cellar"), 1); }},
        {R"(<Run Type="Beg"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.Counters().Beg, 2); }},
        {R"(<Run Type="Pause" par1="a_later" par_i1="1500"/>)", false, {}, {L"PushMode(3, 0)"}, {},
         [](SScene& t) {
             // The action named in par1 is queued for later, and par_i1 is converted from
             // milliseconds to seconds: 1500 becomes 1.5.
             ASSERT_EQ(t.level.GetPendingActions().size(), 1u);
             EXPECT_EQ(t.level.GetPendingActions()[0].first, L"a_later");
             EXPECT_EQ(t.level.GetPendingActions()[0].second, 1.5f);
         }},
        {R"(<Run Type="CameraMove" par1="Start" par2="obj" par3="a_zoomed" par_i1="1"/>)",
         false, {}, {L"PushMode(2, 0)"}, {},
         [](SScene& t) {
             ASSERT_EQ(t.level.GetCameraMoves().size(), 1u);
             const SCameraMove& move = t.level.GetCameraMoves()[0];
             // The row writes "Start" with a capital and expects "start", so the word is compared
             // and stored in lower case.
             EXPECT_EQ(move.Kind, L"start");
             EXPECT_EQ(move.Target, L"obj");
             EXPECT_EQ(move.EndAction, L"a_zoomed");
             // The row gives no par_f values, so these three are the defaults for a start: zoom 2,
             // frame scale 2 and speed 1.
             EXPECT_EQ(move.Zoom, 2.0f);
             EXPECT_EQ(move.FrameScale, 2.0f);
             EXPECT_EQ(move.Speed, 1.0f);
             // Comes from par_i1, which is 1 in this row.
             EXPECT_EQ(move.HideFrame, 1);
         }},
        {R"(<Run Type="CameraMove" par1="start" par_f1="3" par_f2="1.5" par_f3="0.5"/>)",
         false, {}, {L"PushMode(2, 0)"}, {},
         [](SScene& t) {
             // When par_f1 to par_f3 are given, they replace the defaults in the order zoom, frame
             // scale, speed. The use of at turns a missing move into a reported exception.
             const SCameraMove& move = t.level.GetCameraMoves().at(0);
             EXPECT_EQ(move.Zoom, 3.0f);
             EXPECT_EQ(move.FrameScale, 1.5f);
             EXPECT_EQ(move.Speed, 0.5f);
         }},
        {R"(<Run Type="CameraMove" par1="end" par3="a_back"/>)", false, {}, {L"PushMode(2, 0)"}, {},
         [](SScene& t) {
             const SCameraMove& move = t.level.GetCameraMoves().at(0);
             EXPECT_EQ(move.Kind, L"end");
             EXPECT_EQ(move.EndAction, L"a_back");
             // The defaults belong to "start" alone. An "end" move without par_f1 keeps a zoom of
             // 0.
             EXPECT_EQ(move.Zoom, 0.0f);
         }},
        {R"(<Run Type="CameraMove" par1="sideways"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_TRUE(t.level.GetCameraMoves().empty()); }},
        {R"(<Run Type="Action" par1="a_gate" par2="Back_Other" par3="r"/>)",
         true, {L"RunBackAction(Back_Other, r, a_gate, 0)"}, {}, {}, nullptr},
        {R"(<Run Type="Action" par1="a_gate"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_TRUE(t.level.hookCalls.empty()); }},
        {R"(<Run Type="ActionE" par1="a_gate" par2="Back_Other" par3="r"/>)",
         true, {L"RunBackActionE(Back_Other, r, a_gate, 0)"}, {}, {}, nullptr},
        {R"(<Run Type="ActionE" par1="a_gate" par3="cellar"/>)", false, {}, {}, {},
         [](SScene& t) {
             // With the region in par3, the action reaches the region's hook exactly once and does
             // not also reach the level's.
             EXPECT_EQ(t.region.hookCalls, TCalls{L"a_gate/0"});
             EXPECT_TRUE(t.level.hookCalls.empty());
         }},
        {R"(<Run Type="ActionE" par1="a_gate"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.level.hookCalls, TCalls{L"a_gate/0"}); }},
        // The scene has no path object "gull": logged, no mode is pushed.
        {R"(<Run Type="Path" par1="gull" par2="flight" par_i1="1"/>)", false, {}, {}, {},
         [](SScene& t) {
             // The count is exact, so the message must be logged once. This works because the log
             // is emptied before each row.
             EXPECT_EQ(qmxcore::CoreLog().Count(L"StartPathObject: No find path object gull"), 1);
             EXPECT_TRUE(t.level.GetQueuedPaths().empty());
         }},
        {R"(<Stop Type="Path" par1="gull" par_i1="1"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_TRUE(t.level.GetRunningPaths().empty()); }},
        {R"(<Run Type="Particle" par1="parts" par_i1="1"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.Record(L"parts").Visible, 1); }},
        {R"(<Stop Type="Particle" par1="parts" par_i1="1"/>)", false, {}, {}, {L"parts.Stop(1)"},
         nullptr},
        {R"(<Run Type="MoveTexture" par1="mtex" par_i1="1"/>)", false, {}, {}, {L"mtex.Play(1)"},
         nullptr},
        {R"(<Stop Type="MoveTexture" par1="mtex" par_i1="2"/>)", false, {}, {}, {L"mtex.Stop(2)"},
         nullptr},
        // A stream is turned on to keep running, in the state and way the row names; the
        // discharges start, anew when par_i1 asks.
        {R"(<Run Type="Struya" par1="stream"/>)", false, {}, {}, {L"stream.SetState(1, 0, 0)"},
         nullptr},
        {R"(<Run Type="Struya" par1="stream" par_i1="2" par_i2="1"/>)", false, {}, {},
         {L"stream.SetState(1, 2, 1)"}, nullptr},
        {R"(<Stop Type="Struya" par1="stream" par_i1="1"/>)", false, {}, {}, {L"stream.Stop(1)"},
         nullptr},
        {R"(<Run Type="MolniiElektr" par1="sparks"/>)", false, {}, {}, {L"sparks.Start(0)"},
         nullptr},
        {R"(<Start Type="MolniiElektr" par1="sparks" par_i1="1"/>)", false, {}, {},
         {L"sparks.Start(1)"}, nullptr},
        {R"(<Stop Type="MolniiElektr" par1="sparks"/>)", false, {}, {}, {L"sparks.Stop(0)"},
         nullptr},
        {R"(<Run Type="AnimModelLoop" par1="loop"/>)", false, {}, {}, {L"loop.Play(0)"}, nullptr},
        {R"(<Stop Type="AnimModelLoop" par1="loop" par_i1="1"/>)", false, {}, {}, {L"loop.Stop(1)"},
         nullptr},
        {R"(<Run Type="Rolik" par1="intro" par_i1="1"/>)",
         true, {L"StartRolik(intro, 1, 0)"}, {}, {}, nullptr},
        {R"(<Run Type="Rolik" par1="intro" par_i1="1"/>)", false, {}, {}, {}, nullptr},
        {R"(<Run Type="Animation" par1="anim"/>)", false, {}, {}, {L"anim.Play()"},
         [](SScene& t) { EXPECT_EQ(t.Record(L"anim").Visible, 1); }},
        {R"(<Run Type="Animation" par1="anim" par_i1="1"/>)", false, {}, {}, {L"anim.PlayOnce()"},
         nullptr},
        {R"(<Run Type="Animation" par1="anim" par_i1="2"/>)", false, {}, {}, {L"anim.PlayLoop()"},
         nullptr},
        {R"(<Run Type="Animation" par1="anim" par_i1="3"/>)", false, {}, {}, {L"anim.PlayBlend()"},
         nullptr},
        {R"(<Run Type="Animation" par1="anim" par_i1="4"/>)",
         false, {}, {}, {L"anim.PlayBlendLoop()"}, nullptr},
        {R"(<Run Type="Animation" par1="anim" par_i1="5"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.Record(L"anim").Visible, 1); }},
        {R"(<Stop Type="Animation" par1="anim" par_i1="1"/>)", false, {}, {}, {L"anim.Stop(1)"},
         [](SScene& t) { EXPECT_EQ(t.Record(L"anim").Visible, 1); }},
        {R"(<Run Type="VideoObj" par1="video" par_i1="1"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.Record(L"video").Visible, 1); }},
        {R"(<Stop Type="VideoObj" par1="video" par_i1="0"/>)", false, {}, {}, {L"video.Stop(0)"},
         [](SScene& t) { EXPECT_EQ(t.Record(L"video").Visible, 1); }},
        {R"(<Run Type="MaxAnim" par1="max" par2="model" par_i1="2"/>)",
         false, {}, {}, {L"max.SetModel(model)", L"max.PlayAnim(2)"}, nullptr},
        {R"(<Run Type="MaxAnim" par1="max"/>)", false, {}, {}, {L"max.PlayAnim(0)"}, nullptr},
        {R"(<Stop Type="MaxAnim" par1="max"/>)", false, {}, {}, {L"max.StopAnim()"}, nullptr},
        {R"(<Run Type="ParticleEffect" par1="effect" par_i1="1"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_TRUE(t.effect->IsEmitting()); }},
        {R"(<Stop Type="ParticleEffect" par1="effect" par_i1="2"/>)",
         false, {}, {}, {L"effect.Stop(2)"}, nullptr},
        {R"(<Sinhronize Type="ParticleEffect" par1="effect" par_i1="1"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_TRUE(t.effect->IsSinhronized()); }},
        {R"(<Run Type="AnimationList" par1="list"/>)", false, {}, {}, {L"list.PlayClickAnim()"},
         nullptr},
        {R"(<Stop Type="AnimationList" par1="list" par_i1="1"/>)", false, {}, {}, {L"list.Stop(1)"},
         nullptr},
        {R"(<Run Type="FrameAnim" par1="frames"/>)", false, {}, {}, {L"frames.PlayFromStart()"},
         nullptr},
        {R"(<Run Type="FrameAnim" par1="frames" par_i1="1"/>)",
         false, {}, {}, {L"frames.PlayBackFromEnd()"}, nullptr},
        {R"(<Run Type="FrameAnim" par1="frames" par_i1="2"/>)",
         false, {}, {}, {L"frames.PlayLoopNow()"}, nullptr},
        {R"(<Run Type="FrameAnim" par1="frames" par_i1="3"/>)",
         false, {}, {}, {L"frames.PlayLoopUpDown()"}, nullptr},
        {R"(<Run Type="FrameAnim" par1="frames" par_i1="4"/>)", false, {}, {}, {L"frames.Play()"},
         nullptr},
        {R"(<Run Type="FrameAnim" par1="frames" par_i1="5"/>)",
         false, {}, {}, {L"frames.PlayLoop()"}, nullptr},
        {R"(<Run Type="FrameAnim" par1="frames" par_i1="6"/>)", false, {}, {}, {}, nullptr},
        {R"(<Stop Type="FrameAnim" par1="frames" par_i1="2"/>)",
         false, {}, {}, {L"frames.StopAnim(2)"}, nullptr},
        {R"(<Run Type="MoveSpline" par1="spline" par2="model" par_i1="2"/>)",
         false, {}, {}, {L"spline.SetModel(model)", L"spline.Play(2)"}, nullptr},
        {R"(<Stop Type="MoveSpline" par1="spline" par_i1="1"/>)",
         false, {}, {}, {L"spline.Stop(1)"}, nullptr},
        // Effects that are not there do nothing and log nothing.
        {R"(<Run Type="MaxAnim" par1="nothing"/>)", false, {}, {}, {}, nullptr},
        {R"(<Stop Type="Animation" par1="nothing"/>)", false, {}, {}, {}, nullptr},
        {R"(<Run Type="Music" par1="theme"/>)", true, {L"PlayMusic(theme, 0)"}, {}, {}, nullptr},
        {R"(<Run Type="Music" par1="theme"/>)", false, {}, {}, {}, nullptr},
        {R"(<Stop Type="Music" par_f1="1.5"/>)", true, {L"StopMusic(1.5, 1)"}, {}, {}, nullptr},
        {R"(<Stop Type="Music" par_f1="1.5"/>)", false, {}, {}, {}, nullptr},
        {R"(<Run Type="GlobalAmbientSound" par1="sea" par_f1="0.5"/>)", false, {}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.level.GetGlobalAmbientVolume(L"sea"), 0.5f); }},
        {R"(<Run Type="GlobalAmbientSound" par1="sea" par2="Back_Other" par_f1="0.5"/>)",
         true, {L"SetGlobalAmbientVolume(sea, 0.5, Back_Other)"}, {}, {},
         [](SScene& t) { EXPECT_EQ(t.level.GetGlobalAmbientVolume(L"sea"), -1.0f); }},
        {R"(<Stop Type="GlobalAmbientSound" par1="sea" par2="Back_Other"/>)",
         true, {L"RemoveGlobalAmbient(sea, Back_Other)"}, {}, {}, nullptr},
        {R"(<Stop Type="MiniGame"/>)", false, {}, {}, {},
         [](SScene&) { EXPECT_EQ(CurrentUser.SkipTimer, 0.0f); }},
        {R"(<Stop Type="Dialog"/>)", true, {}, {}, {}, nullptr},
        {R"(<Stop Type="Morf" par1="model" par_i1="7"/>)", false, {}, {}, {},
         [](SScene&) { EXPECT_EQ(CurrentUser.Scrolls, std::vector<int32_t>{7}); }},
        {R"(<Stop Type="Morf" par1="nothing" par_i1="7"/>)", false, {}, {}, {},
         [](SScene&) { EXPECT_TRUE(CurrentUser.Scrolls.empty()); }},
        // The cursor belongs to the game panel; Close does nothing.
        {R"(<Cursor Type="Predmet" par1="Clear"/>)", true, {}, {}, {}, nullptr},
        {R"(<Cursor Type="SetPredmet" par1="key"/>)", true, {}, {}, {}, nullptr},
        {R"(<Close Type="Obj" par1="obj"/>)", true, {}, {}, {}, nullptr},
    };
    // clang-format on
    RunCases(cases);
}

// Covers what a single row on a fresh player cannot show: a value that was already set, and the
// same command run again.
TEST_F(BaseBackCommands, RepeatedCommandsChangeTheStoreOnce) {
    SScene scene(&core);
    // Set to a value other than zero, so the 0 below proves that the command cleared it.
    CurrentUser.SkipTimer = 12.0f;
    SActionCommand skip = Command(R"(<Stop Type="MiniGame"/>)");
    scene.level.ExecuteCommand(skip, RUN_NORMAL, 1);
    EXPECT_EQ(CurrentUser.SkipTimer, 0.0f);
    SActionCommand morph = Command(R"(<Stop Type="Morf" par1="model" par_i1="7"/>)");
    scene.level.ExecuteCommand(morph, RUN_NORMAL, 1);
    // The second run must not add 7 to the list again.
    scene.level.ExecuteCommand(morph, RUN_NORMAL, 1);
    EXPECT_EQ(CurrentUser.Scrolls, std::vector<int32_t>{7});
    SActionCommand sea = Command(R"(<Run Type="GlobalAmbientSound" par1="sea" par_f1="0.5"/>)");
    SActionCommand louder = Command(R"(<Run Type="GlobalAmbientSound" par1="sea" par_f1="0.8"/>)");
    SActionCommand quiet = Command(R"(<Stop Type="GlobalAmbientSound" par1="sea"/>)");
    scene.level.ExecuteCommand(sea, RUN_NORMAL, 1);
    scene.level.ExecuteCommand(louder, RUN_NORMAL, 1);
    // A second volume for the same name replaces the first, 0.5 becoming 0.8, and does not add
    // another entry.
    ASSERT_EQ(scene.level.GetGlobalAmbientVolumes().size(), 1u);
    EXPECT_EQ(scene.level.GetGlobalAmbientVolume(L"sea"), 0.8f);
    scene.level.ExecuteCommand(quiet, RUN_NORMAL, 1);
    // -1 is what the getter gives for a name that has no volume, so this shows that the entry is
    // gone and not just set to silence.
    EXPECT_EQ(scene.level.GetGlobalAmbientVolume(L"sea"), -1.0f);
}

TEST_F(BaseBackCommands, BackToTheMainMenuIsAskedForBetweenFrames) {
    SScene scene(&core);
    // The requested screen is a global. Its value is saved here and restored at the end, so later
    // tests do not see the request made by this one.
    const int before = RequestedState;
    // Any state other than the main menu would do here. It makes sure that the value checked below
    // was set by the command.
    RequestedState = kScreenLoading;
    SActionCommand command = Command(R"(<Run Type="BackMainMenu"/>)");
    scene.level.ExecuteCommand(command, RUN_NORMAL, 1);
    // The command leaves a request in the global, and that is all this test looks at. No screen is
    // changed here.
    EXPECT_EQ(RequestedState, kScreenMainMenu);
    RequestedState = before;
}

// Sets up all that a zoom leaves behind, namely a queued move, a mode, input blocks and a scaled
// world, and expects one command to undo the lot.
TEST_F(BaseBackCommands, CameraEndsEveryZoomAtOnce) {
    SScene scene(&core);
    SActionCommand start = Command(R"(<Run Type="CameraMove" par1="start"/>)");
    // Written in capitals on purpose, as the kind is compared without regard to case.
    SActionCommand end2 = Command(R"(<Run Type="CameraMove" par1="END2"/>)");
    scene.level.ExecuteCommand(start, RUN_NORMAL, 1);
    // Mode 2 is the one that the CameraMove rows record, so the mode list holds a zoom that the
    // command has to remove.
    scene.level.PushModeForTest(2);
    // Two blocks are set, so a command that took off just one would leave 1 and fail the check for
    // 0.
    scene.level.SetInputBlockForTest(2);
    scene.level.GetWorldMatrix() = qmxmath::Mat4::Scaling(2.0f, 2.0f, 2.0f);
    scene.level.ExecuteCommand(end2, RUN_NORMAL, 1);
    EXPECT_TRUE(scene.level.GetCameraMoves().empty());
    EXPECT_TRUE(scene.level.GetModes().empty());
    EXPECT_EQ(scene.level.GetInputBlockCount(), 0);
    // The world must be back at a default matrix, with the scaling by 2 gone entirely.
    EXPECT_EQ(scene.level.GetWorldMatrix(), qmxmath::Mat4());
}

TEST_F(BaseBackCommands, SoundsPlayAndStopThroughTheScenePlayers) {
    SScene scene(&core);
    // Cleared after the scene is built, so nothing logged while making the players is counted.
    qmxsound::SoundLog().ClearEntries();
    for (const char* xml : {R"(<Run Type="Sound" par1="bell" par_i1="50"/>)",
                            R"(<Run Type="AmbientSound" par1="waves"/>)",
                            R"(<Run Type="Musik" par1="mus_wharf"/>)"}) {
        SActionCommand command = Command(xml);
        scene.level.ExecuteCommand(command, RUN_NORMAL, 1);
    }
    // Each kind of sound has its own name, so the counts show that every command reached a player
    // exactly once.
    EXPECT_EQ(qmxsound::SoundLog().Count(L"bell"), 1);
    EXPECT_EQ(qmxsound::SoundLog().Count(L"waves"), 1);
    EXPECT_EQ(qmxsound::SoundLog().Count(L"mus_wharf"), 1);

    // Flush runs skip every sound command, plays and stops alike. (No sound is loaded:
    // each player names the sound it was asked for in the sound log.)
    qmxsound::SoundLog().ClearEntries();
    // The three plays use new names, while the two stops name sounds that were started above, so a
    // stop that was not skipped would have a real target.
    for (int type : {RUN_FLUSH, RUN_FLUSH_AGAIN})
        for (const char* xml :
             {R"(<Run Type="Sound" par1="horn"/>)", R"(<Run Type="AmbientSound" par1="rain"/>)",
              R"(<Run Type="Musik" par1="mus_night"/>)",
              R"(<Stop Type="AmbientSound" par1="waves"/>)",
              R"(<Stop Type="Musik" par1="mus_wharf"/>)"}) {
            SActionCommand command = Command(xml);
            scene.level.ExecuteCommand(command, type, 1);
        }
    // The log must be entirely empty. Looking for the new names alone would miss a stop that got
    // through.
    EXPECT_TRUE(qmxsound::SoundLog().Entries().empty());
}

// "mtex" exists but is a texture mover, so this differs from the rows with an unknown name, which
// log nothing.
TEST_F(BaseBackCommands, ObjectsOfTheWrongClassAreReportedAndLeftAlone) {
    SScene scene(&core);
    SActionCommand command = Command(R"(<Run Type="MaxAnim" par1="mtex"/>)");
    scene.level.ExecuteCommand(command, RUN_NORMAL, 1);
    EXPECT_TRUE(gEffectCalls.empty());
    // The message has to name both the scene and the object, so that a wrong row in the level data
    // can be found from the log.
    EXPECT_EQ(qmxcore::CoreLog().Count(
                  L"Invalid dynamic cast.!!! BackName = Back_Test ObjectName = mtex"),
              1);
    SActionCommand truncate = Command(R"(<Add Type="TruncateAlpha" par1="obj" par2="mtex"/>)");
    scene.level.ExecuteCommand(truncate, RUN_NORMAL, 1);
    // A companion of the wrong class is refused, and the slot stays empty.
    EXPECT_EQ(scene.Record(L"obj").CompanionStatic, nullptr);
    // The total covers both commands, one message for each.
    EXPECT_EQ(qmxcore::CoreLog().Count(L"Invalid dynamic cast"), 2);
}

TEST_F(BaseBackCommands, QueriesProbesAndUnknownVerbsExecuteNothing) {
    SScene scene(&core);
    // The episode is needed here. Without it the Rolik command would do nothing in any run, and
    // the empty call list below would prove nothing.
    scene.level.SetEpisodForTest(&scene.episod);
    SActionCommand rolik = Command(R"(<Run Type="Rolik" par1="intro"/>)");
    // In a normal run this command makes the episode record StartRolik, as the table above shows.
    // Query and probe runs must not cause it.
    scene.level.ExecuteCommand(rolik, RUN_QUERY, 1);
    scene.level.ExecuteCommand(rolik, RUN_PROBE, 1);
    // Only the verb is changed and the type stays Rolik, so what stops the command is the verb.
    // The same is tried below with kNoKeyword.
    rolik.verb = 16;
    scene.level.ExecuteCommand(rolik, RUN_NORMAL, 1);
    rolik.verb = kNoKeyword;
    scene.level.ExecuteCommand(rolik, RUN_NORMAL, 1);
    EXPECT_TRUE(scene.episod.calls.empty());
    // The skipped commands must not have been put off for later either.
    EXPECT_TRUE(scene.level.IsDelayedQueueEmpty());
}

}  // namespace
