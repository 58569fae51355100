/*
 * Draws a stream effect as one mesh rendered once per scrolling texture layer, with width, length
 * and alpha driven by a small state machine. Load reads the mesh, phase times and layers from XML,
 * SetState starts or ends the stream, and Update moves it through growing, widening, running and
 * thinning. SetState and Update hand over to Rebuild, which turns scales and alphas into
 * mDrawMatrix and the mesh material that Render uses. While the state is off, Update and Render
 * return at once.
 */
#include "Objects/Struya.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace struya_effect {

constexpr const char* kSource = "Source/Objects/Struya";
constexpr int kEFail = static_cast<int>(0x80004005);
constexpr uint32_t kTextureCount2 = 2;

void Error(int line, const wchar_t* message) {
    qmxcore::InitError(message);
    qmxcore::ErrorAddFileAndLine(kSource, line);
    qmxcore::AddDebugError();
}

qmxmath::Mat4 LayerMatrix(float vOffset) {
    qmxmath::Mat4 matrix;
    // Direct3D extends a 2D texture coordinate to (u, v, 1), so the third row acts as an offset
    // and element [2][1] shifts v.
    matrix.m[2][1] = vOffset;
    return matrix;
}

}  // namespace struya_effect

CStruya::CStruya(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {}

CStruya::~CStruya() {
    CStruya::Release();
}

// Starts with Release so that a second call does not add its layers to the old ones. A missing
// render system, element or NameModel returns kEFail; a mesh that fails to load is logged but
// returns 0, leaving mMesh null, which Render and Rebuild check for.
int CStruya::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags, int extra) {
    using struya_effect::Error;
    Release();
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (render == nullptr) {
        Error(__LINE__, L"Null render system");
        return struya_effect::kEFail;
    }
    if (properties == nullptr) {
        Error(__LINE__, L"Null xml element.");
        return struya_effect::kEFail;
    }
    const std::wstring file =
        qmxxml::GetAttributeText(properties, "NameFile", modelFile != nullptr ? modelFile : L"");
    if (!qmxxml::HasAttribute(properties, "NameModel")) {
        Error(__LINE__, L"No find attribute  NameModel");
        return struya_effect::kEFail;
    }
    const std::wstring name = qmxxml::GetAttributeText(properties, "NameModel");
    if (render->LoadMesh(file.c_str(), mMesh, name.c_str(), flags, extra) < 0 || mMesh == nullptr) {
        Error(__LINE__, L"Load struya model.");
        mMesh = nullptr;
        return 0;
    }
    // The fallbacks are the members that Release has just set to 0, so a missing time is 0 and
    // Update passes through that phase without animating it.
    mTimeBegin = qmxxml::GetAttributeFloat(properties, "TimeBegin", mTimeBegin);
    mTime = qmxxml::GetAttributeFloat(properties, "Time", mTime);
    mTimeEnd = qmxxml::GetAttributeFloat(properties, "TimeEnd", mTimeEnd);
    mTimeScale = qmxxml::GetAttributeFloat(properties, "TimeScale", mTimeScale);
    int state = qmxxml::GetAttributeInt(properties, "State", kOff);
    if (state < kOff || state > kRunning)
        state = kOff;
    for (TiXmlElement* layer = qmxxml::IterateChildrenElementUpper(properties, "Struya", nullptr);
         layer != nullptr;
         layer = qmxxml::IterateChildrenElementUpper(properties, "Struya", layer)) {
        SStruyaLayer added;
        added.VOffset = qmxxml::GetAttributeFloat(layer, "dv", 0.0f);
        added.Speed = qmxxml::GetAttributeFloat(layer, "Speed", 0.0f);
        added.TextureMatrix = struya_effect::LayerMatrix(added.VOffset);
        mLayers.push_back(added);
    }
    mStoredTransform = mMesh->GetTransform();
    mDrawMatrix = mStoredTransform * GetWorldMatrix3D();
    mMaterial = mMesh->GetD3DMaterial(0);
    mRenderSeting = render->GetRenderSetingID(L"MT_STRUYA");
    // Off needs no call, because Release left that state. Otherwise the start is immediate, and
    // keepRunning 1 stops the running phase from timing out.
    if (state != kOff)
        SetState(1, state, 1);
    return 0;
}

