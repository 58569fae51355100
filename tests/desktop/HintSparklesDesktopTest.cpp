// The hint's sparkles drawn by the OpenGL device and read back, at two screen sizes: the
// effect that flies from the hint button to what the hint points at, over a plain
// background. It shows in its own colours whatever the draw before it left behind, and it
// keeps showing while the hint circles its target.
#include <gtest/gtest.h>

#include <string>

#include "PanelDesktopScreen.h"
#include "ParticleEngine/ParticleEffect.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "qmxmath/Mat4.h"

namespace {

using namespace panel_desktop;

constexpr float kDt = 0.05f;

template <int W, int H>
struct SHintScreenSize {
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;
};

template <class Size>
class HintSparklesDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ASSERT_TRUE(screen.Open());
        ASSERT_TRUE(screen.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        ASSERT_EQ(hint.LoadEffect(L"Data\\Particles\\HINT", 0, nullptr, 11), 1);
        hint.SetWorldMatrix3D(qmxmath::Mat4::Identity());
        hint.SetPosition3D(qmxmath::Vec3{0.0f, 50.0f, 0.0f});
        hint.Start(1);
    }
    // The effect run on to that many seconds after its start.
    void RunTo(float seconds) {
        while (mTime + kDt / 2.0f < seconds) {
            hint.Update(kDt);
            mTime += kDt;
        }
    }
    // Pixels the effect lights, drawn after a draw that left this material behind.
    int LitPixels(const char* name, const qmxcore::SMaterial& left) {
        qmxcore::CRenderSystem& render = *screen.core.GetRenderSystem();
        const qmxsdl::SFrameImage frame = screen.Frame(name, [&] {
            render.SetMaterial(left);
            hint.Render();
        });
        int lit = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                lit += IsBackground(frame.At(x, y)) ? 0 : 1;
        return lit;
    }

    CDesktopScreen screen{Size::kWidth, Size::kHeight};
    ParticleEngine::CParticleEffect hint{&screen.core};
    float mTime = 0.0f;
};

using HintScreens = ::testing::Types<SHintScreenSize<1280, 800>, SHintScreenSize<1024, 768>>;
struct SHintScreenNames {
    template <class T>
    static std::string GetName(int) {
        return std::to_string(T::kWidth) + "x" + std::to_string(T::kHeight);
    }
};
TYPED_TEST_SUITE(HintSparklesDesktopTest, HintScreens, SHintScreenNames);

// A highlight faded to nothing, or a button drawn dimmed, leaves its material on the device:
// the sparkles drawn next are as bright as after a plain draw.
TYPED_TEST(HintSparklesDesktopTest, TheSparklesShowWhateverTheDrawBeforeLeft) {
    this->RunTo(0.5f);
    const int plain = this->LitPixels("hint_after_plain_draw", qmxcore::SMaterial{});
    ASSERT_GT(plain, 100) << "the sparkles drawn";
    qmxcore::SMaterial faded;
    faded.diffuse = {0.2f, 0.2f, 0.2f, 0.0f};
    EXPECT_GE(this->LitPixels("hint_after_faded_draw", faded), plain * 9 / 10);
}

// The hint circles its target until 3.5 s after the press: its sparkles light a patch the
// player can see all that time, not only while it sets off.
TYPED_TEST(HintSparklesDesktopTest, TheSparklesLastTheWholeFlight) {
    for (const float seconds : {0.3f, 1.5f, 3.0f}) {
        SCOPED_TRACE(seconds);
        this->RunTo(seconds);
        EXPECT_GT(this->LitPixels("hint_flight", qmxcore::SMaterial{}), 400);
    }
}

}  // namespace
