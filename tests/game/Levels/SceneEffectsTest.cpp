// A scene's effects file: each entry puts an effect of its type in place of a record's
// object, through one keyword table.
#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <typeinfo>
#include <vector>

#include "Levels/BaseBack.h"
#include "Levels/EffectTypes.h"
#include "Objects/AnimObject3D.h"
#include "Objects/AnimTexture3D.h"
#include "Objects/Blesk.h"
#include "Objects/Derevo.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/Lampa.h"
#include "Objects/LuchiPil.h"
#include "Objects/MaxAnim.h"
#include "Objects/MolniiElektr.h"
#include "Objects/Morfing.h"
#include "Objects/Oblaka.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROAnimTextureLoop.h"
#include "Objects/ROBliki.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMolnia.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/ROOtragenie.h"
#include "Objects/ROPlavaet.h"
#include "Objects/RORain.h"
#include "Objects/ROSimpleDerevo.h"
#include "Objects/SimpleFrameAnim.h"
#include "Objects/Struya.h"
#include "ParticleEngine/ParticleEffect.h"
#include "SceneTestData.h"
#include "qmxcore/Format.h"
#include "qmxcore/WideText.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/VideoObject3D.h"

namespace {

using testing_support::LogCount;
using testing_support::SceneTestData;

// Three crates with static models, an effect record "E" and a second one "E2" that the
// model file does not hold.
constexpr const char* kEffectScene = R"(<?xml version="1.0" encoding="utf-8"?>
<Level FileRender="Back_Wharf.qmxm" FileTriangle="Back_Wharf.qmxt">
  <RenderObject>
    <Object NameModel="S_crate_1"/>
    <Object NameModel="S_crate_2"/>
    <Object NameModel="S_crate_3"/>
    <Object NameModel="E"/>
    <Object NameModel="E2"/>
  </RenderObject>
</Level>
)";

// The entries go between the root tags as they are, with nothing escaped, so callers pass finished
// XML. A newline after the last entry is optional.
std::string AnimFile(const std::string& objects) {
    return "<?xml version=\"1.0\"?>\n<Objects>\n" + objects + "</Objects>\n";
}

// Dereferencing inside typeid gives the run-time class of the object, since CBaseObject is
// polymorphic. On a null pointer typeid throws std::bad_typeid, so the callers assert that the
// object is there first.
const std::type_info& TypeOf(const qmxgame::CBaseObject* object) {
    return typeid(*object);
}

// An effect that draws the models it is told to, and counts how often it was made.
int gNamerMade = 0;
// The scene makes the namers itself through the keyword table, so a test never holds one before
// the load. These two globals are how it steers and counts them; SetUp resets both.
std::vector<std::wstring> gNamerModels;
class CTestNamer : public qmxgame::CBaseGeometryObject {
public:
    explicit CTestNamer(qmxgame::CGameCore* core) : qmxgame::CBaseGeometryObject(core) {
        // Counts constructions, not living objects: an effect deleted and made again brings the
        // number to 2.
        ++gNamerMade;
    }
    using qmxgame::CBaseGeometryObject::Load;
    // Reads nothing and answers 0; the reload test still expects the object in its record after
    // that, so 0 is no refusal here.
    int Load(TiXmlElement*, const wchar_t*, uint32_t, int) override { return 0; }
    void GetModelNames(std::vector<std::wstring>& names) { names = gNamerModels; }
};

// Runs before every test of the fixture, so in one process the shared table is handed the same
// keyword repeatedly. The tests still expect one object for one entry.
void RegisterNamer() {
    SEffectType type;
    type.Keyword = L"TEST_NAMER";
    type.Create = [](qmxgame::CGameCore* core) -> qmxgame::CBaseObject* {
        return new CTestNamer(core);
    };
    // The static_cast holds because the Create function of the same type makes nothing but
    // CTestNamer. Changing one of the two functions means changing the other.
    type.ModelNames = [](qmxgame::CBaseObject* object, std::vector<std::wstring>& names) {
        static_cast<CTestNamer*>(object)->GetModelNames(names);
    };
    // The %s takes the record's name, as the logged lines in the keyword test show: "Load object
    // fire name = E".
    type.FailureMessage = L"Load object namer name = %s";
    EffectTypes().Register(type);
}

