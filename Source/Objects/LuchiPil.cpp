/*
 * Draws a ray mesh whose transparency flickers at random, then scrolling dust passes over the same
 * mesh. Load reads one layer from each Pil element and the flicker ranges from Luchi; Update moves
 * the layer offsets and the level mCurrent, and Render draws with the matrices and material that
 * Update left. The flicker level and the alpha given to SetAlpha stay in separate members and meet
 * in ApplyMaterial, which multiplies them into the mesh's material. Release puts the state back to
 * its defaults and also runs at the start of Load, so a reload begins without leftovers.
 */
#include "Objects/LuchiPil.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Objects/EffectXml.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace luchi_pil {

constexpr const char* kSource = "Source/Objects/LuchiPil";
constexpr uint32_t kTextureNowFlag = 2;
constexpr uint32_t kTwoCoordinates = 2;

// The casts come before the division, since dividing two integers would drop the fraction.
float Unit() {
    return static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
}

// Du and the running offset go into the third row, the same cells Update rewrites each frame. The
// scales are written here alone, so changing them later needs another call.
void SetLayerMatrix(SDustLayer& layer) {
    layer.TextureMatrix = qmxmath::Mat4();
    layer.TextureMatrix.m[0][0] = layer.Su;
    layer.TextureMatrix.m[1][1] = layer.Sv;
    layer.TextureMatrix.m[2][0] = layer.Du;
    layer.TextureMatrix.m[2][1] = layer.VOffset;
    layer.TextureMatrix.m[2][2] = 1.0f;
}

// A negative Min is 0; a Max below 0 or below the Min is the Min; the flag says they differ.
void ReadLevelRange(const TiXmlElement* element, const char* minName, const char* maxName,
                    float& min, float& max, int& flag) {
    min = qmxxml::GetAttributeFloat(element, minName, min);
    max = qmxxml::GetAttributeFloat(element, maxName, max);
    // The negated comparison also catches NaN, which fails every ordering test. The lower bound is
    // settled first because the upper one is measured against it: 0.5 and 0.2 become 0.5 and 0.5
    // with flag 0.
    if (!(min >= 0.0f))
        min = 0.0f;
    if (!(max >= 0.0f) || max < min)
        max = min;
    flag = min != max ? 1 : 0;
}

}  // namespace luchi_pil

CLuchiPil::CLuchiPil(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {}

CLuchiPil::~CLuchiPil() {
    CLuchiPil::Release();
}

int CLuchiPil::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags, int extra) {
    Release();
    int failed = 0;
    qmxcore::CRenderSystem* render = LoadEffectMesh(
        {mGameCore, properties, modelFile, flags, extra, luchi_pil::kSource, L"Load luchi model."},
        mMesh, failed);
    if (render == nullptr)
        return failed;
    // The dust scrolls past the texture's edge: its coordinates wrap.
    mMesh->SetAllTextureClamp(0);
    // A missing or unloadable dust texture does not fail the load: mDust is null and the layers
    // are still drawn, with no texture on stage 1.
    if (qmxxml::HasAttribute(properties, "TexturePil")) {
        const std::wstring texture = qmxxml::GetAttributeText(properties, "TexturePil");
        if (render->LoadTexture(texture.c_str(), mDust, (flags & luchi_pil::kTextureNowFlag) != 0,
                                false) < 0)
            mDust = nullptr;
    }
    for (const TiXmlElement* pil = qmxxml::IterateChildrenElementUpper(properties, "Pil", nullptr);
         pil != nullptr; pil = qmxxml::IterateChildrenElementUpper(properties, "Pil", pil)) {
        SDustLayer layer;
        layer.Du = qmxxml::GetAttributeFloat(pil, "du", 0.0f);
        layer.Su = qmxxml::GetAttributeFloat(pil, "su", 1.0f);
        layer.Sv = qmxxml::GetAttributeFloat(pil, "sv", 1.0f);
        layer.Speed = qmxxml::GetAttributeFloat(pil, "Speed", 0.0f);
        luchi_pil::SetLayerMatrix(layer);
        mLayers.push_back(layer);
    }
    // Without this element both ranges keep the zeros set by Release, so both flags are 0 and the
    // level stays at the material's own alpha.
    if (const TiXmlElement* rays = qmxxml::FirstChildElementUpper(properties, "Luchi")) {
        luchi_pil::ReadLevelRange(rays, "MinDTime", "MaxDTime", mMinDTime, mMaxDTime, mRandDTime);
        luchi_pil::ReadLevelRange(rays, "MinAlpha", "MaxAlpha", mMinAlpha, mMaxAlpha, mRandAlpha);
        mSpeed = qmxxml::GetAttributeFloat(rays, "Speed", mSpeed);
    }
    mRenderSeting = render->GetRenderSetingID(L"MT_LUCHI_PIL");
    SetLocationMatrix3D(mMesh->GetTransform());
    mMaterial = mMesh->GetD3DMaterial(0);
    mCurrent = mTarget = mMaterial.diffuse.a;
    mDirection = 0.0f;
    mRaysAlpha = 1.0f;
    return 0;
}

// A level of 0.6 under an alpha of 0.5 gives 0.3. The product goes into mMaterial while mCurrent
// stays unscaled, so repeated calls do not fade the rays further.
void CLuchiPil::ApplyMaterial() {
    mMaterial.diffuse.a = mRaysAlpha * mCurrent;
    mMaterial.ambient.a = mRaysAlpha * mCurrent;
    if (mMesh != nullptr)
        mMesh->SetD3DMaterial(0, mMaterial);
}

