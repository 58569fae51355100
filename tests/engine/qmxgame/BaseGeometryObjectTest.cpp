#include "qmxgame/BaseGeometryObject.h"

#include <gtest/gtest.h>
#include <cmath>
#include "qmxgame/GameCore.h"

namespace {

using qmxgame::CBaseGeometryObject;
using qmxmath::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// A beam set to its swing angle every frame must not accumulate the angle.
TEST(BaseGeometryObjectTest, SetAngleAxisYIsAbsoluteWhereRotateAxisYAdds) {
    qmxgame::CGameCore core;
    CBaseGeometryObject beam{&core};
    const float quarter = 1.5707964f;

    beam.SetAngleAxisY(quarter);
    beam.SetAngleAxisY(quarter);
    const Vec3 setTwice = beam.GetDirection3D();
    EXPECT_NEAR(std::fabs(setTwice.x), 1.0f, 1e-5f);
    EXPECT_NEAR(setTwice.z, 0.0f, 1e-5f);
    ExpectNear(beam.GetUp3D(), Vec3{0.0f, 1.0f, 0.0f});

    beam.RotateAxisY(quarter);
    ExpectNear(beam.GetDirection3D(), Vec3{0.0f, 0.0f, -1.0f});

    // A tilt from an earlier turn about another axis is replaced, not kept.
    beam.RotateAxisX(0.5f);
    beam.SetAngleAxisY(0.0f);
    ExpectNear(beam.GetDirection3D(), Vec3{0.0f, 0.0f, 1.0f});
    ExpectNear(beam.GetUp3D(), Vec3{0.0f, 1.0f, 0.0f});
}

}  // namespace