class SceneEffectsTest : public ::testing::Test {
protected:
    // The scene file is written here but not loaded, so each test can still write its effects file
    // or set gNamerModels before the load.
    void SetUp() override {
        data.WriteLevelFile("effect_scene.xml", kEffectScene);
        gNamerMade = 0;
        gNamerModels.clear();
        RegisterNamer();
    }
    // Loads the scene with this effects file (none when empty).
    void LoadWith(const std::string& anim) {
        // An empty string writes no effects file at all, which differs from a file with an empty
        // root. NoFileMeansNoEffectsAndNoError depends on that difference.
        if (!anim.empty())
            data.WriteLevelFile("effect_scene_anim.xml", AnimFile(anim));
        // Init comes before Load, and the effects file must be on disk by then. A failed ASSERT
        // leaves only this helper and not the calling test, so the tests check the objects again
        // before they use them.
        ASSERT_EQ(scene.Init(L"Data\\Level\\effect_scene.xml"), 1);
        ASSERT_EQ(scene.Load(1), 1);
    }
    // The found index is used without a check, so the name must be one of the scene's five
    // records, spelled in the same case.
    SRenderObject& Record(const wchar_t* name) {
        return scene.GetRenderObjects()[scene.FindObjectIndex(name)];
    }

    // The scene holds the address of the core inside data. Members are destroyed in reverse order,
    // so data has to be declared first to outlive the scene.
    SceneTestData data;
    CBaseBack scene{&data.core};
};

// One row per keyword, with the flags its record must carry after the load. In rows with a failure
// message the type is not compared, because no object is left to ask.
struct SKeywordCase {
    const wchar_t* keyword;
    const std::type_info& type;
    int createStatic;
    int render2D;
    int video;
    // The engine types and the leaves (no leaf model named) refuse empty properties: the
    // object goes, the message stays.
    const wchar_t* failure;
};