int CLuchiPil::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    for (SDustLayer& layer : mLayers) {
        layer.VOffset -= layer.Speed * dt;
        // One unit is put back once the offset passes -1: -0.95 at speed 0.5 over 0.2 seconds
        // gives -1.05, then -0.05.
        if (layer.VOffset < -1.0f)
            layer.VOffset += 1.0f;
        layer.TextureMatrix.m[2][0] = layer.Du;
        layer.TextureMatrix.m[2][1] = layer.VOffset;
        layer.TextureMatrix.m[2][2] = 1.0f;
        layer.TextureMatrix.m[2][3] = 0.0f;
    }
    // Flicker needs a spread in both the time and the alpha; if either range has equal ends, the
    // material stays as it was last applied.
    if (mRandDTime == 0 || mRandAlpha == 0)
        return 0;
    mChangeTimer += dt;
    // mNextChange is 0 after a load, so the first step picks a target at once. A new target can
    // come before the old one is reached, so the direction is taken from the present level.
    if (mNextChange <= mChangeTimer) {
        mTarget = mMinAlpha + (mMaxAlpha - mMinAlpha) * luchi_pil::Unit();
        mDirection = mCurrent > mTarget ? -1.0f : (mCurrent < mTarget ? 1.0f : 0.0f);
        mChangeTimer = 0.0f;
        mNextChange = mMinDTime + (mMaxDTime - mMinDTime) * luchi_pil::Unit();
    }
    if (mDirection != 0.0f) {
        mCurrent += mDirection * dt * mSpeed;
        // A step can overshoot: 0.50 heading for 0.52 at speed 1 over 0.05 seconds lands on 0.55.
        // The level is set to the target and the direction cleared, or it would run on until the
        // next change.
        if ((mDirection > 0.0f && mTarget <= mCurrent) ||
            (mDirection < 0.0f && mTarget >= mCurrent)) {
            mCurrent = mTarget;
            mDirection = 0.0f;
        }
    }
    ApplyMaterial();
    return 0;
}

int CLuchiPil::Render() {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render == nullptr || mMesh == nullptr)
        return 0;
    render->SetTransform(qmxcore::kTransformWorld, GetTempMatrix());
    render->RenderMesh(mMesh, 0, 1);
    if (mLayers.empty())
        return 0;
    // The dust passes keep the textures bound here: the rays' own on stage 0, the dust on
    // stage 1 (a part's empty second stage would otherwise take the dust's place).
    const qmxcore::CSubMesh* part = mMesh->GetSubMesh(0);
    render->SetTexture(0, part != nullptr ? part->GetTexture(0) : nullptr);
    render->SetTexture(1, mDust);
    render->SetTextureStageState(1, qmxcore::kTssTexCoordIndex, kCameraSpacePosition);
    render->SetTextureStageState(1, qmxcore::kTssTextureTransformFlags, luchi_pil::kTwoCoordinates);
    // Stage 1 holds one matrix at a time, so each layer takes a pass of its own.
    for (const SDustLayer& layer : mLayers) {
        render->SetTransform(qmxcore::kTransformTexture1, layer.TextureMatrix);
        render->BindRenderSeting(mRenderSeting, 1, 0, 1);
        // The part's own material carries the rays' level.
        render->RenderMeshEx(mMesh, 1, 1, 0, 1, 1);
    }
    // Stage 1 gets its own coordinate set back with the transform off, so that later draws do not
    // inherit the dust's mapping.
    render->SetTextureStageState(1, qmxcore::kTssTexCoordIndex, 1);
    render->SetTextureStageState(1, qmxcore::kTssTextureTransformFlags, 0);
    render->SetTexture(1, nullptr);
    return 0;
}

// NaN counts as 1. The material is written at once because Update returns before ApplyMaterial
// when there is no flicker.
void CLuchiPil::SetAlpha(float alpha) {
    mRaysAlpha = std::isnan(alpha) ? 1.0f : std::clamp(alpha, 0.0f, 1.0f);
    ApplyMaterial();
}

int CLuchiPil::LoadTransformForMesh() {
    qmxgame::CBaseGeometryObject::LoadTransformForMesh();
    if (mMesh != nullptr && mMesh->GetSubMeshCount() > 0)
        SetLocationMatrix3D(mMesh->GetTransform());
    return 0;
}

// The render system keeps meshes and textures loaded for as long as they are held.
int CLuchiPil::Load(uint32_t /*flags*/) {
    return 1;
}

int CLuchiPil::UnLoad(uint32_t /*flags*/) {
    return 1;
}

int CLuchiPil::Release() {
    mLayers.clear();
    delete mMesh;
    mMesh = nullptr;
    if (qmxcore::CRenderSystem* render =
            mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr)
        render->ReleaseTexture(mDust);
    mDust = nullptr;
    mMinDTime = mMaxDTime = mMinAlpha = mMaxAlpha = 0.0f;
    mRandDTime = mRandAlpha = 0;
    mChangeTimer = mNextChange = 0.0f;
    mCurrent = mTarget = mDirection = 0.0f;
    mSpeed = 1.0f;
    mMaterial = qmxcore::SMaterial{};
    mRaysAlpha = 1.0f;
    return qmxgame::CBaseGeometryObject::Release();
}
