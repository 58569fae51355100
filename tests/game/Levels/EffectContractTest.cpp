// What every effect shares with the scene that holds it: the keyword table's messages and marks,
// the model-holder pattern through the scene's effects file and drawing, and the reset order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "Levels/EffectTypes.h"
#include "Objects/ModelHolderEffect.h"
#include "SceneTestData.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/Format.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxxml/XmlUpper.h"

namespace {

using testing_support::LogCount;
using testing_support::SceneTestData;

// The three records give the tests their names to look up: E is the entry an effect is attached
// to, S_crate_2 is both a model the scene would draw itself and the one the effect holds, and
// S_crate_1 also serves as an entry whose effect names no model.
constexpr const char* kHolderScene = R"(<?xml version="1.0" encoding="utf-8"?>
<Level FileRender="Back_Wharf.qmxm" FileTriangle="Back_Wharf.qmxt">
  <RenderObject>
    <Object NameModel="S_crate_1"/>
    <Object NameModel="S_crate_2"/>
    <Object NameModel="E"/>
  </RenderObject>
</Level>
)";

std::string AnimFile(const std::string& objects) {
    return "<?xml version=\"1.0\"?>\n<Objects>\n" + objects + "</Objects>\n";
}

// A model holder of the take-over form that writes down the operations the scene calls.
std::vector<std::wstring> gCalls;
// Each override writes its line before it forwards the call, so gCalls keeps the order in which
// calls arrive, including any the base class makes through its own virtual methods.
class CTestHolder : public CModelHolderEffect {
public:
    explicit CTestHolder(qmxgame::CGameCore* core)
        : CModelHolderEffect(core, ETransformForm::TakeOver) {}
    int LoadTransformForMesh() override {
        gCalls.push_back(L"LoadTransformForMesh");
        return CModelHolderEffect::LoadTransformForMesh();
    }
    void SetWorldMatrix3D(const qmxmath::Mat4& world) override {
        // The matrix is reduced to identity or not, so an expected call can be written as plain
        // text without printing sixteen numbers.
        gCalls.push_back(world == qmxmath::Mat4::Identity() ? L"SetWorldMatrix3D(identity)"
                                                            : L"SetWorldMatrix3D");
        CModelHolderEffect::SetWorldMatrix3D(world);
    }
    int Stop(int mode) override {
        // Unlike the other overrides this one does not forward: it writes the mode down and
        // answers 0, so the base class's Stop never runs in these tests.
        gCalls.push_back(qmxcore::FormatWide(L"Stop(%d)", mode));
        return 0;
    }
    void SetAlpha(float alpha) override {
        // One decimal is kept, so an alpha of 1.0f is written as SetAlpha(1.0) and the text
        // compares exactly.
        gCalls.push_back(qmxcore::FormatWide(L"SetAlpha(%.1f)", alpha));
        CModelHolderEffect::SetAlpha(alpha);
    }
    void SetRender2D(int render2D) override {
        gCalls.push_back(qmxcore::FormatWide(L"SetRender2D(%d)", render2D));
        CModelHolderEffect::SetRender2D(render2D);
    }
};