// Each of the 30 rows is loaded twice, in upper and in lower case, which makes 60 scenes. The row
// order matters too: the end of the test compares it with the order of the table.
TEST_F(SceneEffectsTest, EveryKeywordBuildsItsClassWithTheTablesFlags) {
    // clang-format off
    const std::vector<SKeywordCase> cases = {
        {L"FIRE", typeid(CFire), 0, 0, 0, L"Load object fire name = E"},
        {L"DEREVO", typeid(CDerevo), 1, 0, 0, nullptr},
        {L"MOLNII_ELEKTR", typeid(CMolniiElektr), 1, 0, 0, nullptr},
        {L"LUCHIPIL", typeid(CLuchiPil), 0, 0, 0, L"Load object luchi pil name = E"},
        {L"PARTICLE", typeid(qmxgame::CParticleSystem), 0, 0, 0, L"Load object particle name = E"},
        {L"STRUYA", typeid(CStruya), 0, 0, 0, L"Load object struya name = E"},
        {L"MOVE_TEXTURE", typeid(CROMoveTexture), 0, 0, 0, nullptr},
        {L"OBLAKA", typeid(COblaka), 0, 0, 0, L"Load object oblako name = E"},
        {L"ANIMATION3D", typeid(CAnimObject3D), 0, 0, 0, L"Load object anim 3d name = E"},
        {L"ANIMTEXTURE3D", typeid(CAnimTexture3D), 0, 1, 0,
         L"Load object anim texture 3d name = E"},
        {L"LAMPA", typeid(CLampa), 0, 1, 0, L"Load object lampa name = E"},
        {L"BLESK", typeid(CBlesk), 0, 0, 0, L"Load object blesk name = E"},
        {L"KACHANIE", typeid(CROSimpleDerevo), 0, 0, 0, nullptr},
        {L"MOVE_SPLINE", typeid(CROMoveSpline), 0, 0, 0, nullptr},
        {L"ANIM_TEXTURE_LOOP", typeid(CROAnimTextureLoop), 0, 0, 0, nullptr},
        {L"ROBLIKI", typeid(CROBliki), 0, 0, 0, nullptr},
        {L"MODEL_ANIMATOIN_LIST", typeid(CROModelAnimatoinList), 0, 0, 0, nullptr},
        {L"LUCHI", typeid(CROLuchi), 0, 0, 0, nullptr},
        {L"ANIM_MODEL_LOOP", typeid(CROAnimModelLoop), 0, 0, 0, nullptr},
        {L"FRAME_ANIM", typeid(CSimpleFrameAnim), 0, 0, 0, nullptr},
        {L"MOLNIA", typeid(CROMolnia), 0, 0, 0, nullptr},
        {L"RAIN", typeid(CRORain), 0, 0, 0, nullptr},
        {L"OTRAGENIE", typeid(CROOtragenie), 0, 0, 0, nullptr},
        {L"FIRE_PART", typeid(CFirePart), 0, 0, 0, nullptr},
        {L"PLAVAET", typeid(CROPlavaet), 0, 0, 0, nullptr},
        {L"LISTOPAD", typeid(CROListopad), 0, 0, 0, L"Load object ROListopad name = E"},
        {L"MAX_ANIM", typeid(CMaxAnim), 0, 0, 0, nullptr},
        {L"VIDEO_OBJ", typeid(qmxgame::CVideoObject3D), 0, 1, 1, L"Load object video name = E"},
        {L"PARTICLE_EFFECT", typeid(ParticleEngine::CParticleEffect), 0, 1, 0,
         L"Load object particle effecto name = E"},
        {L"MORFING", typeid(CMorfing), 0, 0, 0, nullptr},
    };
    // clang-format on
    for (const SKeywordCase& c : cases) {
        // The second pass writes "fire" for "FIRE" and expects the same result, so keywords match
        // in any case. Record names do not, as the s_crate_1 row of the next test shows.
        for (const bool lower : {false, true}) {
            std::wstring keyword = c.keyword;
            if (lower)
                for (wchar_t& ch : keyword)
                    ch = static_cast<wchar_t>(std::towlower(ch));
            SCOPED_TRACE(qmxcore::ToUtf8(keyword));
            // Without clearing, the lower-case pass would also count the message of the upper-case
            // pass, and LogCount would give 2 instead of 1.
            qmxcore::CoreLog().ClearEntries();
            // A scene of its own for each pass keeps the flags and objects of the previous keyword
            // out of the checks; the fixture's scene stays unused here.
            CBaseBack fresh(&data.core);
            // Overwrites the same file in every pass, so it has to happen before this pass loads
            // its scene.
            data.WriteLevelFile("effect_scene_anim.xml",
                                AnimFile("<Object Type=\"" + qmxcore::ToUtf8(keyword) +
                                         "\" NameObj=\"E\"><Properties/></Object>\n"));
            ASSERT_EQ(fresh.Init(L"Data\\Level\\effect_scene.xml"), 1);
            ASSERT_EQ(fresh.Load(1), 1);
            // Index 3 is "E": records follow the order of the scene file, where the three crates
            // take 0 to 2 and E2 takes 4.
            const SRenderObject& record = fresh.GetRenderObjects()[3];
            // The flags are checked before the object because they hold even when the object was
            // refused. ANIMTEXTURE3D, for example, leaves a null object and still Render2D 1.
            EXPECT_EQ(record.CreateStatic, c.createStatic);
            // A record given an effect loses its keep mark, while records in a scene without
            // effects have it at 1.
            EXPECT_EQ(record.KeepOnUnload, 0);
            EXPECT_EQ(record.Render2D, c.render2D);
            EXPECT_EQ(record.Video, c.video);
            if (c.failure != nullptr) {
                // A refused effect leaves the record empty and says so exactly once; the static
                // model does not come back in its place.
                EXPECT_EQ(record.Object, nullptr);
                EXPECT_EQ(LogCount(c.failure), 1);
            } else {
                // Has to be an ASSERT: the typeid on the next line would throw for a null object.
                ASSERT_NE(record.Object, nullptr);
                EXPECT_EQ(typeid(*record.Object), c.type);
            }
        }
    }
    // The game's 31 keywords with ROTATE; the test's own type comes after them.
    ASSERT_GE(EffectTypes().Types().size(), 30u);
    // Compares by position, so a keyword put in among the first 30 shifts the ones after it and
    // fails from there on. The size check above keeps the index in range. ROTATE has no row
    // because it sets a speed and makes no object.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_STREQ(EffectTypes().Types()[i].Keyword, cases[i].keyword);
}

