/*
 * Slides a texture over a model's surface by adding a moving offset to the texture coordinates.
 * Load reads the speeds, start offset, alpha and play state; Update advances the offset while the
 * state is playing; Render puts it into the texture matrix of stage 0, draws the model and resets
 * the stage. Pause and Stop change just the state that Update tests, so a halted texture keeps its
 * last offset, while Play starts again from zero in the chosen direction.
 */
#include "Objects/ROMoveTexture.h"

#include <cmath>

#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxxml/XmlUpper.h"

namespace ro_move_texture {

// Texture-transform flags: off, and two coordinates.
constexpr uint32_t kTransformFlagsOff = 0;
constexpr uint32_t kTransformFlagsCount2 = 2;

// An offset kept within (-1, 1): a whole texture width more or less is the same picture.
float WrapOffset(float offset) {
    // NaN plus a step is still NaN, so without this reset one bad step would spoil the offset for
    // good.
    if (!std::isfinite(offset))
        return 0.0f;
    // For example, 1.25 becomes 0.25 and -1.25 becomes -0.25; exactly 1 or -1 passes unchanged.
    if (offset > 1.0f || offset < -1.0f)
        return offset - std::trunc(offset);
    return offset;
}

}  // namespace ro_move_texture

CROMoveTexture::CROMoveTexture(qmxgame::CGameCore* gameCore)
    : CModelHolderEffect(gameCore, ETransformForm::TakeOver) {}

int CROMoveTexture::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                         int extra) {
    // The model is loaded before the null check, so an effect without properties still gets its
    // model.
    mModel.Load(*this, properties, modelFile, flags, extra);
    if (properties == nullptr)
        return 0;
    // Each speed can come under two names, and the earlier result is the fallback of the later
    // read: with Vx 1 and Vu 2, mSpeedU ends as 2.
    mSpeedU = qmxxml::GetAttributeFloat(properties, "Vx", mSpeedU);
    mSpeedV = qmxxml::GetAttributeFloat(properties, "Vy", mSpeedV);
    mSpeedU = qmxxml::GetAttributeFloat(properties, "Vu", mSpeedU);
    mSpeedV = qmxxml::GetAttributeFloat(properties, "Vv", mSpeedV);
    mStartU = qmxxml::GetAttributeFloat(properties, "Dx", mStartU);
    mStartV = qmxxml::GetAttributeFloat(properties, "Dy", mStartV);
    mOffsetU = ro_move_texture::WrapOffset(mStartU);
    mOffsetV = ro_move_texture::WrapOffset(mStartV);
    if (qmxxml::HasAttribute(properties, "Alpha")) {
        mEffectAlpha = qmxxml::GetAttributeFloat(properties, "Alpha", mEffectAlpha);
        mModel.SetAlpha(mEffectAlpha);
    }
    mInfinite = qmxxml::GetAttributeInt(properties, "Infinity", mInfinite);
    // Infinity 0 makes the effect start stopped, but a Play attribute, read afterwards, has the
    // last word.
    if (mInfinite == 0)
        mPlayState = kStateStopped;
    mPlayState = qmxxml::GetAttributeInt(properties, "Play", mPlayState);
    mOverlayPasses = qmxxml::GetAttributeInt(properties, "AsOverlay", mOverlayPasses);
    // The cap bounds how many times Render draws the model in one frame.
    if (mOverlayPasses > kMaxOverlayPasses) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, "Source/Objects/ROMoveTexture",
                            __LINE__, L"ROMoveTexture AsOverlay %d cut to %d", mOverlayPasses,
                            kMaxOverlayPasses);
        mOverlayPasses = kMaxOverlayPasses;
    }
    qmxgame::CStaticObject3D* model = mModel.Get();
    qmxcore::CMesh* mesh = model != nullptr ? model->GetMesh() : nullptr;
    if (mesh != nullptr) {
        if (qmxxml::HasAttribute(properties, "Material") && mGameCore != nullptr &&
            mGameCore->GetRenderSystem() != nullptr) {
            const std::wstring seting = qmxxml::GetAttributeText(properties, "Material");
            mesh->SetRenderSeting(0,
                                  mGameCore->GetRenderSystem()->GetRenderSetingID(seting.c_str()));
        }
        // The offset pushes coordinates outside 0..1, so the texture has to repeat instead of
        // clamping at its edge.
        mesh->SetAllTextureClamp(0);
    }
    return 0;
}

int CROMoveTexture::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (mPlayState != kStatePlaying)
        return 0;
    const float direction = static_cast<float>(mDirection);
    mOffsetU = ro_move_texture::WrapOffset(mOffsetU + mSpeedU * dt * direction);
    mOffsetV = ro_move_texture::WrapOffset(mOffsetV + direction * dt * mSpeedV);
    return 0;
}

int CROMoveTexture::Render() {
    qmxgame::CStaticObject3D* model = mModel.Get();
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (model == nullptr || render == nullptr)
        return 0;
    qmxmath::Mat4 shift = qmxmath::Mat4::Identity();
    // With two coordinates the third matrix row acts as a translation: (u, v) becomes (u +
    // mOffsetU, v + mOffsetV).
    shift(2, 0) = mOffsetU;
    shift(2, 1) = mOffsetV;
    render->SetTransform(qmxcore::kTransformTexture0, shift);
    render->SetTextureStageState(0, qmxcore::kTssTextureTransformFlags,
                                 ro_move_texture::kTransformFlagsCount2);
    if (mOverlayPasses <= 0)
        model->Render();
    else
        for (int i = 0; i < mOverlayPasses; ++i)
            model->RenderAsOverlay(mEffectAlpha);
    // Device state outlives this call; left in place, the shift would also move the stage 0
    // texture of whatever is drawn next.
    render->SetTransform(qmxcore::kTransformTexture0, qmxmath::Mat4::Identity());
    render->SetTextureStageState(0, qmxcore::kTssTextureTransformFlags,
                                 ro_move_texture::kTransformFlagsOff);
    return 0;
}

void CROMoveTexture::SetAlpha(float alpha) {
    qmxgame::CBaseGeometryObject::SetAlpha(alpha);
    // The two alphas multiply: an effect alpha of 0.5 under an object alpha of 0.5 gives the model
    // 0.25.
    mModel.SetAlpha(mEffectAlpha * alpha);
}

int CROMoveTexture::Stop(int mode) {
    // An infinite effect ignores modes other than 1 and plays on.
    if (mode == 1 || mInfinite == 0)
        mPlayState = kStateStopped;
    return 0;
}

int CROMoveTexture::Pause() {
    mPlayState = kStatePaused;
    return 0;
}

int CROMoveTexture::Play(int reverse) {
    // Playback restarts from offset 0, not from the Dx and Dy start offsets.
    mOffsetU = 0.0f;
    mOffsetV = 0.0f;
    mPlayState = kStatePlaying;
    mDirection = reverse != 0 ? -1 : 1;
    return 0;
}
