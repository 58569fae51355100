/*
 * Wraps one named model animation as a scene object that is set up from an XML element. Load reads
 * the settings, fills the game's animation store, creates the clip, places it and starts it
 * through Play, which picks the way of playing from mInfinite and mBlend. Most other methods pass
 * their call on to mAnimation and do little or nothing while it is null. The placement read in
 * Load is kept in mPlacement, because UpdateTempMatrix has to take it out again before the clip
 * gets its world matrix.
 */
#include "Objects/AnimObject3D.h"

#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/ModelAnimation3D.h"
#include "qmxgame/ModelAnimationStore.h"
#include "qmxxml/XmlUpper.h"

namespace anim_object_3d {

constexpr int kEFail = static_cast<int>(0x80004005u);

}  // namespace anim_object_3d

CAnimObject3D::CAnimObject3D(qmxgame::CGameCore* gameCore)
    : qmxgame::CBaseGeometryObject(gameCore) {}

CAnimObject3D::~CAnimObject3D() {
    CAnimObject3D::Release();
}

int CAnimObject3D::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                        int extra) {
    // Besides dropping the old clip this restores the defaults, which serve below as fallbacks for
    // missing attributes: no blending, endless play.
    Release();
    if (mGameCore == nullptr || properties == nullptr)
        return anim_object_3d::kEFail;
    const std::wstring name = qmxxml::GetAttributeText(properties, "NameModel");
    std::wstring file = modelFile != nullptr ? modelFile : L"";
    // The caller's file has priority, and the attribute is read only when none was given.
    if (file.empty())
        file = qmxxml::GetAttributeText(properties, "FileName");
    mBlend = qmxxml::GetAttributeInt(properties, "Blend", mBlend);
    mInfinite = qmxxml::GetAttributeInt(properties, "Infinity", mInfinite);
    if (name.empty() || !qmxxml::HasAttribute(properties, "NameAnimXml"))
        return anim_object_3d::kEFail;
    // The store has to hold the animation file before the clip is looked up by name.
    qmxgame::CModelAnimationStore* store = mGameCore->GetModelAnimationStore();
    if (store == nullptr ||
        !store->Load(L"Data\\Animation\\" + qmxxml::GetAttributeText(properties, "NameAnimXml")))
        return anim_object_3d::kEFail;
    // An element without NameAnim is valid: the load succeeds with no clip, and mAnimation stays
    // null.
    if (!qmxxml::HasAttribute(properties, "NameAnim"))
        return 0;
    mClipName = qmxxml::GetAttributeText(properties, "NameAnim");
    mAnimation = new qmxgame::CModelAnimation3D(mGameCore);
    if (mAnimation->LoadAnimation(mClipName, flags, extra) == 0) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Objects/AnimObject3D", __LINE__,
                            L"Load object anim 3d name = %s", name.c_str());
        delete mAnimation;
        mAnimation = nullptr;
        return anim_object_3d::kEFail;
    }
    // Without a render system mPlacement keeps the identity that Release gave it.
    if (qmxcore::CRenderSystem* render = mGameCore->GetRenderSystem())
        render->GetMatrixTransform(L"", mPlacement, file.c_str(), name.c_str());
    SetLocationMatrix3D(mPlacement);
    // Set before Play, because a blended single play switches the 2D mode off again.
    mAnimation->SetRender2D(1);
    Play();
    return 0;
}

int CAnimObject3D::Load(uint32_t flags) {
    return mAnimation != nullptr ? mAnimation->Load(flags) : 1;
}

int CAnimObject3D::UnLoad(uint32_t flags) {
    return mAnimation != nullptr ? mAnimation->UnLoad(flags) : 1;
}

int CAnimObject3D::Render() {
    if (mAnimation != nullptr)
        mAnimation->Render();
    return 0;
}

int CAnimObject3D::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (mAnimation != nullptr)
        mAnimation->Update(dt, cursor);
    return 0;
}

// The clip is owned here. Deleting null does nothing, so Load and the destructor may call this at
// any time.
int CAnimObject3D::Release() {
    delete mAnimation;
    mAnimation = nullptr;
    mClipName.clear();
    mBlend = 0;
    mInfinite = 1;
    mPlacement = qmxmath::Mat4::Identity();
    return 0;
}

void CAnimObject3D::SetAlpha(float alpha) {
    if (mAnimation != nullptr)
        mAnimation->SetAlpha(alpha);
}

float CAnimObject3D::GetAlpha() const {
    return mAnimation != nullptr ? mAnimation->GetAlpha() : 1.0f;
}