struct SEntryCase {
    const char* name;
    std::string anim;
    // Record 0 (S_crate_1) keeps its static model.
    bool crateKept;
    // Null means the log is not looked at for this row; it does not claim that the log stayed
    // silent.
    const wchar_t* logged;
};

// The rows fall into two groups. Without a type, without a name or with a name that matches no
// record, the crate keeps its model. Once type and name are both there and the record is found,
// the old object is gone, even if no effect follows: FIRE without Properties and the unknown SMOKE
// both leave the record empty.
TEST_F(SceneEffectsTest, EntriesThatCannotApplyChangeOnlyWhatTheyReach) {
    const std::vector<SEntryCase> cases = {
        {"no Type", R"(<Object NameObj="S_crate_1"><Properties/></Object>)", true, nullptr},
        {"no NameObj", R"(<Object Type="FIRE"><Properties/></Object>)", true, nullptr},
        {"unknown name", R"(<Object Type="FIRE" NameObj="S_crate_9"><Properties/></Object>)", true,
         L"No find object S_crate_9."},
        {"name in another case",
         R"(<Object Type="FIRE" NameObj="s_crate_1"><Properties/></Object>)", true,
         L"No find object s_crate_1."},
        {"no Properties", R"(<Object Type="FIRE" NameObj="S_crate_1"/>)", false, nullptr},
        {"unknown keyword", R"(<Object Type="SMOKE" NameObj="S_crate_1"><Properties/></Object>)",
         false, nullptr},
    };
    for (const SEntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        qmxcore::CoreLog().ClearEntries();
        CBaseBack fresh(&data.core);
        data.WriteLevelFile("effect_scene_anim.xml", AnimFile(c.anim));
        ASSERT_EQ(fresh.Init(L"Data\\Level\\effect_scene.xml"), 1);
        ASSERT_EQ(fresh.Load(1), 1);
        // Every row that names an existing record names S_crate_1, which is record 0.
        const SRenderObject& crate = fresh.GetRenderObjects()[0];
        EXPECT_EQ(crate.Object != nullptr, c.crateKept);
        if (crate.Object != nullptr) {
            // A non-null object alone would also fit an effect put in the crate's place, so the
            // class is checked as well.
            EXPECT_NE(dynamic_cast<qmxgame::CStaticObject3D*>(crate.Object), nullptr);
        }
        if (c.logged != nullptr) {
            EXPECT_EQ(LogCount(c.logged), 1);
        }
    }
}

