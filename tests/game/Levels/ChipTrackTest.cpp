// Track geometry of the chips-on-tracks board.
#include <gtest/gtest.h>

#include "Levels/Level_9_MG.h"

namespace {

using qmxmath::Vec3;
using Track = CLevel_9_MG::SSpline;

// Three points on the x axis away from the origin, so "outward" is +x.
Track Line(int closed = 0) {
    // Point i lies at x = 10 * (i + 1), so the expected x values in the tables below can be read
    // back as indices.
    Track track;
    track.AddPoint({10, 0, 0});
    track.AddPoint({20, 0, 0});
    track.AddPoint({30, 0, 0});
    track.SetClosed(closed);
    return track;
}

void ExpectPoint(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(ChipTrackTest, IndicesWrapOnRingsAndClampOnLines) {
    struct Case {
        int closed;
        int index;
        int valid;
        float x;
    };
    // On a ring an index wraps both ways: -4 becomes 2 and gives x = 30, and 4 becomes 1 and gives
    // 20. On a line an index outside 0 to 2 is reported as invalid, yet GetPoint still answers
    // with the end it passed.
    const Case cases[] = {
        {0, -1, 0, 10}, {0, 0, 1, 10},  {0, 2, 1, 30}, {0, 3, 0, 30}, {0, 9, 0, 30},
        {1, -1, 1, 30}, {1, -4, 1, 30}, {1, 3, 1, 10}, {1, 4, 1, 20}, {1, -3, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "closed " << c.closed << " index " << c.index);
        const Track track = Line(c.closed);
        EXPECT_EQ(track.IsValidIndex(c.index), c.valid);
        ExpectPoint(track.GetPoint(c.index), {c.x, 0, 0});
    }
    const Track track = Line();
    // Stepping an index wraps on an open line too, unlike GetPoint. PrevIndex(-4) goes to -5,
    // which wraps over three points to 1.
    EXPECT_EQ(track.NextIndex(2), 0);
    EXPECT_EQ(track.PrevIndex(0), 2);
    EXPECT_EQ(track.PrevIndex(-4), 1);
}

TEST(ChipTrackTest, EmptyTrackAnswersNothing) {
    Track empty;
    // Starts at 0 and must still be 0 after the projection: an empty track has no end to meet.
    int atEnd = 0;
    ExpectPoint(empty.GetPoint(0), {0, 0, 0});
    EXPECT_EQ(empty.FindNearestPoint({1, 0, 1}), -1);
    EXPECT_EQ(empty.FindSegment({1, 0, 1}), -1);
    ExpectPoint(empty.ProjectPoint({1, 0, 1}, atEnd), {0, 0, 0});
    EXPECT_EQ(atEnd, 0);
    EXPECT_EQ(empty.GetDistanceToNearestPoint({1, 0, 1}), 0.0f);
    EXPECT_EQ(empty.GetSegmentParam({1, 0, 1}), 0.0f);
    Track single;
    // A segment needs two points, so a single one still answers -1, even for a query right on it.
    single.AddPoint({1, 0, 1});
    EXPECT_EQ(single.FindSegment({1, 0, 1}), -1);
}

TEST(ChipTrackTest, NearestPointAndSegment) {
    const Track track = Line();
    struct Case {
        Vec3 p;
        int nearest;
        int segment;
    };
    const Case cases[] = {
        {{15, 0, 0}, 0, 0},  // equal distances: the first point
        {{19, 0, 0}, 1, 0},  // the point before is strictly nearer
        {{21, 0, 0}, 1, 1},
        {{20, 0, 5}, 1, 1},  // before and after equally near: the nearest point's own
        {{31, 0, 0}, 2, 1},  // last point of a line: the segment before it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.z);
        EXPECT_EQ(track.FindNearestPoint(c.p), c.nearest);
        EXPECT_EQ(track.FindSegment(c.p), c.segment);
    }
}

TEST(ChipTrackTest, ProjectionStopsAtTheOuterEnd) {
    const Track track = Line();
    struct Case {
        Vec3 p;
        Vec3 projected;
        int atEnd;
    };
    const Case cases[] = {
        {{15, 0, 7}, {15, 0, 0}, 0},
        {{35, 0, 3}, {30, 0, 0}, 1},  // beyond the end away from the origin
        {{5, 0, 3}, {10, 0, 0}, 0},   // beyond the end toward the origin: clamped only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.z);
        int atEnd = 0;
        ExpectPoint(track.ProjectPoint(c.p, atEnd), c.projected);
        EXPECT_EQ(atEnd, c.atEnd);
    }
    int atEnd = 0;
    // The same point as in the second case, now on a ring: it is still projected to (30, 0, 0),
    // but a ring has no end to report.
    ExpectPoint(Line(1).ProjectPoint({35, 0, 3}, atEnd), {30, 0, 0});
    EXPECT_EQ(atEnd, 0);
}

TEST(ChipTrackTest, ClampToEndsOnlyOutwardOnLines) {
    struct Case {
        int closed;
        Vec3 p;
        int result;
        Vec3 after;
    };
    const Case cases[] = {
        {0, {35, 0, 0}, 1, {30, 0, 0}},
        {0, {25, 0, 0}, 0, {25, 0, 0}},
        {0, {30, 0, 0}, 1, {30, 0, 0}},
        {1, {35, 0, 0}, 0, {35, 0, 0}},
    };
    // ClampToEnds changes its argument in place, hence the copy. Standing exactly on the outer
    // end, x = 30, already counts as reaching it and returns 1, while on a ring x = 35 is left as
    // it is.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.closed << " " << c.p.x);
        Vec3 p = c.p;
        EXPECT_EQ(Line(c.closed).ClampToEnds(p), c.result);
        ExpectPoint(p, c.after);
    }
}

TEST(ChipTrackTest, SegmentParameterDistanceAndInterpolation) {
    const Track track = Line();
    // The parameter is the share of the segment already passed: 25 is halfway from 20 to 30, and
    // 12 is two tenths of the way from 10 to 20.
    EXPECT_NEAR(track.GetSegmentParam({25, 0, 0}), 0.5f, 1e-5f);
    EXPECT_NEAR(track.GetSegmentParam({12, 0, 0}), 0.2f, 1e-5f);
    // The distance is measured along the track from the projected point: (14, 0, 6) projects to x
    // = 14, which is 4 from the point at 10, while the straight distance would be about 7.2.
    EXPECT_NEAR(track.GetDistanceToNearestPoint({14, 0, 6}), 4.0f, 1e-4f);
    // The point only selects the segment, here 10 to 20; the place on it comes from the parameter
    // 0.5, whatever the point's own share is.
    ExpectPoint(track.InterpolateSegment({12, 0, 0}, 0.5f), {15, 0, 0});
    EXPECT_EQ(track.ReturnZero(3.0f, 4.0f), 0.0f);
}

}  // namespace
