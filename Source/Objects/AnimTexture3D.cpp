/*
 * Shows a mesh whose texture changes at a fixed interval, like a flip book. Load reads the mesh
 * and a numbered run of textures from an XML element, Update turns elapsed time into mFrameIndex,
 * and Render binds that texture and draws the mesh. The textures are acquired and released through
 * the FrameAnimTextures functions, while the mesh is owned and deleted here. Bit 2 of the load
 * flags decides whether texture data is loaded at once or left for a later Load(flags).
 */
#include "Objects/AnimTexture3D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Objects/FrameAnimTextures.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace anim_texture_3d {

constexpr int kEFail = static_cast<int>(0x80004005u);
// Bit 2 of the load flags: textures are loaded now.
constexpr uint32_t kLoadTexturesNow = 4;

// Returns the error code, so a caller can log and leave in one statement.
int Fail(int line, const wchar_t* message) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Objects/AnimTexture3D", line, L"%s",
                        message);
    return kEFail;
}

}  // namespace anim_texture_3d

CAnimTexture3D::CAnimTexture3D(qmxgame::CGameCore* gameCore)
    : qmxgame::CBaseGeometryObject(gameCore) {}

CAnimTexture3D::~CAnimTexture3D() {
    CAnimTexture3D::Release();
}

int CAnimTexture3D::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                         int extra) {
    // Also sets mInterval to 0, the fallback when DeltaTime is missing; Update then stays on the
    // first frame.
    Release();
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render == nullptr)
        return anim_texture_3d::Fail(__LINE__, L"Null render system");
    if (properties == nullptr)
        return anim_texture_3d::Fail(__LINE__, L"Null xml element.");
    if (!qmxxml::HasAttribute(properties, "NameModel"))
        return anim_texture_3d::Fail(__LINE__, L"No find attribute NameModel");
    // Here the attribute has priority and the caller's file is only the fallback.
    const std::wstring file =
        qmxxml::GetAttributeText(properties, "NameFile", modelFile != nullptr ? modelFile : L"");
    const std::wstring name = qmxxml::GetAttributeText(properties, "NameModel");
    if (render->LoadMesh(file.c_str(), mMesh, name.c_str(), flags, extra) < 0 || mMesh == nullptr) {
        // The pointer may have been set even though the call failed, so it is deleted and cleared.
        delete mMesh;
        mMesh = nullptr;
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Objects/AnimTexture3D", __LINE__,
                            L"Load animation texture mesh model.");
        return 0;
    }
    if (!qmxxml::HasAttribute(properties, "BaseTexture"))
        return anim_texture_3d::Fail(__LINE__, L"No find attribute BaseTexture");
    const std::wstring base = qmxxml::GetAttributeText(properties, "BaseTexture");
    const std::wstring extension = qmxxml::GetAttributeText(properties, "ExtTexture", L".tga");
    const bool now = (flags & anim_texture_3d::kLoadTexturesNow) != 0;
    for (int i = 1; i <= kMaxFrames; ++i) {
        // Numbers below 10 get a leading zero: base Fire gives Fire03.tga and Fire12.tga. The
        // first frame that cannot be acquired ends the run.
        const std::wstring frame = base + (i < 10 ? L"0" : L"") + std::to_wstring(i) + extension;
        qmxcore::CTexture* texture = nullptr;
        if (AcquireFrameAnimTexture(render, frame, now, texture) < 0 || texture == nullptr)
            break;
        mFrames.push_back(texture);
    }
    mInterval = qmxxml::GetAttributeFloat(properties, "DeltaTime", mInterval);
    if (qmxxml::HasAttribute(properties, "Render")) {
        const std::wstring seting = qmxxml::GetAttributeText(properties, "Render");
        mMesh->SetRenderSeting(0, render->GetRenderSetingID(seting.c_str()));
    }
    const float alpha = qmxxml::GetAttributeFloat(properties, "Alpha", 1.0f);
    // NaN is handled first because clamp would hand it back unchanged.
    mMesh->SetAlphaAll(std::isnan(alpha) ? 1.0f : std::clamp(alpha, 0.0f, 1.0f));
    // Set only when loading has come this far; after an earlier return it is still 0, which stops
    // both Update and Render.
    mFrameCount = static_cast<int>(mFrames.size());
    SetLocationMatrix3D(mMesh->GetTransform());
    return 0;
}

