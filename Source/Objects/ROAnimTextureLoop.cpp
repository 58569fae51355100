/*
 * Plays a run of numbered textures as an animation on one model. The properties overload of Load
 * resets the object through Release, loads the model, reads the timing and then fills mFrames.
 * Update turns elapsed time into a phase within one cycle, the phase into a frame index, and puts
 * that frame on the mesh, so Render has just the model to draw. mPlayState gates Update alone: a
 * stopped or paused object still renders with the texture its mesh last got.
 */
#include "Objects/ROAnimTextureLoop.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

#include "Objects/FrameAnimTextures.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxxml/XmlUpper.h"

namespace ro_anim_texture_loop {

// Bit 2 of the load flags: textures are loaded now.
constexpr uint32_t kLoadTexturesNow = 4;
constexpr size_t kMaxNameChars = 69;

// Color as written: decimal or 0x hexadecimal, all 32 bits.
uint32_t ReadColor(const TiXmlElement* properties, uint32_t fallback) {
    if (!qmxxml::HasAttribute(properties, "Color"))
        return fallback;
    const std::wstring text = qmxxml::GetAttributeText(properties, "Color");
    wchar_t* end = nullptr;
    // Base 0 lets the prefix choose the radix: 255 and 0xFF both give 255, while 010 is octal and
    // gives 8. -1 wraps to 0xFFFFFFFF.
    const unsigned long long value = std::wcstoull(text.c_str(), &end, 0);
    return end == text.c_str() ? fallback : static_cast<uint32_t>(value);
}

std::wstring ReadName(const TiXmlElement* properties, const char* attribute) {
    std::wstring name = qmxxml::GetAttributeText(properties, attribute);
    if (name.size() > kMaxNameChars)
        name.resize(kMaxNameChars);
    return name;
}

}  // namespace ro_anim_texture_loop

CROAnimTextureLoop::CROAnimTextureLoop(qmxgame::CGameCore* gameCore)
    : qmxgame::CBaseGeometryObject(gameCore), mModel(gameCore) {}

CROAnimTextureLoop::~CROAnimTextureLoop() {
    CROAnimTextureLoop::Release();
}

int CROAnimTextureLoop::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                             int extra) {
    // Also restores the defaults that serve as fallbacks below, so an absent attribute does not
    // pick up the value of an earlier Load.
    Release();
    if (properties == nullptr)
        return 0;
    mModel.LoadInPlace(properties, modelFile, flags, extra);
    mFrameCount = qmxxml::GetAttributeInt(properties, "CountKadr", mFrameCount);
    if (mFrameCount > kMaxFrames)
        mFrameCount = kMaxFrames;
    if (mFrameCount < 0)
        mFrameCount = 0;
    // The rate counts cycles, not frames: 20 frames per unit of time over a run of 10 gives 2.0.
    // The clamps must come first, as the clamped count is the divisor; a count of 0 keeps the rate
    // at 1.0.
    if (qmxxml::HasAttribute(properties, "CountKadrSek") && mFrameCount > 0)
        mRate = qmxxml::GetAttributeFloat(properties, "CountKadrSek", 0.0f) /
                static_cast<float>(mFrameCount);
    mDirection = qmxxml::GetAttributeInt(properties, "Napr", mDirection);
    mTextureName = ro_anim_texture_loop::ReadName(properties, "TextreName");
    mTextureName2 = ro_anim_texture_loop::ReadName(properties, "TextreName2");
    mColor = ro_anim_texture_loop::ReadColor(properties, mColor);
    mInfinite = qmxxml::GetAttributeInt(properties, "Infinity", mInfinite);
    if (mInfinite == 0)
        mPlayState = kStateStopped;
    // mColor must be read by now, since ApplyColor takes the tint from it.
    if (qmxgame::CStaticObject3D* model = mModel.Get()) {
        ApplyColor(1.0f);
        qmxcore::CRenderSystem* render =
            mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
        if (qmxxml::HasAttribute(properties, "Material") && render != nullptr &&
            model->GetMesh() != nullptr) {
            const std::wstring seting = qmxxml::GetAttributeText(properties, "Material");
            model->GetMesh()->SetRenderSeting(0, render->GetRenderSetingID(seting.c_str()));
        }
        model->SetRender2D(0);
    }
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    const bool now = (flags & ro_anim_texture_loop::kLoadTexturesNow) != 0;
    // Numbers start at 1 and have at least two digits, slots start at 0: i = 7 between the names
    // fire and _a asks for fire07_a and fills slot 6.
    for (int i = 1; i <= mFrameCount && render != nullptr; ++i) {
        wchar_t number[8];
        std::swprintf(number, 8, L"%.2d", i);
        const std::wstring name = mTextureName + number + mTextureName2;
        qmxcore::CTexture* texture = nullptr;
        // A failed frame does not end the loop; Update tests a slot for null before using it.
        if (AcquireFrameAnimTexture(render, name, now, texture) >= 0)
            mFrames[static_cast<size_t>(i - 1)] = texture;
    }
    return 0;
}

