// The panel's hidden-object row of the boathouse drawn through the OpenGL device from the
// demo data and read back: small pictures at rest, the large model under the cursor, a thing
// stowed before not drawn at all.
#include <gtest/gtest.h>

#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Mesh.h"
#include "qmxgame/MouseCursor.h"

extern SUserInfo CurrentUser;

namespace {

using panel_desktop::CDesktopScreen;
using panel_desktop::IsBackground;

// The row's slots: x of the first, step, z.
constexpr float kRowX = -252.0f, kRowStep = 56.0f, kRowZ = -342.0f;

class PanelHogRowDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ASSERT_TRUE(screen.Open());
        screen.core.SetCamera(&screen.camera);
        for (const wchar_t* name : {L"oar", L"boat_hook", L"bailer"}) {
            SPredmetInfo& entry = logic.PushPredmets[name];
            entry.TextPanel = name;
            entry.Count = 1;
            qmxcore::CMesh* mesh = nullptr;
            const std::wstring file = std::wstring(L"Panel_") + name + L".qmxm";
            screen.core.GetRenderSystem()->LoadMesh(file.c_str(), mesh, nullptr, 1, 0);
            ASSERT_NE(mesh, nullptr);
            entry.Model.reset(mesh);
        }
        // The bailer was stowed on an earlier visit.
        CurrentUser.LogicSaveInfo.SetSimple(L"hpush", SSimpleSaveInfo{L"bailer", 3, L""});
        Logic = &logic;
        panel = std::make_unique<CGamePanel>(&screen.core, nullptr);
        ASSERT_EQ(panel->Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        panel->SetEpisode(&episod);
        panel->SetMode(L"hpush", L"");
        for (const wchar_t* name : {L"oar", L"boat_hook", L"bailer"}) {
            panel->AddHogPushItem(name);
        }
        panel->SetSlidePosition(panel->GetBottom());
    }
    void TearDown() override {
        panel.reset();
        screen.core.SetCamera(nullptr);
        Logic = nullptr;
        CurrentUser = SUserInfo();
    }
    // Window pixels of a point of the panel's space (1024 x 768, centre origin, z up).
    static std::pair<int, int> Pixel(float x, float z) {
        return {512 + static_cast<int>(x), 384 - static_cast<int>(z)};
    }
    static float SlotX(int i) { return kRowX + kRowStep * i; }

    CDesktopScreen screen{1024, 768};
    CLogic logic;
    CBaseEpisod episod;
    std::unique_ptr<CGamePanel> panel;
};

}  // namespace

TEST_F(PanelHogRowDesktopTest, SmallPicturesAtRestTheLargeOneUnderTheCursor) {
    ASSERT_EQ(panel->GetHogItemCount(), 3);
    ASSERT_EQ(panel->GetHogItem(2).state, 3);
    // The pointer rests on the boat hook.
    qmxgame::CMouseCursor cursor(&screen.core);
    cursor.SetPosition3D({SlotX(1), 0.0f, kRowZ + panel->GetSlidePosition()}, 1);
    panel->UpdateItems(0.0f, &cursor);
    ASSERT_EQ(panel->GetHogItem(1).hovered, 1);
    ASSERT_EQ(panel->GetHogItem(0).hovered, 0);
    const qmxsdl::SFrameImage frame =
        screen.Frame("panel_hog_row", [this] { panel->RenderStripHogPushItems(); });
    const float z = kRowZ + panel->GetSlidePosition();
    struct SPoint {
        const char* what;
        float x, z;
        bool drawn;
    };
    // The small pictures are 40 units wide, the large model 64; both lie aslant, blade or
    // hook up to the right.
    const SPoint points[] = {
        {"the oar's small picture", SlotX(0), z, true},
        {"the small oar's blade", SlotX(0) + 10.0f, z + 9.0f, true},
        {"beside the small picture", SlotX(0) - 26.0f, z, false},
        {"the hovered boat hook", SlotX(1), z, true},
        {"the large hook's pole end, past a small picture's reach", SlotX(1) - 22.5f, z - 18.9f,
         true},
        {"the stowed bailer's slot", SlotX(2) + 8.0f, z, false},
        {"above the row", SlotX(0), z + 40.0f, false},
    };
    for (const SPoint& p : points) {
        SCOPED_TRACE(p.what);
        const auto [px, py] = Pixel(p.x, p.z);
        EXPECT_EQ(IsBackground(frame.At(px, py)), !p.drawn);
    }
}