// The mesh gets the flags in any case, the frames are touched only when the texture bit is set.
int CAnimTexture3D::Load(uint32_t flags) {
    if ((flags & anim_texture_3d::kLoadTexturesNow) != 0)
        for (qmxcore::CTexture* texture : mFrames)
            texture->Load();
    if (mMesh != nullptr)
        mMesh->Load(flags);
    return 1;
}

int CAnimTexture3D::UnLoad(uint32_t flags) {
    if ((flags & anim_texture_3d::kLoadTexturesNow) != 0)
        for (qmxcore::CTexture* texture : mFrames)
            texture->UnLoad();
    if (mMesh != nullptr)
        mMesh->UnLoad(flags);
    return 1;
}

int CAnimTexture3D::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    // Written as a negated comparison so that a NaN interval is refused along with zero and
    // negative ones. It also protects the modulo by mFrameCount below.
    if (mFrameCount == 0 || !(mInterval > 0.0f))
        return 0;
    mTimer += dt;
    // An infinite or NaN timer would never recover by itself, so it starts again from 0.
    if (!std::isfinite(mTimer)) {
        mTimer = 0.0f;
        return 0;
    }
    if (mTimer < mInterval)
        return 0;
    // Whole intervals at once: a tiny interval must not loop once per frame passed.
    const double steps = std::floor(static_cast<double>(mTimer) / mInterval);
    mTimer = static_cast<float>(mTimer - steps * mInterval);
    // Reduced while still a double, since a huge step count would not fit into an int.
    int advance = static_cast<int>(std::fmod(steps, static_cast<double>(mFrameCount)));
    // Rounding back to float can leave a whole interval in the timer, which then counts as one
    // more frame. Advance may so reach mFrameCount; the modulo below takes care of that.
    if (mTimer >= mInterval) {
        mTimer -= mInterval;
        ++advance;
    }
    if (mTimer < 0.0f)
        mTimer = 0.0f;
    mFrameIndex = (mFrameIndex + advance) % mFrameCount;
    return 0;
}

int CAnimTexture3D::Render() {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    // With no frames the index 0 already fails the upper bound, so mFrames is not read when empty.
    if (render == nullptr || mMesh == nullptr || mFrameIndex < 0 || mFrameIndex >= mFrameCount)
        return 0;
    if (GetRender2D() != 0)
        render->SetTransform3DWorld2D(GetTempMatrix(), 1);
    else
        render->SetTransform(qmxcore::kTransformWorld, GetTempMatrix());
    render->SetTexture(0, mFrames[static_cast<size_t>(mFrameIndex)]);
    render->RenderMeshEx(mMesh, 1, 0, 1, 1, 1);
    return 0;
}

// The frames go back through ReleaseFrameAnimTexture, the counterpart of the call that acquired
// them, and are not deleted directly.
int CAnimTexture3D::Release() {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    for (qmxcore::CTexture*& texture : mFrames)
        ReleaseFrameAnimTexture(render, texture);
    mFrames.clear();
    delete mMesh;
    mMesh = nullptr;
    mTimer = 0.0f;
    mInterval = 0.0f;
    mFrameIndex = 0;
    mFrameCount = 0;
    return 0;
}

void CAnimTexture3D::SetAlpha(float alpha) {
    qmxgame::CBaseGeometryObject::SetAlpha(alpha);
    if (mMesh != nullptr)
        mMesh->SetAlphaAll(alpha);
}
