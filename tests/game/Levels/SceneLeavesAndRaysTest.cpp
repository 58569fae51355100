// Leaves and rays made by a scene's effects file: the keywords reach the real effects,
// which load their models from the scene's model file and draw through the scene.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "Levels/BaseBack.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "SceneTestData.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using testing_support::LogCount;
using testing_support::SceneTestData;

// The leaves and rays have a record each. The crate is a plain one, hidden while draws are counted
// and used in the failure test as a second place to hang leaves on.
constexpr const char* kScene = R"(<?xml version="1.0" encoding="utf-8"?>
<Level FileRender="Back_Wharf.qmxm" FileTriangle="Back_Wharf.qmxt">
  <RenderObject>
    <Object NameModel="S_crate_1"/>
    <Object NameModel="A_wharf_leaves"/>
    <Object NameModel="A_wharf_rays"/>
  </RenderObject>
</Level>
)";

class SceneLeavesAndRaysTest : public ::testing::Test {
protected:
    // The render system is initialised before a scene loads, and recording is on from here, so
    // loading may already leave draws behind. A test that counts them clears the list first.
    void SetUp() override {
        qmxcore::SeedRandom(5);
        data.core.GetRenderSystem()->Init(data.core.GetWindowSystem(), qmxcore::SDeviceParams{});
        device =
            dynamic_cast<qmxnull::CNullRenderDevice*>(data.core.GetRenderSystem()->GetDevice());
        ASSERT_NE(device, nullptr);
        device->SetRecording(true);
        data.WriteLevelFile("leaves_scene.xml", kScene);
    }
    // The effects file takes the scene's name plus "_anim" and must be written before the scene
    // loads. A failed ASSERT in here leaves only this helper, and the test that called it goes on.
    void LoadWith(const std::string& objects) {
        data.WriteLevelFile("leaves_scene_anim.xml",
                            "<?xml version=\"1.0\"?>\n<Objects>\n" + objects + "</Objects>\n");
        ASSERT_EQ(scene.Init(L"Data\\Level\\leaves_scene.xml"), 1);
        ASSERT_EQ(scene.Load(1), 1);
    }
    // The name must be one of kScene's records, since the index found is used as it comes.
    SRenderObject& Record(const wchar_t* name) {
        return scene.GetRenderObjects()[scene.FindObjectIndex(name)];
    }
    int DrawsOf(const std::wstring& mesh) const {
        int count = 0;
        for (const qmxnull::SDrawRecord& draw : device->GetDraws())
            count += draw.what == mesh ? 1 : 0;
        return count;
    }

    // The data comes before the scene, which points at its core, and so is destroyed after it.
    SceneTestData data;
    qmxnull::CNullRenderDevice* device = nullptr;
    CBaseBack scene{&data.core};
};

TEST_F(SceneLeavesAndRaysTest, KeywordsInAnyCaseMakeWorkingLeavesAndRays) {
    LoadWith(R"(<Object Type="LISTOPAD" NameObj="A_wharf_leaves">
  <Properties Num="12" M1="S_leaf_1" M2="S_leaf_2"/></Object>
<Object Type="luchi" NameObj="A_wharf_rays">
  <Properties NameModel="A_wharf_rays" Time1="1" Time2="1" Alpha1="0.5" Alpha2="0.5"/></Object>
)");
    auto* leaves = dynamic_cast<CROListopad*>(Record(L"A_wharf_leaves").Object);
    auto* rays = dynamic_cast<CROLuchi*>(Record(L"A_wharf_rays").Object);
    ASSERT_NE(leaves, nullptr);
    ASSERT_NE(rays, nullptr);
    EXPECT_EQ(leaves->GetModelCount(), 2);
    ASSERT_NE(rays->GetModel(), nullptr);
    EXPECT_EQ(rays->GetModel()->GetNameModel(), L"A_wharf_rays");

    // Every other record is hidden, so the draws counted below come from the two effects alone.
    for (SRenderObject& record : scene.GetRenderObjects())
        record.Visible = record.Object == leaves || record.Object == rays ? 1 : 0;
    leaves->Update(0.1f);
    // With both times 1 and both alphas 0.5, the rays have the same alpha at whatever point of
    // their cycle two seconds bring them to.
    rays->Update(2.0f);
    device->ClearDraws();
    scene.RenderObjects(0);
    // Num asks for 12 leaves. How they divide between the two models is left open, so only the sum
    // is checked.
    EXPECT_EQ(DrawsOf(L"S_leaf_1") + DrawsOf(L"S_leaf_2"), 12);
    ASSERT_EQ(DrawsOf(L"A_wharf_rays"), 1) << "drawn once, by the effect";
    for (const qmxnull::SDrawRecord& draw : device->GetDraws())
        if (draw.what == L"A_wharf_rays") {
            EXPECT_FLOAT_EQ(draw.alpha, 0.5f);
        }
}

TEST_F(SceneLeavesAndRaysTest, LeavesWithoutAModelAreDeletedWithTheirMessage) {
    // The first object names no model at all. The second has a good M1 but an M2 that is not in
    // the model file, and that one missing model is enough to drop the whole effect.
    LoadWith(R"(<Object Type="Listopad" NameObj="A_wharf_leaves"><Properties Num="12"/></Object>
<Object Type="LISTOPAD" NameObj="S_crate_1"><Properties M1="S_leaf_1" M2="S_no_leaf"/></Object>
)");
    EXPECT_EQ(Record(L"A_wharf_leaves").Object, nullptr);
    EXPECT_EQ(LogCount(L"Load object ROListopad name = A_wharf_leaves"), 1);
    EXPECT_EQ(Record(L"S_crate_1").Object, nullptr);
    // A missing model is reported by its own name, and then the refused effect by its record's
    // name, so one failure leaves two messages.
    EXPECT_EQ(LogCount(L"ROListopad failed load model S_no_leaf"), 1);
    EXPECT_EQ(LogCount(L"Load object ROListopad name = S_crate_1"), 1);
}

}  // namespace
