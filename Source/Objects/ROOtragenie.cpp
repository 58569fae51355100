/*
 * Bends a model's first submesh into a travelling sine wave along z by shifting the x of its
 * vertices. Load records the rest x of each vertex; Update advances the phase and, once enough
 * time has built up, has BendMesh write the shifted x back into the mesh. The rest positions must
 * belong to the loaded mesh, so Load begins with Release, which clears them; otherwise a second
 * Load would append to the old list.
 */
#include "Objects/ROOtragenie.h"

#include <algorithm>
#include <cmath>

#include "qmxcore/Mesh.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxmath/MathConstants.h"
#include "qmxxml/XmlUpper.h"

CROOtragenie::CROOtragenie(qmxgame::CGameCore* gameCore)
    : CModelHolderEffect(gameCore, ETransformForm::TakeOver) {}

int CROOtragenie::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                       int extra) {
    Release();
    mModel.Load(*this, properties, modelFile, flags, extra, kModelFlags);
    if (properties != nullptr) {
        mAmplitude = qmxxml::GetAttributeFloat(properties, "Amplituda", mAmplitude);
        // The attribute is a percentage and the field a fraction: 150 is stored as 1.5. The
        // fallback is scaled up first so that the division gives the old value back.
        mZFade = qmxxml::GetAttributeFloat(properties, "StopProcent", mZFade * 100.0f) / 100.0f;
        mSpeed = qmxxml::GetAttributeFloat(properties, "Skorost", mSpeed);
        mDensity = qmxxml::GetAttributeFloat(properties, "KoefSdvigAmplituda", mDensity);
        mRippleAlpha = qmxxml::GetAttributeFloat(properties, "Alpha", mRippleAlpha);
    }
    mModel.SetAlpha(mRippleAlpha);
    qmxgame::CStaticObject3D* model = mModel.Get();
    qmxcore::CMesh* mesh = model != nullptr ? model->GetMesh() : nullptr;
    if (qmxcore::CSubMesh* part = mesh != nullptr ? mesh->GetSubMesh(0) : nullptr) {
        for (const qmxcore::SVertexXYZDiffuseTex1& vertex : part->GetVertices())
            mRestX.push_back(vertex.x);
        mVertexCount = static_cast<int>(mRestX.size());
    }
    return 0;
}

int CROOtragenie::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (mModel.Get() == nullptr)
        return 0;
    mPhase += mSpeed * dt;
    if (!std::isfinite(mPhase))
        mPhase = 0.0f;
    mStepTimer += dt;
    if (!(mStepTimer > kMeshStep))
        return 0;
    // The remainder carries over to the next call, and the mesh is bent once per call however long
    // dt was.
    mStepTimer -= kMeshStep;
    if (!std::isfinite(mStepTimer))
        mStepTimer = 0.0f;
    BendMesh();
    return 0;
}

void CROOtragenie::BendMesh() {
    // Update has already returned if there is no model, so the pointer is used untested here.
    qmxcore::CMesh* mesh = mModel.Get()->GetMesh();
    qmxcore::CSubMesh* part = mesh != nullptr ? mesh->GetSubMesh(0) : nullptr;
    if (part == nullptr)
        return;
    std::vector<qmxcore::SVertexXYZDiffuseTex1>& vertices = part->GetVertices();
    const float extent = mesh->GetBox().max.z - mesh->GetBox().min.z;
    // A flat mesh has no height to carry a wave: it only sways as a whole.
    const bool tall = extent > 0.0f && std::isfinite(extent);
    // The division by 6 is an integer one: 60 vertices give 60 / 6 + 3 = 13, so an extent of 130
    // with density 1 makes k pi / 10, a wave 20 units long.
    const float k =
        tall ? qmxmath::kPi / (extent / static_cast<float>(mVertexCount / 6 + 3)) * mDensity : 0.0f;
    const size_t count = std::min(vertices.size(), mRestX.size());
    for (size_t i = 0; i < count; ++i) {
        const float z = vertices[i].z;
        float f = 1.0f;
        // With mZFade 2, a vertex at z = -extent moves by half the amplitude.
        if (mZFade > 1.0f && tall)
            f = std::min(1.0f, (-z / extent) / mZFade);
        // Each bend starts from the rest x, so shifts do not add up from step to step; z is left
        // alone and can be read from the live mesh.
        vertices[i].x = mRestX[i] + std::sin(mPhase + k * z) * mAmplitude * f;
    }
    part->Changed();
}

int CROOtragenie::Release() {
    mModel.Release();
    mRestX.clear();
    mVertexCount = 0;
    mPhase = 0.0f;
    mStepTimer = 0.0f;
    mRippleAlpha = kDefaultAlpha;
    return 0;
}

void CROOtragenie::SetAlpha(float alpha) {
    qmxgame::CBaseGeometryObject::SetAlpha(alpha);
    mRippleAlpha = alpha;
    mModel.SetAlpha(alpha);
}