// Three pairs of entries, each on one record. On E, ROBLIKI follows FIRE and wins. On E2, LUCHI
// follows ROTATE and both take effect. On S_crate_1, ROTATE follows FIRE and only the speed is
// left.
TEST_F(SceneEffectsTest, LaterEntriesOfANameReplaceEarlierOnes) {
    LoadWith(R"(<Object Type="FIRE" NameObj="E"><Properties/></Object>
<Object Type="ROBLIKI" NameObj="E"><Properties/></Object>
<Object Type="ROTATE" NameObj="E2"><Properties Speed="1.5"/></Object>
<Object Type="LUCHI" NameObj="E2"><Properties/></Object>
<Object Type="FIRE" NameObj="S_crate_1"><Properties/></Object>
<Object Type="ROTATE" NameObj="S_crate_1"><Properties Speed="2"/></Object>
)");
    ASSERT_NE(Record(L"E").Object, nullptr);
    EXPECT_EQ(TypeOf(Record(L"E").Object), typeid(CROBliki));
    ASSERT_NE(Record(L"E2").Object, nullptr);
    EXPECT_EQ(TypeOf(Record(L"E2").Object), typeid(CROLuchi));
    // The speed belongs to the record and not to its object, so it outlives the LUCHI entry that
    // comes later. 1.5 and 2 are exact in binary, which makes the plain comparison sound.
    EXPECT_EQ(Record(L"E2").RotateSpeed, 1.5f);
    // ROTATE after an effect takes the effect away.
    EXPECT_EQ(Record(L"S_crate_1").Object, nullptr);
    EXPECT_EQ(Record(L"S_crate_1").RotateSpeed, 2.0f);
}

// The namer lists three models, one for each outcome: S_crate_2 is a static model and goes, E2
// already holds an effect and stays, and S_nowhere matches no record and does no harm.
TEST_F(SceneEffectsTest, ModelsAnEffectDrawsLeaveTheScenesDrawingButEffectsStay) {
    // Must be set before LoadWith, since the names are asked for during the load, and SetUp has
    // emptied the list.
    gNamerModels = {L"S_crate_2", L"E2", L"S_nowhere"};
    // FIRE_PART stands first so that E2 already holds an effect when the namer's entry is read.
    LoadWith(R"(<Object Type="FIRE_PART" NameObj="E2"><Properties/></Object>
<Object Type="test_namer" NameObj="E"><Properties/></Object>
)");
    EXPECT_EQ(gNamerMade, 1);
    EXPECT_EQ(Record(L"S_crate_2").Object, nullptr);
    EXPECT_EQ(Record(L"S_crate_2").CreateStatic, 0);
    ASSERT_NE(Record(L"E2").Object, nullptr);
    EXPECT_EQ(TypeOf(Record(L"E2").Object), typeid(CFirePart));
    // The control case: a crate the namer did not list keeps its model.
    EXPECT_NE(Record(L"S_crate_1").Object, nullptr);
    // A type without the mark is never asked.
    gNamerModels.clear();
}

// Here one placement attribute is enough to keep the object, whereas the keyword test shows the
// same type refused with empty Properties.
TEST_F(SceneEffectsTest, PlacedParticleEffectIsMadeAndLoadedOnlyWithAPath) {
    LoadWith(R"(<Object Type="PARTICLE_EFFECT" NameObj="E"><Properties fPosT="1"/></Object>
<Object Type="PARTICLE_EFFECT" NameObj="E2"><Properties fPosT="1" Infinity="1" Path="Data\Particles\nowhere_to_be_found_effect_with_a_name_well_past_one_hundred_characters_long_to_show_it_is_kept_whole"/></Object>
)");
    // The cast gives null both for an empty record and for an object of another class, so the one
    // ASSERT below covers both.
    auto* unloaded = dynamic_cast<ParticleEngine::CParticleEffect*>(Record(L"E").Object);
    ASSERT_NE(unloaded, nullptr);
    // E has a position but no Path, so the effect exists without having loaded anything.
    EXPECT_FALSE(unloaded->IsLoaded());
    EXPECT_EQ(Record(L"E").Render2D, 1);
    EXPECT_EQ(Record(L"E").CreateStatic, 0);
    // E2 is no model of the file: its placement cannot be read.
    EXPECT_EQ(LogCount(L"Load PARTICLE_EFFECT. Load matrix transform. File = Back_Wharf.qmxm "
                       L"ModelName = E2"),
              1);
    // The failed placement is only logged; the effect stays in the record.
    EXPECT_NE(Record(L"E2").Object, nullptr);
}

