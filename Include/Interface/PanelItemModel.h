#pragma once
// A panel model made from an item's mesh in the logic's item table: a copy of its own, so
// the panel may place, fade and delete it without touching the table.
#include "qmxcore/Mesh.h"
#include "qmxgame/StaticObject3D.h"

class CPanelItemModel : public qmxgame::CStaticObject3D {
public:
    using CStaticObject3D::CStaticObject3D;

    // false (and no mesh) without a mesh to copy.
    bool TakeMesh(const qmxcore::CMesh* mesh) {
        Release();
        mMesh = mesh != nullptr ? mesh->Clone(0) : nullptr;
        LoadTransformForMesh();
        return mMesh != nullptr;
    }
};
