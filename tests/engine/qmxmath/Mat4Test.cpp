/*
 * Checks the 4x4 matrix: inversion, order of multiplication, direction of rotation, and the view
 * and projection matrices. Two tables feed parameterised tests, one running each matrix against
 * its inverse and one turning an axis by a known angle. The remaining tests send single points
 * through a matrix and compare them with results that can be worked out by hand. Points are row
 * vectors in a left-handed space, and projected depth runs from 0 to 1.
 */
#include "qmxmath/Mat4.h"

#include <gtest/gtest.h>

#include "qmxmath/MathConstants.h"

namespace {

using qmxmath::Mat4;
using qmxmath::Vec3;

void ExpectVec3Near(const Vec3& actual, const Vec3& expected, float epsilon = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, epsilon);
    EXPECT_NEAR(actual.y, expected.y, epsilon);
    EXPECT_NEAR(actual.z, expected.z, epsilon);
}

// The name becomes part of the test's name, so within a table it must be unique and made of
// letters, digits or underscores.
struct InvertibleCase {
    const char* name;
    Mat4 m;
};

class Mat4Inverse : public ::testing::TestWithParam<InvertibleCase> {};

TEST_P(Mat4Inverse, TimesItselfIsIdentityBothWays) {
    const Mat4& m = GetParam().m;
    Mat4 inverse;
    // Fatal on failure, because the checks below would otherwise use a matrix that was never
    // filled with an inverse.
    ASSERT_TRUE(m.Inverse(inverse));
    EXPECT_TRUE(qmxmath::NearlyEqual(inverse * m, Mat4::Identity()));
    EXPECT_TRUE(qmxmath::NearlyEqual(m * inverse, Mat4::Identity()));
    // A point sent through and back lands where it started.
    const Vec3 p{12.5f, -3.0f, 40.0f};
    // The tolerance is wider than the default because two transforms add up their rounding, with
    // offsets as large as 1010 in the table.
    ExpectVec3Near(TransformCoord(TransformCoord(p, m), inverse), p, 1e-3f);
}

const InvertibleCase kInvertible[] = {
    {"Identity", Mat4::Identity()},
    {"Translation", Mat4::Translation(10, -20, 30)},
    {"Scaling", Mat4::Scaling(2, 0.5f, -4)},
    {"RotationX", Mat4::RotationX(0.7f)},
    {"RotationY", Mat4::RotationY(-1.2f)},
    {"RotationZ", Mat4::RotationZ(2.5f)},
    {"RotationAxis", Mat4::RotationAxis({1, 2, 3}, 0.9f)},
    {"ScaleRotateTranslate",
     Mat4::Scaling(1.5f, 1.5f, 1.5f) * Mat4::RotationY(0.3f) * Mat4::Translation(-640, 0, 480)},
    {"LookAt", Mat4::LookAtLH({0, 1010, 0}, {0, 0, 0}, {0, 0, 1})},
    {"Ortho", Mat4::OrthoLH(1280, 960, 1, 2000)},
    {"Perspective", Mat4::PerspectiveFovLH(qmxmath::kPi / 4, 4.0f / 3.0f, 1, 1000)},
};

INSTANTIATE_TEST_SUITE_P(Table, Mat4Inverse, ::testing::ValuesIn(kInvertible),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mat4, SingularMatrixHasNoInverse) {
    Mat4 out = Mat4::Translation(1, 2, 3);
    EXPECT_FALSE(Mat4::Scaling(1, 0, 1).Inverse(out));
    // A failed Inverse leaves the output as it was, while Inverted, which has no way to report
    // failure, returns the identity.
    EXPECT_EQ(out, Mat4::Translation(1, 2, 3));
    EXPECT_EQ(Mat4::Scaling(0, 0, 0).Inverted(), Mat4::Identity());
}

// Row vectors: A * B applies A first, and the translation lives in the fourth row.
TEST(Mat4, ProductAppliesLeftFactorFirst) {
    // (1, 1, 1) is doubled to (2, 2, 2) and then moved to (12, 2, 2). The other order would move
    // first and give (22, 2, 2).
    const Mat4 m = Mat4::Scaling(2, 2, 2) * Mat4::Translation(10, 0, 0);
    ExpectVec3Near(TransformCoord({1, 1, 1}, m), {12, 2, 2});
    EXPECT_EQ(m.GetTranslation(), Vec3(10, 0, 0));
    EXPECT_EQ(m(3, 0), 10.0f);
    // Directions ignore the translation.
    ExpectVec3Near(TransformNormal({1, 0, 0}, m), {2, 0, 0});
}

struct RotationCase {
    const char* name;
    Mat4 m;
    Vec3 in;
    Vec3 out;
};

class Mat4Rotation : public ::testing::TestWithParam<RotationCase> {};

// Direct3D's left-handed rotations: a positive angle turns clockwise looking down the axis
// towards the origin.
TEST_P(Mat4Rotation, TurnsTheAxisTheD3DWay) {
    ExpectVec3Near(TransformCoord(GetParam().in, GetParam().m), GetParam().out);
}

