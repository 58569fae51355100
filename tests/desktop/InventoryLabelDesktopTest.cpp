// The closed panel's "Inventory" label drawn by the OpenGL device over the scene behind it and
// read back at 1280 x 800 and 1024 x 768: the label stands on the scene itself, and reads on the
// bonus chapter's snowy headland as on the lamp room's dark floor.
#include <gtest/gtest.h>

#include <string>

#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "PanelDesktopScreen.h"
#include "PuzzleSceneDesktop.h"

namespace inventory_label_desktop_test {

using namespace panel_desktop;

double Luminance(uint32_t c) {
    return (0.2126 * Red(c) + 0.7152 * Green(c) + 0.0722 * Blue(c)) / 255.0;
}

// A scene on a screen of each shape; the counting below reaches its window and scene.
template <int W, int H>
class LabelOnScreen : public desktoptest::CPuzzleSceneDesktop<CBaseLevel> {
public:
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;
    using desktoptest::CPuzzleSceneDesktop<CBaseLevel>::Open;
    using desktoptest::CPuzzleSceneDesktop<CBaseLevel>::screen;
    using desktoptest::CPuzzleSceneDesktop<CBaseLevel>::scene;

protected:
    LabelOnScreen() : desktoptest::CPuzzleSceneDesktop<CBaseLevel>(W, H) {}
};
template <class T>
class InventoryLabelDesktop : public T {};
using LabelScreens = ::testing::Types<LabelOnScreen<1280, 800>, LabelOnScreen<1024, 768>>;
struct SLabelScreenNames {
    template <class T>
    static std::string GetName(int) {
        return std::to_string(T::kWidth) + "x" + std::to_string(T::kHeight);
    }
};
TYPED_TEST_SUITE(InventoryLabelDesktop, LabelScreens, SLabelScreenNames);

struct SInk {
    int bright = 0;
    int dark = 0;
};

// The scene's bare frame and the one with the label where the closed panel draws it; the
// pixels the label changed, counted bright and dark.
template <class TFixture>
SInk LabelInkOver(TFixture& test, const wchar_t* file, const char* shot) {
    SInk ink;
    EXPECT_NO_FATAL_FAILURE(test.Open(file));
    CGamePanel panel(&test.screen.core, nullptr);
    EXPECT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
    qmxgame::CGUIBaseObject* label = panel.GetChild(L"LInventory");
    EXPECT_NE(label, nullptr);
    if (label == nullptr)
        return ink;
    const float closed = panel.GetBottom() - 90.0f;
    const std::string name = std::string(shot) + "_" + std::to_string(TFixture::kWidth);
    const qmxsdl::SFrameImage bare =
        test.screen.Frame((name + "_bare").c_str(), [&] { test.scene.Render(); });
    const qmxsdl::SFrameImage with = test.screen.Frame(name.c_str(), [&] {
        test.scene.Render();
        label->SetAlpha(1.0f);
        label->AddPositionZ3D(closed);
        label->Render();
        label->AddPositionZ3D(-closed);
    });
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            const uint32_t now = with.At(x, y);
            if (now == bare.At(x, y))
                continue;
            ink.bright += Luminance(now) > 0.8 ? 1 : 0;
            ink.dark += Luminance(now) < 0.2 ? 1 : 0;
        }
    return ink;
}

// On the snow the letters show light and edged dark: white alone vanished into it.
TYPED_TEST(InventoryLabelDesktop, TheLabelReadsOnTheSnowyHeadland) {
    LW_REQUIRE_DISPLAY();
    const SInk ink = LabelInkOver(*this, L"Back_35.xml", "inventory_label_headland");
    EXPECT_GT(ink.bright, 60) << "the letters' light";
    EXPECT_GT(ink.dark, 60) << "the letters' dark edge";
}

// On a dark floor the letters still show light.
TYPED_TEST(InventoryLabelDesktop, TheLabelReadsOnTheLampRoomsFloor) {
    LW_REQUIRE_DISPLAY();
    const SInk ink = LabelInkOver(*this, L"Back_LampRoom.xml", "inventory_label_lamp_room");
    EXPECT_GT(ink.bright, 60) << "the letters' light";
}

}  // namespace inventory_label_desktop_test