void CStruya::SetState(int keepRunning, int type, int immediately) {
    mKeepRunning = keepRunning;
    // An off stream has no current shape to continue from, so a start request takes effect at once
    // even without immediately set.
    const bool now = immediately != 0 || mState == kOff;
    switch (type) {
        case 0:
        case 1:
            if (now) {
                mState = type;
                mLengthScale = type == 0 ? 0.2f : 1.0f;
                mWidthScale = 0.5f;
                mStreamAlpha = type == 0 ? 0.0f : 1.0f;
            } else if (mState == kThinning) {
                // Caught while thinning, the stream turns back to growing from its present width
                // and alpha instead of jumping.
                mState = kGrowing;
            }
            break;
        case 2:
            if (now) {
                mState = kRunning;
                mLengthScale = mWidthScale = mStreamAlpha = 1.0f;
            } else if (mState == kThinning) {
                mState = kGrowing;
            }
            break;
        case 3:
            if (immediately != 0) {
                mLengthScale = mWidthScale = mStreamAlpha = 1.0f;
                mState = kThinning;
            } else if (mState == kOff) {
                return;
            } else {
                mState = kThinning;
            }
            break;
        default:
            break;
    }
    mTimer = 0.0f;
    Rebuild();
}

void CStruya::Rebuild() {
    // Works on a fresh copy, so scales do not pile up from frame to frame. Rows 0 and 2 carry the
    // mesh's local x and z axes; row 3, the translation, is not scaled, so the stream keeps its
    // origin.
    qmxmath::Mat4 scaled = mStoredTransform;
    for (int c = 0; c < 4; ++c) {
        scaled.m[0][c] *= mWidthScale;
        scaled.m[2][c] *= mLengthScale;
    }
    mDrawMatrix = scaled * GetWorldMatrix3D();
    const float alpha = mStreamOpacity * mStreamAlpha;
    mMaterial.diffuse.a = alpha;
    mMaterial.ambient.a = alpha;
    if (mMesh != nullptr)
        mMesh->SetD3DMaterial(0, mMaterial);
}

int CStruya::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (mState == kOff)
        return 0;
    switch (mState) {
        case kGrowing: {
            // With mTimeBegin 2 and dt 0.1, d is 0.05: the length gains 0.05 and the alpha 0.25 in
            // this step.
            const float d = mTimeBegin > 0.0f ? dt / mTimeBegin : 0.0f;
            if (mTimeBegin > 0.0f) {
                mLengthScale += d;
                // Without a widening time the width has to grow here, or it would jump to 1 when
                // the next phase ends at once.
                if (mTimeScale == 0.0f)
                    mWidthScale = std::min(1.0f, mWidthScale + d);
                if (mLengthScale >= 1.0f) {
                    mLengthScale = 1.0f;
                    mState = kWidening;
                    mStreamAlpha = 1.0f;
                }
                // Fades in five times faster than it lengthens.
                mStreamAlpha = std::min(1.0f, mStreamAlpha + 5.0f * d);
            } else if (mTimeScale != 0.0f) {
                mTimer = 0.0f;
                mState = kWidening;
                mLengthScale = 1.0f;
                mStreamAlpha = 1.0f;
            } else {
                mTimer = 0.0f;
                mState = kRunning;
                mLengthScale = mWidthScale = mStreamAlpha = 1.0f;
            }
            break;
        }
        case kWidening:
            if (mTimeScale > 0.0f) {
                mWidthScale += dt / mTimeScale;
                if (mWidthScale >= 1.0f) {
                    mWidthScale = 1.0f;
                    mState = kRunning;
                    mTimer = 0.0f;
                }
            } else {
                mState = kRunning;
                mWidthScale = 1.0f;
                mTimer = 0.0f;
            }
            break;
        case kRunning:
            mTimer += dt;
            // The count restarts on each expiry, and an mKeepRunning of exactly 1 holds off the
            // thinning.
            if (mTime <= mTimer) {
                mTimer = 0.0f;
                if (mKeepRunning != 1)
                    mState = kThinning;
            }
            break;
        case kThinning:
            if (mTimeEnd > 0.0f) {
                const float c = dt / mTimeEnd;
                // Opaque until it is down to 0.2 wide, then it fades ten times faster than
                // it narrows, gone before the off width.
                if (mWidthScale <= 0.2f)
                    mStreamAlpha = std::max(0.0f, mStreamAlpha - 10.0f * c);
                // The fade test above saw the width before this step. With mTimeEnd 2 and dt 0.1,
                // c is 0.05, so going from 0.2 to 0.1 takes about two steps, each taking 0.5 off
                // the alpha.
                mWidthScale -= c;
                if (mWidthScale <= 0.1f) {
                    mState = kOff;
                    mWidthScale = 0.1f;
                    mTimer = 0.0f;
                    mStreamAlpha = 0.0f;
                }
            } else {
                mState = kOff;
                mWidthScale = 0.1f;
                mTimer = 0.0f;
                mStreamAlpha = 0.0f;
            }
            break;
        default:
            break;
    }
    for (SStruyaLayer& layer : mLayers) {
        // Wraps by one whole texture, which does not show on a repeating texture: -0.95 less 0.1
        // is -1.05 and becomes -0.05.
        layer.VOffset -= layer.Speed * dt;
        if (layer.VOffset <= -1.0f)
            layer.VOffset += 1.0f;
        layer.TextureMatrix = struya_effect::LayerMatrix(layer.VOffset);
    }
    Rebuild();
    return 0;
}

