#include <gtest/gtest.h>

#include "qmxmath/AABBox3.h"
#include "qmxmath/MathConstants.h"
#include "qmxmath/Rect2.h"

namespace {

using qmxmath::AABBox3;
using qmxmath::Mat4;
using qmxmath::Rect2;
using qmxmath::Vec3;

// Scene rectangles have the top at the larger Z, so y0 > y1; screen ones the other way.
TEST(Rect2, SizeAndContainsDoNotDependOnCornerOrder) {
    const Rect2 scene(-100, 50, 100, -50);
    const Rect2 screen(-100, -50, 100, 50);
    for (const Rect2& r : {scene, screen}) {
        EXPECT_EQ(r.Width(), 200.0f);
        EXPECT_EQ(r.Height(), 100.0f);
        EXPECT_TRUE(r.Contains(0, 0));
        EXPECT_TRUE(r.Contains(100, -50));  // edges count
        EXPECT_FALSE(r.Contains(0, 51));
        EXPECT_FALSE(r.Contains(-101, 0));
    }
    EXPECT_EQ(scene.Top(), 50.0f);
    EXPECT_EQ(scene.Bottom(), -50.0f);
}

TEST(AABBox3, ExtendsFromEmptyAndTransformsAllCorners) {
    AABBox3 box;
    EXPECT_TRUE(box.IsEmpty());
    box.Extend({1, 2, 3});
    EXPECT_FALSE(box.IsEmpty());
    EXPECT_EQ(box.min, Vec3(1, 2, 3));
    EXPECT_EQ(box.max, Vec3(1, 2, 3));
    box.Extend({-1, 4, 0});
    EXPECT_EQ(box.min, Vec3(-1, 2, 0));
    EXPECT_EQ(box.max, Vec3(1, 4, 3));
    EXPECT_TRUE(box.Contains({0, 3, 1}));
    EXPECT_FALSE(box.Contains({0, 5, 1}));

    box.Extend(AABBox3());  // an empty box adds nothing
    EXPECT_EQ(box.min, Vec3(-1, 2, 0));

    // A quarter turn about Z moves x extents into y; the translation shifts the lot.
    const AABBox3 turned =
        AABBox3({-1, -2, -3}, {1, 2, 3})
            .Transformed(Mat4::RotationZ(qmxmath::kPi / 2) * Mat4::Translation(10, 0, 0));
    EXPECT_NEAR(turned.min.x, 8, 1e-4f);
    EXPECT_NEAR(turned.max.x, 12, 1e-4f);
    EXPECT_NEAR(turned.min.y, -1, 1e-4f);
    EXPECT_NEAR(turned.max.y, 1, 1e-4f);
    EXPECT_NEAR(turned.max.z, 3, 1e-4f);
    EXPECT_TRUE(AABBox3().Transformed(Mat4::Translation(1, 1, 1)).IsEmpty());
}

}  // namespace
