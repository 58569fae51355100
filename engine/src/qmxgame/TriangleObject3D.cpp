/*
 * Keeps the mesh's triangles in world space as a flat list of points, three to a triangle, and
 * answers questions about them as seen from above: the height at an x/z position, the area covered
 * and the bounding region. A change of matrix only marks the list and the region as stale. The
 * queries get the list through GetWorldTriangles, which rebuilds it when needed.
 */
#include "qmxgame/TriangleObject3D.h"

#include <cmath>

#include "qmxcore/Mesh.h"

namespace qmxgame {

using qmxmath::Vec3;

namespace {

// Points on an edge count as inside: tolerance in scene units, scaled for big triangles.
constexpr float kEdgeTolerance = 1e-4f;

// Gives twice the signed area of the triangle spanned by two edges in the x/z plane; the sign
// tells the winding. Edges (4, 0) and (0, 4) give 16.
float Cross2(float ax, float az, float bx, float bz) {
    return ax * bz - az * bx;
}

}  // namespace

CTriangleObject3D::CTriangleObject3D(CGameCore* gameCore, CBaseGeometryObject* parent)
    : CStaticObject3D(gameCore, parent) {}

// Nothing is rebuilt here, so moving the object several times between queries costs a single
// rebuild.
void CTriangleObject3D::UpdateTempMatrix() {
    CStaticObject3D::UpdateTempMatrix();
    mDirty = true;
    mRegionStale = true;
}

void CTriangleObject3D::CreateRegion() {
    // Starting from a fresh box drops the points of the previous placement, which Extend alone
    // could not do.
    mRegion = qmxmath::AABBox3();
    for (const Vec3& point : GetWorldTriangles()) {
        mRegion.Extend(point);
    }
    mRegionStale = false;
}

void CTriangleObject3D::Rebuild() const {
    mTriangles.clear();
    // Cleared before the mesh test, so an object without a mesh counts as up to date with an empty
    // list and is not rebuilt on each query.
    mDirty = false;
    if (!mMesh) {
        return;
    }
    for (int s = 0; s < mMesh->GetSubMeshCount(); ++s) {
        const qmxcore::CSubMesh* sub = mMesh->GetSubMesh(s);
        const auto& vertices = sub->GetVertices();
        const auto& indices = sub->GetIndices();
        // A sub-mesh without indices is read vertex by vertex in stored order; vertexAt makes the
        // same choice.
        const size_t count = indices.empty() ? vertices.size() : indices.size();
        auto vertexAt = [&](size_t i) {
            const size_t index = indices.empty() ? i : indices[i];
            const auto& v = vertices[index];
            return qmxmath::TransformCoord({v.x, v.y, v.z}, mTemp);
        };
        auto add = [&](size_t a, size_t b, size_t c) {
            mTriangles.push_back(vertexAt(a));
            mTriangles.push_back(vertexAt(b));
            mTriangles.push_back(vertexAt(c));
        };
        switch (sub->GetPrimitiveType()) {
            case qmxcore::kPrimTriangleList:
                // Writing the test as i + 2 < count avoids subtracting from an unsigned count,
                // which would wrap for fewer than two points. Leftover points are ignored: 7
                // points give two triangles.
                for (size_t i = 0; i + 2 < count; i += 3) {
                    add(i, i + 1, i + 2);
                }
                break;
            case qmxcore::kPrimTriangleStrip:
                // Neighbouring triangles share two points, so 5 points give three triangles. Their
                // winding alternates and is not evened out; the height and area queries below work
                // with either winding.
                for (size_t i = 0; i + 2 < count; ++i) {
                    add(i, i + 1, i + 2);
                }
                break;
            case qmxcore::kPrimTriangleFan:
                // The triangles share point 0: 5 points give (0,1,2), (0,2,3) and (0,3,4).
                for (size_t i = 1; i + 1 < count; ++i) {
                    add(0, i, i + 1);
                }
                break;
            default:
                break;
        }
    }
}

const std::vector<Vec3>& CTriangleObject3D::GetWorldTriangles() const {
    if (mDirty) {
        Rebuild();
    }
    return mTriangles;
}

// Finds the highest surface above or below the point, whose own y is not used. When nothing is
// hit, height is left unchanged.
bool CTriangleObject3D::PickOrthoPointY(const Vec3& point, float& height) const {
    const std::vector<Vec3>& triangles = GetWorldTriangles();
    bool hit = false;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec3& a = triangles[i];
        const Vec3& b = triangles[i + 1];
        const Vec3& c = triangles[i + 2];
        const float area = Cross2(b.x - a.x, b.z - a.z, c.x - a.x, c.z - a.z);
        if (std::fabs(area) < 1e-12f) {
            continue;  // seen edge-on from above
        }
        // Barycentric weights of the point in the triangle's XZ projection.
        const float wa = Cross2(b.x - point.x, b.z - point.z, c.x - point.x, c.z - point.z) / area;
        // Dividing by the signed area makes the weights positive inside for both windings. For a
        // (0,0), b (4,0), c (0,4) and point (1,1), the weights are 8/16 = 0.5, 4/16 = 0.25 and the
        // remaining 0.25. Corner heights 0, 4 and 8 then give 3.
        const float wb = Cross2(c.x - point.x, c.z - point.z, a.x - point.x, a.z - point.z) / area;
        const float wc = 1.0f - wa - wb;
        if (wa < -kEdgeTolerance || wb < -kEdgeTolerance || wc < -kEdgeTolerance) {
            continue;
        }
        const float y = wa * a.y + wb * b.y + wc * c.y;
        // The first hit is taken without a comparison, because height may hold any value the
        // caller left in it.
        if (!hit || y > height) {
            height = y;
            hit = true;
        }
    }
    return hit;
}

bool CTriangleObject3D::PickOrthoPointY(const Vec3& point) const {
    float height = 0.0f;
    return PickOrthoPointY(point, height);
}

// Adds up the triangles one by one, so parts that overlap from above count more than once and
// upright ones add nothing.
float CTriangleObject3D::GetAreaXZ() const {
    const std::vector<Vec3>& triangles = GetWorldTriangles();
    float area = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec3& a = triangles[i];
        const Vec3& b = triangles[i + 1];
        const Vec3& c = triangles[i + 2];
        area += std::fabs(Cross2(b.x - a.x, b.z - a.z, c.x - a.x, c.z - a.z)) * 0.5f;
    }
    return area;
}

}  // namespace qmxgame
