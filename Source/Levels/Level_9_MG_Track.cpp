// Track geometry of the chips-on-tracks board.
#include "Levels/Level_9_MG.h"

using qmxmath::Vec3;

namespace {

// Distance from the origin serves as a measure of how far out a point lies. The end tests below
// depend on it, so an open track's ends must lie further from the origin than the points next to
// them.
float Far(const Vec3& v) {
    return qmxmath::Length(v);
}

}  // namespace

void CLevel_9_MG::SSpline::Clear() {
    points.clear();
    closed = 0;
}

void CLevel_9_MG::SSpline::AddPoint(const Vec3& point) {
    points.push_back(point);
}

int CLevel_9_MG::SSpline::GetCount() const {
    return static_cast<int>(points.size());
}

// Closed tracks wrap: with six points, -1 gives point 5 and 6 gives point 0. Open tracks hold at
// their first or last point, so callers may ask for one step beyond the end.
Vec3 CLevel_9_MG::SSpline::GetPoint(int index) const {
    const int count = GetCount();
    if (count == 0)
        return {0.0f, 0.0f, 0.0f};
    if (closed != 0) {
        index %= count;
        if (index < 0)
            index += count;
        return points[index];
    }
    if (index >= count)
        return points.back();
    if (index < 0)
        return points.front();
    return points[index];
}

int CLevel_9_MG::SSpline::IsValidIndex(int index) const {
    return closed != 0 || (index >= 0 && index < GetCount()) ? 1 : 0;
}

float CLevel_9_MG::SSpline::ReturnZero(float, float) const {
    return 0.0f;
}

Vec3 CLevel_9_MG::SSpline::InterpolateSegment(const Vec3& point, float t) const {
    const int s = FindSegment(point);
    if (s < 0)
        return {0.0f, 0.0f, 0.0f};
    return GetPoint(s) * (1.0f - t) + GetPoint(s + 1) * t;
}

// Projects onto the segment nearest to the point, with y forced to 0. atEnd is set to 1 when an
// open end is passed but is not cleared otherwise, so the caller must start it at 0.
Vec3 CLevel_9_MG::SSpline::ProjectPoint(const Vec3& point, int& atEnd) const {
    const int s = FindSegment(point);
    if (s < 0)
        return {0.0f, 0.0f, 0.0f};
    const Vec3 a = GetPoint(s);
    const Vec3 b = GetPoint(NextIndex(s));
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float lengthSq = dx * dx + dz * dz;
    const float t =
        lengthSq > 0.0f ? ((point.x - a.x) * dx + (point.z - a.z) * dz) / lengthSq : 0.0f;
    Vec3 proj{a.x + dx * t, 0.0f, a.z + dz * t};
    const int count = GetCount();
    // Only the outer segments of an open track can pass an end.
    if (closed == 0 && (s == 0 || s == count - 2) && Far(proj) > Far(a) && Far(proj) > Far(b)) {
        proj = Far(a) > Far(b) ? a : b;
        atEnd = 1;
    }
    // t is not limited above, so this holds the result on the segment. With a length of 100, a
    // projection 120 from a is past b and becomes b; one 120 from b lies before a and becomes a.
    const float length = qmxmath::Distance(a, b);
    if (length < qmxmath::Distance(a, proj))
        proj = b;
    else if (length < qmxmath::Distance(b, proj))
        proj = a;
    return proj;
}

int CLevel_9_MG::SSpline::ClampToEnds(Vec3& point) const {
    if (closed != 0)
        return 0;
    const int s = FindSegment(point);
    if (s < 0 || (s != 0 && s != GetCount() - 2))
        return 0;
    const Vec3 a = GetPoint(s);
    const Vec3 b = GetPoint(s + 1);
    // Equality counts, so a point that ProjectPoint has already set on the end is still reported
    // as being there.
    if (Far(point) >= Far(a) && Far(point) >= Far(b)) {
        point = Far(a) > Far(b) ? a : b;
        return 1;
    }
    return 0;
}

// Uses plain distance from the segment's start, so a point off the track can give more than 1, and
// one before the start still gives a positive value.
float CLevel_9_MG::SSpline::GetSegmentParam(const Vec3& point) const {
    const int s = FindSegment(point);
    if (s < 0)
        return 0.0f;
    const float length = qmxmath::Distance(GetPoint(s), GetPoint(NextIndex(s)));
    return length > 0.0f ? qmxmath::Distance(GetPoint(s), point) / length : 0.0f;
}

// Gives -1 for an empty track. On a tie the lower index wins, as the comparison is strict.
int CLevel_9_MG::SSpline::FindNearestPoint(const Vec3& point) const {
    int best = -1;
    float bestDistance = 10000000.0f;
    for (int n = 0; n < GetCount(); ++n) {
        const float distance = qmxmath::Distance(points[n], point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = n;
        }
    }
    return best;
}

// Returns the index at which the segment starts, choosing the nearer neighbour of the nearest
// point. On track 0, z 185 is nearest to point 2 at 160, and point 1 at 260 is nearer than point 3
// at 60, so the result is 1; z 135 gives 2. Fewer than two points give -1.
int CLevel_9_MG::SSpline::FindSegment(const Vec3& point) const {
    const int a = FindNearestPoint(point);
    const int count = GetCount();
    if (a == -1 || count < 2)
        return -1;
    // The last point of an open track starts no segment, so the one leading up to it is used.
    if (closed == 0 && a == count - 1)
        return PrevIndex(a);
    const int before = PrevIndex(a);
    const int after = NextIndex(a);
    if (qmxmath::Distance(points[before], point) < qmxmath::Distance(points[after], point))
        return before;
    return a;
}

// How far along the track the projected point is from the nearest track point. ChooseTrack uses
// this as its score.
float CLevel_9_MG::SSpline::GetDistanceToNearestPoint(const Vec3& point) const {
    if (points.empty())
        return 0.0f;
    int atEnd = 0;
    const Vec3 proj = ProjectPoint(point, atEnd);
    return qmxmath::Distance(proj, points[FindNearestPoint(point)]);
}

void CLevel_9_MG::SSpline::SetClosed(int on) {
    closed = on;
}

// NextIndex and PrevIndex wrap whether or not the track is closed, so callers have to treat open
// ends themselves.
int CLevel_9_MG::SSpline::NextIndex(int index) const {
    const int count = GetCount();
    return count > 0 ? (index + 1) % count : -1;
}

int CLevel_9_MG::SSpline::PrevIndex(int index) const {
    const int count = GetCount();
    if (count == 0)
        return -1;
    index -= 1;
    while (index < 0)
        index += count;
    return index % count;
}