// Unpacks mColor as 0xAARRGGBB into the diffuse, ambient and specular colours of material 0. alpha
// scales the top byte only: 0x80FF0000 with alpha 0.5 gives red 1, green 0, blue 0 and an alpha of
// 128 / 255 * 0.5, about 0.25.
void CROAnimTextureLoop::ApplyColor(float alpha) {
    qmxgame::CStaticObject3D* model = mModel.Get();
    if (model == nullptr || model->GetMesh() == nullptr)
        return;
    const qmxcore::SColorValue color{static_cast<float>((mColor >> 16) & 0xFF) / 255.0f,
                                     static_cast<float>((mColor >> 8) & 0xFF) / 255.0f,
                                     static_cast<float>(mColor & 0xFF) / 255.0f,
                                     static_cast<float>((mColor >> 24) & 0xFF) / 255.0f * alpha};
    qmxcore::SMaterial material = model->GetMesh()->GetD3DMaterial(0);
    material.diffuse = color;
    material.ambient = color;
    material.specular = color;
    model->GetMesh()->SetD3DMaterial(0, material);
}

int CROAnimTextureLoop::Load(uint32_t flags) {
    if ((flags & ro_anim_texture_loop::kLoadTexturesNow) != 0)
        for (qmxcore::CTexture* texture : mFrames)
            if (texture != nullptr)
                texture->Load();
    mModel.Load(flags);
    return 1;
}

int CROAnimTextureLoop::UnLoad(uint32_t flags) {
    // The textures keep their slots, so Update can load them again when their turn comes.
    if ((flags & ro_anim_texture_loop::kLoadTexturesNow) != 0)
        for (qmxcore::CTexture* texture : mFrames)
            if (texture != nullptr)
                texture->UnLoad();
    mModel.UnLoad(flags);
    return 1;
}

int CROAnimTextureLoop::Render() {
    mModel.Render();
    return 0;
}

int CROAnimTextureLoop::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (mPlayState != kStatePlaying || mFrameCount <= 0)
        return 0;
    mPhase += mRate * dt * static_cast<float>(mDirection);
    // Fully wrapped: a long frame, a high rate or a direction other than 1 or -1 may pass
    // several cycles at once.
    if (!std::isfinite(mPhase))
        mPhase = 0.0f;
    else if (mPhase >= 1.0f || mPhase <= -1.0f)
        mPhase = std::fmod(mPhase, 1.0f);
    qmxgame::CStaticObject3D* model = mModel.Get();
    if (model == nullptr)
        return 0;
    // The 0.001 keeps the index below the count: with 10 frames, phase 0.25 gives 9.999 * 0.25 =
    // 2.49, frame 2, and a phase just under 1 gives frame 9.
    const float span = static_cast<float>(mFrameCount) - 0.001f;
    int index = 0;
    // With a positive rate, backward play takes the phase from 0 down towards -1, so adding 1
    // makes phase 0 the last frame. In other directions phase 0 is frame 0.
    if (mDirection == -1)
        index = static_cast<int>(span * (mPhase + 1.0f));
    else
        index = static_cast<int>(span * (mPhase < 0.0f ? mPhase + 1.0f : mPhase));
    if (index < 0)
        index = 0;
    if (index >= mFrameCount)
        index = mFrameCount - 1;
    mFrameIndex = index;
    qmxcore::CTexture* frame = mFrames[static_cast<size_t>(index)];
    if (frame != nullptr && model->GetMesh() != nullptr) {
        // A frame acquired without an immediate load gets its load here, before the mesh uses it.
        frame->Load();
        model->GetMesh()->SetTexture(0, 0, frame);
    }
    return 0;
}

// Covers all slots of mFrames, not just the first mFrameCount. It also runs from the destructor
// and at the start of Load, so it must work on an object that has loaded nothing.
int CROAnimTextureLoop::Release() {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    for (qmxcore::CTexture*& texture : mFrames)
        ReleaseFrameAnimTexture(render, texture);
    mModel.Release();
    mRate = 1.0f;
    mPhase = 0.0f;
    mFrameCount = 0;
    mColor = 0xFFFFFFFFu;
    mDirection = 1;
    mPlayState = kStatePlaying;
    mInfinite = 1;
    mTextureName.clear();
    mTextureName2.clear();
    mFrameIndex = -1;
    return 0;
}

void CROAnimTextureLoop::SetAlpha(float alpha) {
    qmxgame::CBaseGeometryObject::SetAlpha(alpha);
    ApplyColor(alpha);
}

// Rewinds in every case, but stops only for mode 1 or an object that is not endless; otherwise the
// play state stays and the cycle starts over.
int CROAnimTextureLoop::Stop(int mode) {
    if (mode == 1 || mInfinite == 0)
        mPlayState = kStateStopped;
    mPhase = 0.0f;
    return 0;
}

int CROAnimTextureLoop::Pause() {
    mPlayState = kStatePaused;
    return 0;
}

void CROAnimTextureLoop::UpdateTempMatrix() {
    qmxgame::CBaseGeometryObject::UpdateTempMatrix();
    if (qmxgame::CStaticObject3D* model = mModel.Get())
        model->SetWorldMatrix3D(GetTempMatrix());
}

qmxcore::CTexture* CROAnimTextureLoop::GetFrame(int index) const {
    return index >= 0 && index < kMaxFrames ? mFrames[static_cast<size_t>(index)] : nullptr;
}