// Defined ahead of the table that uses it, as objects in one file are initialised from top to
// bottom.
const float kQuarter = qmxmath::kPi / 2;
// The axis (3, 0, 0) shows that RotationAxis does not need a unit vector. A third of a turn about
// (1, 1, 1) carries X to Y.
const RotationCase kRotations[] = {
    {"XTurnsYToZ", Mat4::RotationX(kQuarter), {0, 1, 0}, {0, 0, 1}},
    {"YTurnsZToX", Mat4::RotationY(kQuarter), {0, 0, 1}, {1, 0, 0}},
    {"ZTurnsXToY", Mat4::RotationZ(kQuarter), {1, 0, 0}, {0, 1, 0}},
    {"AxisXMatchesRotationX", Mat4::RotationAxis({3, 0, 0}, kQuarter), {0, 1, 0}, {0, 0, 1}},
    {"AxisYMatchesRotationY", Mat4::RotationAxis({0, 1, 0}, kQuarter), {0, 0, 1}, {1, 0, 0}},
    {"AxisZMatchesRotationZ", Mat4::RotationAxis({0, 0, 1}, kQuarter), {1, 0, 0}, {0, 1, 0}},
    {"DiagonalAxisCyclesTheAxes",
     Mat4::RotationAxis({1, 1, 1}, 2 * qmxmath::kPi / 3),
     {1, 0, 0},
     {0, 1, 0}},
};

INSTANTIATE_TEST_SUITE_P(Table, Mat4Rotation, ::testing::ValuesIn(kRotations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mat4, TransposeSwapsRowsAndColumns) {
    // The values fill the matrix row by row, so m(0, 3) is 4 and m(3, 0) is 13; the transpose
    // swaps the two.
    const Mat4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const Mat4 t = m.Transposed();
    EXPECT_EQ(t(0, 3), 13.0f);
    EXPECT_EQ(t(3, 0), 4.0f);
    EXPECT_EQ(t.Transposed(), m);
}

// The scene camera hangs above the XZ plane looking down -Y with Z up on the screen.
TEST(Mat4, LookAtDownTheYAxisKeepsXRightAndZUp) {
    const Vec3 eye{0, 1010, 0};
    const Mat4 view = Mat4::LookAtLH(eye, {0, 0, 0}, {0, 0, 1});
    ExpectVec3Near(TransformCoord(eye, view), {0, 0, 0});
    ExpectVec3Near(TransformCoord({0, 0, 0}, view), {0, 0, 1010});
    // Scene Z becomes the view's Y and the distance below the eye becomes its depth: (100, 0, 50)
    // gives x 100, y 50, depth 1010.
    ExpectVec3Near(TransformCoord({100, 0, 50}, view), {100, 50, 1010});
}

TEST(Mat4, OrthoMapsTheScreenBoxToTheUnitSquare) {
    // The far plane of 2001 makes the range 2000, so depth 1001 maps to (1001 - 1) / 2000 = 0.5.
    // In x, 640 over half the width of 1280 is 1.
    const Mat4 ortho = Mat4::OrthoLH(1280, 960, 1, 2001);
    ExpectVec3Near(TransformCoord({-640, -480, 1}, ortho), {-1, -1, 0});
    ExpectVec3Near(TransformCoord({640, 480, 2001}, ortho), {1, 1, 1});
    ExpectVec3Near(TransformCoord({640, -480, 1001}, ortho), {1, -1, 0.5f});

    // Off-centre with y down, as 2D screens lay out: (0, 0) is the top-left corner.
    const Mat4 screen = Mat4::OrthoOffCenterLH(0, 1280, 960, 0, 0, 1);
    // Bottom is passed as 960 and top as 0, which flips y: the first row of the screen lands at +1
    // and the last at -1.
    ExpectVec3Near(TransformCoord({0, 0, 0}, screen), {-1, 1, 0});
    ExpectVec3Near(TransformCoord({1280, 960, 1}, screen), {1, -1, 1});
    ExpectVec3Near(TransformCoord({640, 480, 0}, screen), {0, 0, 0});
}

TEST(Mat4, PerspectiveMapsNearAndFarToDepthZeroAndOne) {
    // TransformCoord divides by w, which here is the depth: height 10 at depth 10 gives 1.
    // Perspective depth is not linear in distance, so the last check takes its expected z from the
    // point on the axis at the same depth.
    const Mat4 p = Mat4::PerspectiveFovLH(kQuarter, 1.0f, 1, 100);
    ExpectVec3Near(TransformCoord({0, 0, 1}, p), {0, 0, 0});
    ExpectVec3Near(TransformCoord({0, 0, 100}, p), {0, 0, 1});
    // A 90 degree field of view: the edge of the view at depth d is at height d.
    ExpectVec3Near(TransformCoord({0, 10, 10}, p), {0, 1, TransformCoord({0, 0, 10}, p).z});
}

}  // namespace
