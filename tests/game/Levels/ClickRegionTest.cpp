// Hiding the logic objects on entry makes the click-mesh regions their sparkles spread over:
// for the kinds of object that sparkle and, in a level, for its close-up regions; a portal's
// mesh makes none. A zone sparkle spreads over the region of the mesh where it lies now.
#include <gtest/gtest.h>

#include "Levels/BaseLevel.h"
#include "SceneTestData.h"
#include "qmxcore/WideText.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

using testing_support::SceneTestData;

TEST(ClickRegion, HidingTheLogicObjectsMakesTheRegionsOfTheSparklingKinds) {
    SceneTestData data;
    CBaseLevel wharf(&data.core);
    ASSERT_EQ(wharf.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
    wharf.SetName(L"Back_Wharf.xml");
    ASSERT_EQ(wharf.Load(1), 1);
    struct SCase {
        const wchar_t* mesh;
        bool made;
    };
    const SCase cases[] = {
        {L"T_brass_key", true},        // find
        {L"T_lamp_room_door", true},   // push
        {L"T_seagull", true},          // mouse
        {L"T_rope_1", false},          // a piece of an sfind object: only push pieces
        {L"T_scroll_wharf", true},     // morph
        {L"T_net_shed", true},         // the level's close-up region
        {L"TPO_harbour_gate", false},  // portal
        {L"TPOC_lighthouse_path", false},
    };
    for (const SCase& c : cases)
        ASSERT_NE(wharf.GetTMesh(c.mesh), nullptr) << qmxcore::ToUtf8(c.mesh);
    wharf.HideLogicObjects();
    for (const SCase& c : cases) {
        const qmxgame::CTriangleObject3D* mesh = wharf.GetTMesh(c.mesh);
        EXPECT_EQ(mesh->NeedsRegion(), !c.made) << qmxcore::ToUtf8(c.mesh);
        if (c.made) {
            EXPECT_FALSE(mesh->GetRegion().IsEmpty()) << qmxcore::ToUtf8(c.mesh);
        }
    }
}

}  // namespace