TEST_F(SceneEffectsTest, UnLoadAndLoadMakeEveryEffectAgainAndKeepStatics) {
    LoadWith(R"(<Object Type="test_namer" NameObj="E"><Properties/></Object>)");
    // Remembered before the unload so that the end of the test can tell the same object from a new
    // one of the same class.
    qmxgame::CBaseObject* crate = Record(L"S_crate_1").Object;
    ASSERT_EQ(gNamerMade, 1);
    // The same unload treats the two records differently: the effect is deleted and the crate's
    // static model is kept.
    ASSERT_EQ(scene.UnLoad(3), 1);
    EXPECT_EQ(Record(L"E").Object, nullptr);
    // Loads again without a second Init, so the records left by the unload are filled anew, and
    // the effects entry builds its object a second time.
    ASSERT_EQ(scene.Load(1), 1);
    EXPECT_EQ(gNamerMade, 2);
    EXPECT_NE(Record(L"E").Object, nullptr);
    EXPECT_EQ(Record(L"S_crate_1").Object, crate);
}

TEST_F(SceneEffectsTest, NoFileMeansNoEffectsAndNoError) {
    LoadWith("");
    // Without an effects file no record loses its keep mark, not even E and E2.
    for (const SRenderObject& record : scene.GetRenderObjects())
        EXPECT_EQ(record.KeepOnUnload, 1);
    // (E and E2 are no models of the file: that alone is said)
    for (const qmxcore::SLogEntry& entry : qmxcore::CoreLog().Entries())
        if (entry.message != L"Invalid name model.") {
            // Other entries may be in the log as long as none is an error; the text is printed on
            // failure to show which one it was.
            EXPECT_NE(entry.severity, qmxcore::ELogSeverity::Error)
                << qmxcore::ToUtf8(entry.message);
        }
}

}  // namespace

namespace {

// A form-owned record named in the effects file: the form's control is never deleted by
// the scene, neither by a second effects load nor by UnLoad.
TEST(SceneEffectsOnFormObjects, AFormControlKeepsItsOneOwner) {
    // This test stands outside the fixture and uses a form scene of its own. As in the fixture,
    // data comes before the scene, which points to its core.
    SceneTestData data;
    data.CopyFixture("form_scene.xml");
    data.CopyFixture("form_scene_form.xml");
    data.WriteLevelFile("form_scene_anim.xml",
                        AnimFile(R"(<Object Type="FIRE" NameObj="S_crate_3"><Properties/></Object>
)"));
    CBaseBack scene(&data.core);
    ASSERT_EQ(scene.Init(L"Data\\Level\\form_scene.xml"), 1);
    ASSERT_EQ(scene.Load(1), 1);
    // The reference is used across the unload and the second load, which works only while neither
    // rebuilds the list of records.
    SRenderObject& crate = scene.GetRenderObjects()[1];
    // The form bound the record after the effect was made: the effect went, the control
    // stays through UnLoad.
    ASSERT_EQ(crate.FormOwned, 1);
    EXPECT_EQ(crate.KeepOnUnload, 1);
    // Only the pointer is copied, to compare after the unload; the record's own pointer may change
    // under the reference.
    qmxgame::CBaseObject* control = crate.Object;
    ASSERT_NE(control, nullptr);
    EXPECT_NE(typeid(*control), typeid(CFire));
    ASSERT_EQ(scene.UnLoad(3), 1);
    // An effect's record is empty after the same UnLoad(3), so this shows that the form's
    // ownership protects the control.
    EXPECT_EQ(crate.Object, control);
    // The next load's effects file skips the record, saying so; the form, read again,
    // binds its new control.
    ASSERT_EQ(scene.Load(1), 1);
    // From here the old control pointer is not used, since the form may have replaced the object;
    // the record is asked instead.
    ASSERT_NE(crate.Object, nullptr);
    EXPECT_EQ(crate.FormOwned, 1);
    EXPECT_NE(TypeOf(crate.Object), typeid(CFire));
    // One message over both loads: in the first the record was not yet the form's when the effect
    // came, so only the second skips the entry.
    EXPECT_EQ(LogCount(L"Effect on a form object S_crate_3 skipped."), 1);
}

}  // namespace
