// The level's two overlay pictures: drawn only while their fades are running or held,
// overlay A under the top pass and overlay B over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "SceneTestData.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using testing_support::SceneTestData;
using TDrawn = std::vector<std::wstring>;

// Tests which overlay pictures a level draws, and in what order, by lending it pictures that write
// their names into one shared list. The level reaches them through the global GamePanel, which the
// fixture points at its own panel. A test starts or ends fades, steps them by hand and renders a
// frame, then compares the names left in the list.
class CNamedPicture : public qmxgame::CStaticObject3D {
public:
    CNamedPicture(qmxgame::CGameCore* core, std::wstring name, TDrawn& drawn)
        : qmxgame::CStaticObject3D(core), mName(std::move(name)), mDrawn(drawn) {}
    int Render() override {
        mDrawn.push_back(mName);
        return 1;
    }

private:
    std::wstring mName;
    TDrawn& mDrawn;
};

// A panel lending pictures that note when they are drawn.
class COverlayPanel : public CGamePanel {
public:
    COverlayPanel(qmxgame::CGameCore* core, TDrawn& drawn)
        : CGamePanel(core, nullptr), levelDim(core, L"A", drawn), frame(core, L"B", drawn) {}
    qmxgame::CStaticObject3D* GetAlphaEkran2() override { return &frame; }
    qmxgame::CStaticObject3D* GetAlphaEkran3() override { return &levelDim; }
    CNamedPicture levelDim;
    CNamedPicture frame;
};

class OverlayDrawTest : public ::testing::Test {
protected:
    OverlayDrawTest() { GamePanel = &panel; }
    // Runs before the members are destroyed, so the global never points at a dead panel.
    ~OverlayDrawTest() override { GamePanel = nullptr; }
    TDrawn Frame() {
        drawn.clear();
        level.Render();
        return drawn;
    }

    // Order matters: panel and level take the core, and the pictures keep a reference to the list,
    // so both must be built first and destroyed last.
    SceneTestData data;
    TDrawn drawn;
    COverlayPanel panel{&data.core, drawn};
    CBaseLevel level{&data.core};
};

TEST_F(OverlayDrawTest, PicturesShowOnlyWhileTheirFadesLast) {
    EXPECT_TRUE(Frame().empty()) << "both overlays start hidden";

    level.FadeInOverlayA(0.6f);
    EXPECT_EQ(Frame(), TDrawn{L"A"}) << "fading in";
    level.FadeInOverlayB();
    EXPECT_EQ(Frame(), (TDrawn{L"A", L"B"})) << "A under the top pass, B over it";

    level.UpdateOverlayA(0.25f);
    level.UpdateOverlayB(0.25f);
    ASSERT_EQ(level.GetOverlayAState(), 2);
    ASSERT_EQ(level.GetOverlayBState(), 2);
    EXPECT_EQ(Frame(), (TDrawn{L"A", L"B"})) << "held";

    level.FadeOutOverlayA(0.0f);
    level.FadeOutOverlayB();
    // Half of the 0.25 that ends the fade, so A is still drawn; the second half below finishes it.
    level.UpdateOverlayA(0.125f);
    EXPECT_EQ(Frame(), (TDrawn{L"A", L"B"})) << "fading out";
    level.UpdateOverlayA(0.125f);
    level.UpdateOverlayB(0.25f);
    ASSERT_EQ(level.GetOverlayAState(), 0);
    ASSERT_EQ(level.GetOverlayBState(), 0);
    EXPECT_TRUE(Frame().empty()) << "faded out";
}

TEST_F(OverlayDrawTest, NoPanelDrawsNothing) {
    level.FadeInOverlayA(1.0f);
    level.FadeInOverlayB();
    // Cleared after both fades have started, so the empty frame comes from the missing panel and
    // not from hidden overlays.
    GamePanel = nullptr;
    EXPECT_TRUE(Frame().empty());
}

}  // namespace