class EffectContractTest : public ::testing::Test {
protected:
    // The keyword has to be in the table before a scene that uses it is loaded, and the render
    // system has to be initialised before its device can be fetched. Loading is left to LoadWith,
    // because each test brings its own effects.
    void SetUp() override {
        SEffectType type;
        type.Keyword = L"TEST_HOLDER";
        type.Create = [](qmxgame::CGameCore* core) -> qmxgame::CBaseObject* {
            return new CTestHolder(core);
        };
        type.ModelNames = [](qmxgame::CBaseObject* object, std::vector<std::wstring>& names) {
            // The static_cast holds because this type's Create makes nothing but CTestHolder
            // objects.
            static_cast<CTestHolder*>(object)->GetModelNames(names);
        };
        type.FailureMessage = L"Load object holder name = %s";
        EffectTypes().Register(type);
        data.core.GetRenderSystem()->Init(data.core.GetWindowSystem(), qmxcore::SDeviceParams{});
        // The cast gives null for any other kind of device, and the assertion then stops the test
        // before the recording calls use the pointer.
        device =
            dynamic_cast<qmxnull::CNullRenderDevice*>(data.core.GetRenderSystem()->GetDevice());
        ASSERT_NE(device, nullptr);
        device->SetRecording(true);
        data.WriteLevelFile("holder_scene.xml", kHolderScene);
        // gCalls lives outside the fixture and would otherwise still hold the lines of the test
        // that ran before.
        gCalls.clear();
    }
    // The effects file bears the scene file's name with _anim added, and is written before Init so
    // that it is in place when the scene loads. The assertions leave only this helper when they
    // fail, so the tests check Holder() again before using it.
    void LoadWith(const std::string& anim) {
        data.WriteLevelFile("holder_scene_anim.xml", AnimFile(anim));
        ASSERT_EQ(scene.Init(L"Data\\Level\\holder_scene.xml"), 1);
        ASSERT_EQ(scene.Load(1), 1);
    }
    SRenderObject& Record(const wchar_t* name) {
        // The name must be one of the scene's records, since the index found is used without a
        // check.
        return scene.GetRenderObjects()[scene.FindObjectIndex(name)];
    }
    // Null when the record has no object or its object is of another class, which is how a test
    // sees that the effect was not made.
    CTestHolder* Holder() { return dynamic_cast<CTestHolder*>(Record(L"E").Object); }
    // Draws one frame, both passes, and keeps the draws of one model. The record is cleared first,
    // so the count is for this frame alone and a model drawn by two owners shows up as two
    // entries.
    std::vector<qmxnull::SDrawRecord> DrawsOf(const std::wstring& name) {
        device->ClearDraws();
        scene.RenderObjects(0);
        scene.RenderObjects(1);
        std::vector<qmxnull::SDrawRecord> draws;
        for (const qmxnull::SDrawRecord& draw : device->GetDraws())
            if (draw.what == name)
                draws.push_back(draw);
        return draws;
    }

    SceneTestData data;
    // The scene is built on data's core, so data must stay declared before it; members are
    // destroyed in reverse order, and the scene goes first.
    CBaseBack scene{&data.core};
    qmxnull::CNullRenderDevice* device = nullptr;
};

TEST_F(EffectContractTest, HeldModelIsDrawnOnceByTheEffectAndFollowsItsMatrixAndAlpha) {
    // The type is in lower case here while the keyword was registered in upper case, so finding a
    // holder also shows that case does not matter.
    LoadWith(R"(<Object Type="test_holder" NameObj="E"><Properties NameModel="S_crate_2"/></Object>
)");
    CTestHolder* holder = Holder();
    ASSERT_NE(holder, nullptr);
    const qmxgame::CStaticObject3D* model = holder->GetHeldModel().Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(Record(L"S_crate_2").Object, nullptr) << "the scene's own model went";
    EXPECT_EQ(Record(L"S_crate_2").CreateStatic, 0);
    std::vector<std::wstring> names;
    holder->GetModelNames(names);
    EXPECT_EQ(names, std::vector<std::wstring>{L"S_crate_2"});

    // The model's stored placement is now the effect's; the model keeps the identity, 3D, no
    // smoothing.
    EXPECT_EQ(model->GetLocationMatrix3D(), qmxmath::Mat4::Identity());
    // Without this check the identity on the model would prove little: the placement has to have
    // gone somewhere, and the effect is where it went.
    EXPECT_NE(holder->GetLocationMatrix3D(), qmxmath::Mat4::Identity());
    EXPECT_EQ(model->GetRender2D(), 0);
    for (int i = 0; i < model->GetMesh()->GetSubMeshCount(); ++i)
        EXPECT_FALSE(model->GetMesh()->GetSubMesh(i)->IsSmooth());

    auto draws = DrawsOf(L"S_crate_2");
    ASSERT_EQ(draws.size(), 1u) << "drawn once, by the effect";
    // Only the difference between two draws is compared, so the test need not know where the model
    // file places the crate.
    const qmxmath::Vec3 before = draws[0].world.GetTranslation();
    // The effect is moved and the model is left alone; a shift of 40 and -25 in the draw therefore
    // comes from the effect's matrix.
    holder->AddPosition3D(qmxmath::Vec3{40.0f, 0.0f, -25.0f});
    holder->SetAlpha(0.5f);
    draws = DrawsOf(L"S_crate_2");
    ASSERT_EQ(draws.size(), 1u);
    const qmxmath::Vec3 after = draws[0].world.GetTranslation();
    EXPECT_FLOAT_EQ(after.x - before.x, 40.0f);
    EXPECT_FLOAT_EQ(after.z - before.z, -25.0f);
    EXPECT_FLOAT_EQ(draws[0].alpha, 0.5f);
}

