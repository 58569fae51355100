// The sea cave's mirrors as the demo draws them: in every orientation the plate of the model
// drawn (its direction taken from the model's own transform) is the surface that turns the
// light as the game turns it. The light is carried to each mirror by the mirrors before it in
// their win states; the ray that leaves it is the game's own.
#include <gtest/gtest.h>

#include <cmath>

#include "DemoSceneFixture.h"
#include "Levels/Level_26_MG2.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxmath/Mat4.h"

namespace demo_mirror_slant_test {

struct SFlat {
    float x, z;
};

float Dot(SFlat a, SFlat b) {
    return a.x * b.x + a.z * b.z;
}
SFlat Along(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

class DemoMirrorSlant : public demo_scene::DemoSceneTest {};

TEST_F(DemoMirrorSlant, EveryOrientationDrawsTheSurfaceThatTurnsTheRay) {
    CLevel_26_MG2 grotto(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(grotto, L"Data\\Level\\Back_26_MG2.xml"));
    const std::vector<CLevel_26_MG2::CMirror*>& mirrors = grotto.Mirrors();
    ASSERT_EQ(mirrors.size(), 3u);
    for (size_t i = 0; i < mirrors.size(); ++i) {
        CLevel_26_MG2::CMirror* mirror = mirrors[i];
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << "mirror " << i + 1 << ", orientation " << k);
            for (size_t before = 0; before < i; ++before)
                mirrors[before]->ApplyWinState();
            mirror->SetState(k);
            Wait(grotto, 3.0f);
            ASSERT_EQ(mirror->IsLit(), 1) << "the light reaches it";
            const CLevel_26_MG2::CRay& ray = mirror->Ray();
            const SFlat in = Along(ray.Angle() - ray.Offset());

            const qmxgame::CStaticObject3D* model = mirror->Model(k);
            ASSERT_NE(model, nullptr);
            // The picture's plate lies along its width, its silvered face up the picture:
            // the model's turned X and Z axes.
            const qmxmath::Mat4 turn = model->GetLocationMatrix3D();
            const SFlat plate{turn(0, 0), turn(0, 2)};
            const SFlat face{turn(2, 0), turn(2, 2)};
            ASSERT_NEAR(Dot(plate, plate), 1.0f, 1e-3f);
            ASSERT_NEAR(Dot(plate, face), 0.0f, 1e-3f);

            if (ray.Offset() >= CLevel_26_MG2::kNoRay) {
                // It keeps the light: the plate stands across the ray, its dark back to it.
                EXPECT_GT(Dot(face, in), 0.95f);
                continue;
            }
            // The light leaves as a mirror along the plate reflects it.
            const float along = Dot(in, plate);
            const SFlat reflected{2.0f * along * plate.x - in.x, 2.0f * along * plate.z - in.z};
            const SFlat out = Along(ray.Angle());
            EXPECT_NEAR(reflected.x, out.x, 2e-3f);
            EXPECT_NEAR(reflected.z, out.z, 2e-3f);
            // Where it is turned, the silvered face meets the light; where it goes straight on
            // the plate lies edge on along the ray.
            if (std::fabs(along) < 0.999f) {
                EXPECT_LT(Dot(face, in), -0.05f) << "the light falls on the silvered face";
            }
        }
    }
}

}  // namespace demo_mirror_slant_test