void CAnimObject3D::SetRender2D(int render2D) {
    if (mAnimation != nullptr)
        mAnimation->SetRender2D(render2D);
}

void CAnimObject3D::UpdateTempMatrix() {
    qmxgame::CBaseGeometryObject::UpdateTempMatrix();
    if (mAnimation == nullptr)
        return;
    // The clip's model is placed by its own stored transform, which is also the effect's
    // location: the world handed on leaves it out, so the model is not placed twice.
    qmxmath::Mat4 undo;
    // A placement that cannot be inverted is left in rather than failing.
    if (!mPlacement.Inverse(undo))
        undo = qmxmath::Mat4::Identity();
    // If the object's matrix is a shift by 15 and the placement a shift by 10, the clip gets a
    // shift by 5 and adds its own 10 again.
    mAnimation->SetWorldMatrix3D(undo * GetTempMatrix());
}

int CAnimObject3D::LoadTransformForMesh() {
    qmxgame::CBaseGeometryObject::LoadTransformForMesh();
    if (mAnimation != nullptr)
        mAnimation->LoadTransformForMesh();
    // The stored placement is set last, so it replaces whatever location the base class loaded.
    SetLocationMatrix3D(mPlacement);
    return 1;
}

// Mode 1 stops every clip, mode 0 only one that is not endless, and other modes do nothing. With
// the default mInfinite of 1, mode 0 therefore lets the clip run on.
int CAnimObject3D::Stop(int mode) {
    if (mAnimation != nullptr && (mode == 1 || (mode == 0 && mInfinite == 0)))
        mAnimation->Stop(0);
    return 0;
}

int CAnimObject3D::RenderAsOverlay(float alpha) {
    return mAnimation != nullptr ? mAnimation->RenderAsOverlay(alpha) : 0;
}

// Plays the clip once and follows it with a second Play for the rest pose, which is not blended
// even when the clip is. Callers must have checked mAnimation, as it is used here without a test.
void CAnimObject3D::PlayThenRest(bool blend) {
    if (blend)
        mAnimation->PlayBlend(mClipName, true, false, 0.0f, nullptr, nullptr);
    else
        mAnimation->Play(mClipName, true, false, 0.0f, nullptr, nullptr);
    mAnimation->Play(std::wstring(), false, false, 0.0f, nullptr, nullptr);
}

// The defaults, endless without blending, lead to PlayLoop. Infinity 0 with Blend 1 leads to a
// blended single play, the one case that also turns the 2D mode off.
int CAnimObject3D::Play() {
    if (mAnimation == nullptr)
        return 0;
    if (mInfinite != 0 && mBlend != 0) {
        mAnimation->PlayBlendLoop(mClipName, true, false, 0.0f, nullptr, nullptr);
    } else if (mInfinite != 0) {
        mAnimation->PlayLoop(mClipName, true, false, 0.0f, nullptr, nullptr);
    } else if (mBlend != 0) {
        mAnimation->SetRender2D(0);
        PlayThenRest(true);
    } else {
        PlayThenRest(false);
    }
    return 0;
}

// Ignores mInfinite and mBlend, so even a clip set up as endless plays a single time.
int CAnimObject3D::PlayOnce() {
    if (mAnimation != nullptr)
        PlayThenRest(false);
    return 0;
}

int CAnimObject3D::PlayLoop() {
    if (mAnimation != nullptr)
        mAnimation->PlayLoop(mClipName, true, false, 0.0f, nullptr, nullptr);
    return 0;
}

int CAnimObject3D::PlayBlend() {
    if (mAnimation == nullptr)
        return 0;
    // The blended play queues the rest pose blended too.
    mAnimation->SetRender2D(0);
    mAnimation->PlayBlend(mClipName, true, false, 0.0f, nullptr, nullptr);
    mAnimation->PlayBlend(std::wstring(), false, false, 0.0f, nullptr, nullptr);
    return 0;
}

int CAnimObject3D::PlayBlendLoop() {
    if (mAnimation != nullptr)
        mAnimation->PlayBlendLoop(mClipName, true, false, 0.0f, nullptr, nullptr);
    return 0;
}

void CAnimObject3D::SetRenderSeting(int seting, int flag) {
    if (mAnimation != nullptr)
        mAnimation->SetRenderSeting(seting, flag);
}

int CAnimObject3D::IsState() const {
    return mAnimation != nullptr ? mAnimation->IsState() : 0;
}
