// What a fire leaves set in the render system after its own draw (its faded material) does not
// reach the draws after it: a cut-scene's caption and a particle effect drawn through the
// OpenGL device read back the same, pixel for pixel, with or without a fading fire drawn
// first, at 1280 x 800 and at 1024 x 768.
#include <gtest/gtest.h>

#include <string>

#include "BothScreens.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Objects/Fire.h"
#include "PanelDesktopScreen.h"
#include "ParticleEngine/ParticleEffect.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "qmxmath/Mat4.h"
#include "qmxxml/XmlUpper.h"

namespace {

using namespace panel_desktop;

// Pixels of [x0, x1) x [y0, y1) that differ between the two frames, and those lit at all.
struct SCompare {
    int differ = 0;
    int lit = 0;
};
SCompare Compare(const qmxsdl::SFrameImage& a, const qmxsdl::SFrameImage& b, int x0, int y0, int x1,
                 int y1) {
    SCompare c;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            c.differ += a.At(x, y) != b.At(x, y) ? 1 : 0;
            c.lit += IsBackground(a.At(x, y)) || IsBlack(a.At(x, y)) ? 0 : 1;
        }
    }
    return c;
}

}  // namespace

TEST(EffectStateDesktop, AFadingFireLeavesTheCaptionAndTheParticlesAfterItAlone) {
    LW_REQUIRE_DISPLAY();
    desktoptest::OnBothScreens([](CDesktopScreen& screen, int width, int height) {
        const std::string tag = std::to_string(height);
        qmxcore::CRenderSystem& render = *screen.core.GetRenderSystem();
        ASSERT_GE(render.LoadSetingsFromXml(L"Data\\BaseSetings.xml", 1), 0);
        ASSERT_TRUE(screen.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));

        // The lamp room's stove fire, fading out as a scene does when it is left.
        TiXmlDocument document;
        const std::string xml =
            "<Properties NameModel='A_lamp_stove_fire' TSizeX='32' TSizeY='32' KoefRand='0.8'/>";
        ASSERT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"fire"));
        CFire fire(&screen.core);
        ASSERT_GE(fire.Load(document.RootElement(), L"Back_LampRoom.qmxm", 0, 0), 0);
        fire.Update(1.0f);
        fire.SetAlpha(0.2f);

        // A caption in the cut-scene's lower bar.
        CRolikInterfaceMenu overlay(&screen.core, nullptr);
        ASSERT_GE(overlay.Load(L"Data\\Interface\\RolikInterfaceMenu.xml", 1, 0), 0);
        overlay.Reset();
        overlay.SetBarsHeight((0.5625f * float(width) - 512.0f) * 0.5f);
        overlay.SetSubtitle(L"The gulls settle on the isle.");
        overlay.SetSubtitleAlpha(1.0f);
        // A candle flame in the upper left, clear of the fire and the bars.
        ParticleEngine::CParticleEffect candle(&screen.core);
        const qmxmath::Mat4 place = qmxmath::Mat4::Translation(-250.0f, 0.0f, 60.0f);
        ASSERT_GE(candle.LoadEffect(L"Data\\Particles\\V_B2Svecha", 1, &place, 11), 0);
        for (int i = 0; i < 50; ++i) {
            candle.Update(0.02f);
        }

        auto draw = [&] {
            overlay.Render();
            candle.Render();
        };
        const qmxsdl::SFrameImage alone = screen.Frame(("effect_state_alone_" + tag).c_str(), draw);
        const qmxsdl::SFrameImage after =
            screen.Frame(("effect_state_after_fire_" + tag).c_str(), [&] {
                fire.Render();
                draw();
            });
        // The lower bar, where the caption stands.
        const SCompare caption = Compare(alone, after, 0, height - 50, width, height);
        EXPECT_GT(caption.lit, 100) << "the caption is drawn";
        EXPECT_EQ(caption.differ, 0) << "caption pixels the fire's material changed";
        // The flame's quarter of the screen.
        const SCompare flames = Compare(alone, after, 0, 60, width / 2, height / 2);
        EXPECT_GT(flames.lit, 20) << "the flame is drawn";
        EXPECT_EQ(flames.differ, 0) << "flame pixels the fire's material changed";
    });
}