TEST_F(EffectContractTest, ModelThatDoesNotLoadLeavesTheEffectRunning) {
    // Two ways to end up without a model: E names one that the file does not have, and S_crate_1
    // has Properties with no name at all.
    LoadWith(
        R"(<Object Type="TEST_HOLDER" NameObj="E"><Properties NameModel="S_no_such_model"/></Object>
<Object Type="TEST_HOLDER" NameObj="S_crate_1"><Properties/></Object>
)");
    for (const wchar_t* name : {L"E", L"S_crate_1"}) {
        SCOPED_TRACE(qmxcore::ToUtf8(name));
        auto* holder = dynamic_cast<CTestHolder*>(Record(name).Object);
        ASSERT_NE(holder, nullptr) << "Load succeeded without its model";
        EXPECT_EQ(holder->GetHeldModel().Get(), nullptr);
        // The list starts with an entry in it to show that GetModelNames empties what it is given
        // and does not merely add nothing.
        std::vector<std::wstring> names{L"stale"};
        holder->GetModelNames(names);
        EXPECT_TRUE(names.empty());
        EXPECT_EQ(holder->Load(3u), 1) << "nothing to load";
        EXPECT_EQ(holder->UnLoad(3u), 1);
        EXPECT_EQ(holder->Render(), 0);
    }
    // The keyword's failure message is for an effect whose own load fails, and a missing model
    // does not count as that.
    EXPECT_EQ(LogCount(L"Load object holder name = E"), 0);
}

TEST_F(EffectContractTest, ResetCallsTheEffectInThePartsOrderAndTheModelComesBack) {
    LoadWith(R"(<Object Type="TEST_HOLDER" NameObj="E"><Properties NameModel="S_crate_2"/></Object>
)");
    CTestHolder* holder = Holder();
    ASSERT_NE(holder, nullptr);
    // Taken before the move, so that it is the placement the reset has to bring back.
    const qmxmath::Mat4 stored = holder->GetLocationMatrix3D();
    holder->AddPosition3D(qmxmath::Vec3{10.0f, 0.0f, 10.0f});
    // The move and the switch to 3D put the effect in a state that the reset must visibly undo.
    holder->SetRender2D(0);
    // Loading and the SetRender2D(0) above have already left lines; clearing here leaves the
    // reset's own calls alone in the list.
    gCalls.clear();
    scene.ResetObjects();
    EXPECT_EQ(gCalls,
              (std::vector<std::wstring>{L"LoadTransformForMesh", L"SetWorldMatrix3D(identity)",
                                         L"Stop(0)", L"SetAlpha(1.0)", L"SetRender2D(1)"}));
    // The shift by 10 and 10 is gone, and the identity given to SetWorldMatrix3D did not overwrite
    // the stored placement.
    EXPECT_EQ(holder->GetLocationMatrix3D(), stored) << "the take-over form read it again";
    EXPECT_EQ(holder->GetHeldModel().Get()->GetLocationMatrix3D(), qmxmath::Mat4::Identity());
    EXPECT_EQ(holder->GetHeldModel().Get()->GetRender2D(), 1) << "2D on is passed on";
}

TEST(ModelHolderForms, PlainFormGivesTheModelItsStoredTransformBack) {
    SceneTestData data;
    CModelHolderEffect plain(&data.core, CModelHolderEffect::ETransformForm::Plain);
    TiXmlDocument document;
    // Properties is the root element here, so it can be handed to Load directly, without a scene
    // or an effects file round it.
    const std::string xml = R"(<Properties NameModel="S_crate_2" FileModel="Back_Wharf.qmxm"/>)";
    ASSERT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"test"));
    // This Load answers 0 here and also below, where no model is found, so only Get() tells
    // whether a model is held. The default file does not name the fixture, which leaves FileModel
    // as the source.
    EXPECT_EQ(plain.Load(document.RootElement(), L"nowhere.qmxm", 0, 0), 0);
    const qmxgame::CStaticObject3D* model = plain.GetHeldModel().Get();
    ASSERT_NE(model, nullptr) << "FileModel wins over the default file";
    EXPECT_EQ(model->GetLocationMatrix3D(), qmxmath::Mat4::Identity());
    const qmxmath::Mat4 taken = plain.GetLocationMatrix3D();
    // In the plain form this call puts the placement on the model as well, whereas the take-over
    // form leaves the model at the identity.
    plain.LoadTransformForMesh();
    EXPECT_EQ(model->GetLocationMatrix3D(), taken) << "the model's own placement again";
    EXPECT_EQ(plain.GetLocationMatrix3D(), taken) << "the effect's kept";

    // A name longer than its field is cut to 49 characters.
    const std::string longName = R"(<Properties NameModel=")" + std::string(60, 'x') + R"("/>)";
    TiXmlDocument second;
    ASSERT_TRUE(qmxxml::ParseDocument(second, longName.data(), longName.size(), L"test"));
    // The same object is loaded a second time: the 60 letters are cut to kMaxNameChars, no model
    // has that name, and the crate held before is no longer there.
    EXPECT_EQ(plain.Load(second.RootElement(), L"Back_Wharf.qmxm", 0, 0), 0);
    EXPECT_EQ(plain.GetHeldModel().GetNameModel().size(), CHeldModel::kMaxNameChars);
    EXPECT_EQ(plain.GetHeldModel().Get(), nullptr);
}