int CStruya::Render() {
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (mState == kOff || render == nullptr || mMesh == nullptr)
        return 0;
    render->SetTransform(qmxcore::kTransformWorld, mDrawMatrix);
    render->SetTextureStageState(0, qmxcore::kTssTextureTransformFlags,
                                 struya_effect::kTextureCount2);
    for (const SStruyaLayer& layer : mLayers) {
        render->SetTransform(qmxcore::kTransformTexture0, layer.TextureMatrix);
        render->BindRenderSeting(mRenderSeting, 1, 0, 1);
        // The part's own material carries the stream's alpha.
        render->RenderMeshEx(mMesh, 0, 1, 0, 1, 1);
    }
    // Turned off again, or later draws on stage 0 would have their coordinates transformed too.
    render->SetTextureStageState(0, qmxcore::kTssTextureTransformFlags, 0);
    return 0;
}

// The zero step scrolls nothing but reaches Rebuild, which puts the new opacity in the material.
// When off, Update returns early and the opacity waits for the next Rebuild.
void CStruya::SetAlpha(float alpha) {
    mStreamOpacity = std::clamp(alpha, 0.0f, 1.0f);
    mAlpha = mStreamOpacity;
    Update(0.0f);
}

// Mode 0 cuts the stream off at once; with other modes it plays on until its running time is up
// and then thins out.
int CStruya::Stop(int mode) {
    mKeepRunning = 0;
    if (mode == 0)
        mState = kOff;
    return 0;
}

void CStruya::UpdateTempMatrix() {
    qmxgame::CBaseGeometryObject::UpdateTempMatrix();
    mDrawMatrix = mStoredTransform * GetWorldMatrix3D();
}

int CStruya::LoadTransformForMesh() {
    qmxgame::CBaseGeometryObject::LoadTransformForMesh();
    // Without submeshes the earlier transform stays as the base for Rebuild.
    if (mMesh != nullptr && mMesh->GetSubMeshCount() > 0) {
        mStoredTransform = mMesh->GetTransform();
        mDrawMatrix = mStoredTransform * GetWorldMatrix3D();
    }
    return 0;
}

int CStruya::Load(uint32_t /*flags*/) {
    return 1;
}

int CStruya::UnLoad(uint32_t /*flags*/) {
    return 1;
}

// mMesh is owned here; nulling it makes a repeated call harmless.
void CStruya::ReleaseMesh() {
    delete mMesh;
    mMesh = nullptr;
}

// Also the first step of Load, which uses the zeroed times as defaults. The opacity set by
// SetAlpha and mKeepRunning are not reset here.
int CStruya::Release() {
    mLayers.clear();
    ReleaseMesh();
    mTimer = 0.0f;
    mTimeBegin = mTimeEnd = mTimeScale = mTime = 0.0f;
    mLengthScale = 1.0f;
    mWidthScale = 1.0f;
    mState = kOff;
    mStreamAlpha = 0.0f;
    return qmxgame::CBaseGeometryObject::Release();
}