// Each keyword's message, and which keywords the scene asks for model names.
TEST(EffectKeywordTable, MessagesAndModelNameMarks) {
    // Texts are compared letter by letter, so uneven spellings such as "effecto" belong to what is
    // checked. The last column says whether the type has a ModelNames function.
    const struct {
        const wchar_t* keyword;
        const wchar_t* message;
        bool names;
    } rows[] = {
        {L"FIRE", L"Load object fire name = %s", false},
        {L"DEREVO", L"Load object derevo name = %s", true},
        {L"MOLNII_ELEKTR", L"Load object molnii elektr name = %s", true},
        {L"LUCHIPIL", L"Load object luchi pil name = %s", false},
        {L"PARTICLE", L"Load object particle name = %s", false},
        {L"STRUYA", L"Load object struya name = %s", false},
        {L"MOVE_TEXTURE", L"Load object move texture name = %s", false},
        {L"OBLAKA", L"Load object oblako name = %s", false},
        {L"ANIMATION3D", L"Load object anim 3d name = %s", false},
        {L"ANIMTEXTURE3D", L"Load object anim texture 3d name = %s", false},
        {L"LAMPA", L"Load object lampa name = %s", false},
        {L"BLESK", L"Load object blesk name = %s", false},
        {L"KACHANIE", L"Load object kachanie name = %s", false},
        {L"MOVE_SPLINE", L"Load object move spline name = %s", true},
        {L"ANIM_TEXTURE_LOOP", L"Load object ROAnimTextureLoop name = %s", false},
        {L"ROBLIKI", L"Load object ROBliki name = %s", false},
        {L"MODEL_ANIMATOIN_LIST", L"Load object ROModelAnimatoinList name = %s", false},
        {L"LUCHI", L"Load object ROLuchi name = %s", false},
        {L"ANIM_MODEL_LOOP", L"Load object ROAnimModelLoop name = %s", true},
        {L"FRAME_ANIM", L"Load object CSimpleFrameAnim name = %s", true},
        {L"MOLNIA", L"Load object ROMolnia name = %s", true},
        {L"RAIN", L"Load object RORain name = %s", false},
        {L"OTRAGENIE", L"Load object ROOtragenie name = %s", false},
        {L"FIRE_PART", L"Load object FirePart name = %s", false},
        {L"PLAVAET", L"Load object ROPlavaet name = %s", false},
        {L"LISTOPAD", L"Load object ROListopad name = %s", false},
        {L"MAX_ANIM", L"Load object MaxAnim name = %s", false},
        {L"VIDEO_OBJ", L"Load object video name = %s", false},
        {L"PARTICLE_EFFECT", L"Load object particle effecto name = %s", false},
        {L"MORFING", L"Load object morfing name = %s", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(qmxcore::ToUtf8(row.keyword));
        // Rows are looked up one by one and the table's size is not checked, so the extra keyword
        // registered by the fixture above does no harm.
        const SEffectType* type = EffectTypes().Find(row.keyword);
        ASSERT_NE(type, nullptr);
        EXPECT_STREQ(type->FailureMessage, row.message);
        EXPECT_EQ(static_cast<bool>(type->ModelNames), row.names);
    }
    EXPECT_EQ(EffectTypes().Find(L"ROTATE"), nullptr) << "made by no class";
}

}  // namespace
