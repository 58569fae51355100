/*
 * Draws lightning-like flashes: a set of models whose opacity follows a fixed curve over the time
 * since the last flash. Update advances the timer, and when it passes the randomly drawn interval
 * it plays a random sound, sets the timer back to 0 and draws the next interval and brightness.
 * Render keeps no state of its own but reads that timer and picks the stage of the curve from it.
 * Model, opacity and flag tables share one slot number, given out in the order of the Obj
 * elements.
 */
#include "Objects/ROMolnia.h"

#include <algorithm>

#include "qmxcore/InputSystem.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxsound/SoundSystem.h"
#include "qmxxml/XmlUpper.h"

namespace ro_molnia {

constexpr uint32_t kSceneModelFlags = 8;
constexpr float kSoundFade = 0.5f;

float Unit() {
    return static_cast<float>(qmxcore::Rand()) / 32767.0f;
}

bool IsOverlay(const std::wstring& type) {
    // Works on an upper-case copy, so the case used in the properties does not matter.
    std::wstring upper = type;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::towupper);
    return upper == L"OVERLAY";
}

}  // namespace ro_molnia

CROMolnia::CROMolnia(qmxgame::CGameCore* gameCore) : CModelNamesEffect(gameCore) {
    mModelAlpha.fill(1.0f);
}

CROMolnia::~CROMolnia() {
    CROMolnia::Release();
}

int CROMolnia::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags, int extra) {
    // Clears the previous content and restores the defaults that serve as fallbacks below.
    Release();
    if (properties == nullptr || mGameCore == nullptr)
        return 0;
    if (const TiXmlElement* base = qmxxml::FirstChildElementUpper(properties, "BaseProperties")) {
        mTime1 = qmxxml::GetAttributeFloat(base, "Time1", mTime1);
        mTime2 = qmxxml::GetAttributeFloat(base, "Time2", mTime2);
        mAlpha1 = qmxxml::GetAttributeFloat(base, "Alpha1", mAlpha1);
        mAlpha2 = qmxxml::GetAttributeFloat(base, "Alpha2", mAlpha2);
        mTimeKoef = qmxxml::GetAttributeFloat(base, "TimeKoef", mTimeKoef);
    }
    for (const TiXmlElement* sound =
             qmxxml::IterateChildrenElementUpper(properties, "Sound", nullptr);
         sound != nullptr && mSoundCount < kMaxSounds;
         sound = qmxxml::IterateChildrenElementUpper(properties, "Sound", sound)) {
        std::wstring name = qmxxml::GetAttributeText(sound, "File");
        if (name.size() > kMaxSoundChars)
            name.resize(kMaxSoundChars);
        mSounds[static_cast<size_t>(mSoundCount++)] = name;
    }
    qmxcore::CRenderSystem* render = mGameCore->GetRenderSystem();
    for (const TiXmlElement* obj = qmxxml::IterateChildrenElementUpper(properties, "Obj", nullptr);
         obj != nullptr && mModelCount < kMaxModels;
         obj = qmxxml::IterateChildrenElementUpper(properties, "Obj", obj)) {
        // The slot is counted before the model loads, so a failure leaves a null entry instead of
        // shifting the later ones. Render gives slot 3 special treatment, and this keeps it the
        // fourth Obj element.
        const size_t slot = static_cast<size_t>(mModelCount++);
        const std::wstring file =
            qmxxml::GetAttributeText(obj, "FileModel", modelFile != nullptr ? modelFile : L"");
        const std::wstring name = qmxxml::GetAttributeText(obj, "Model");
        mModelAlpha[slot] = qmxxml::GetAttributeFloat(obj, "Alpha", 1.0f);
        mIsMoln[slot] = qmxxml::GetAttributeInt(obj, "IsMoln", 0);
        auto* model = new qmxgame::CStaticObject3D(mGameCore);
        if (model->LoadModel(file.c_str(), name.c_str(), flags | ro_molnia::kSceneModelFlags,
                             extra) == 0) {
            delete model;
            continue;
        }
        mModels[slot] = model;
        if (ro_molnia::IsOverlay(qmxxml::GetAttributeText(obj, "Type")) && render != nullptr) {
            const int seting = render->GetRenderSetingID(L"MT_TEXTURE_ALPHA_SMOOTH_OVERLAY");
            // The overlay setting goes on each submesh, as one mesh may hold several.
            if (qmxcore::CMesh* mesh = model->GetMesh())
                for (int i = 0; i < mesh->GetSubMeshCount(); ++i)
                    mesh->SetRenderSeting(i, seting);
            model->SetRender2D(0);
        }
    }
    mNextFlash = mTime1 + ro_molnia::Unit() * (mTime2 - mTime1);
    // The timer starts at a random point of the first interval. With an interval of 1 and a draw
    // of 0.3 it starts at 0.3, so the first frame can fall in the middle of a flash.
    mTimer = ro_molnia::Unit() * mNextFlash;
    mIntensity = mAlpha1 + ro_molnia::Unit() * (mAlpha2 - mAlpha1);
    return 0;
}

int CROMolnia::Load(uint32_t flags) {
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            model->Load(flags);
    return 1;
}

int CROMolnia::UnLoad(uint32_t flags) {
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            model->UnLoad(flags);
    qmxsound::CSoundSystem* sound = mGameCore != nullptr ? mGameCore->GetSoundSystem() : nullptr;
    // Every listed sound is stopped, since the one picked last is not remembered.
    for (int i = 0; i < mSoundCount && sound != nullptr; ++i)
        sound->Stop(mSounds[static_cast<size_t>(i)], ro_molnia::kSoundFade);
    return 1;
}

int CROMolnia::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    const qmxcore::CInputSystem* input =
        mGameCore != nullptr ? mGameCore->GetInputSystem() : nullptr;
    // The key moves the timer up to the threshold. The comparison below is strict, so the flash
    // comes once time advances, in this same call for a positive step.
    if (input != nullptr && mSoundCount > 0 && input->IsVKey(kFlashKey, 4))
        mTimer = mNextFlash;
    // The factor scales the whole curve as well as the wait: at 2, a step of 0.05 counts as 0.1
    // and a flash lasts half as long.
    mTimer += mTimeKoef * dt;
    if (mNextFlash < mTimer) {
        qmxsound::CSoundSystem* sound =
            mGameCore != nullptr ? mGameCore->GetSoundSystem() : nullptr;
        if (mSoundCount > 0 && sound != nullptr)
            sound->Play(mSounds[static_cast<size_t>(qmxcore::Rand() % mSoundCount)], 0.0f, 1);
        // Zero is the start of the curve in Render. An interval shorter than 0.8 cuts the tail
        // off, because the next flash resets the timer first.
        mTimer = 0.0f;
        mNextFlash = mTime1 + ro_molnia::Unit() * (mTime2 - mTime1);
        mIntensity = mAlpha1 + ro_molnia::Unit() * (mAlpha2 - mAlpha1);
    }
    return 0;
}

// The index is not checked, so callers must stay below mModelCount. Opacity is set right before
// drawing because Render may draw one model twice in a frame with different values.
void CROMolnia::Draw(int index, float alpha) {
    qmxgame::CStaticObject3D* model = mModels[static_cast<size_t>(index)];
    if (model == nullptr)
        return;
    if (model->GetMesh() != nullptr)
        model->GetMesh()->SetAlphaAll(alpha);
    model->Render();
}

int CROMolnia::Render() {
    const float t = mTimer;
    const float a = mObjectAlpha;
    // For the first 0.2 the models are drawn at the object's own opacity, and the pulse below is
    // drawn over them.
    if (t < 0.2f)
        for (int i = 0; i < mModelCount; ++i)
            Draw(i, a);
    if (t < 0.43f) {
        const float e = t / 0.43f;
        for (int i = 0; i < mModelCount; ++i) {
            // A parabola that is 0 at both ends and 1 in the middle, at t = 0.215.
            float f = 4.0f * e * (1.0f - e);
            // The fourth model brightens twice as fast and is held at full: at e = 0.25 the others
            // get 0.75, while it gets 1.5, cut to 1.
            if (i == 3)
                f *= 2.0f;
            f = std::min(f, 1.0f);
            Draw(i, mModelAlpha[static_cast<size_t>(i)] * f * mIntensity * a);
        }
    } else if (t > 0.43f && t < 0.57f) {
        const float u = (t - 0.43f) / 0.14f;
        const float g = 4.0f * u * (1.0f - u);
        for (int i = 0; i < mModelCount; ++i)
            Draw(i, mModelAlpha[static_cast<size_t>(i)] * g * mIntensity * a);
    } else if (t > 0.57f && t < 0.8f) {
        const float g = 0.5f * (1.0f - (t - 0.57f) / 0.23f);
        for (int i = 0; i < mModelCount; ++i)
            if (mIsMoln[static_cast<size_t>(i)] != 0)
                Draw(i, mModelAlpha[static_cast<size_t>(i)] * g * mIntensity * a);
    }
    return 0;
}

void CROMolnia::SetAlpha(float alpha) {
    // Only stored: Render multiplies it into every pass, and a value put on the meshes here would
    // be overwritten by Draw.
    mObjectAlpha = alpha;
}

void CROMolnia::UpdateTempMatrix() {
    CModelNamesEffect::UpdateTempMatrix();
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            model->SetWorldMatrix3D(GetTempMatrix());
}

int CROMolnia::Release() {
    // Nulling each pointer lets Release run again, from Load or the destructor, without a double
    // delete.
    for (qmxgame::CStaticObject3D*& model : mModels) {
        delete model;
        model = nullptr;
    }
    for (std::wstring& sound : mSounds)
        sound.clear();
    mSoundCount = 0;
    mModelAlpha.fill(1.0f);
    mIsMoln.fill(0);
    mModelCount = 0;
    mTime1 = mTime2 = 1.0f;
    mAlpha1 = 0.5f;
    mAlpha2 = 1.0f;
    mTimer = 0.0f;
    mNextFlash = 1.0f;
    mIntensity = 1.0f;
    mObjectAlpha = 1.0f;
    mTimeKoef = 1.0f;
    return 0;
}

void CROMolnia::GetModelNames(std::vector<std::wstring>& names) {
    names.clear();
    // Slots whose model failed to load are skipped, so positions in the list need not match slot
    // numbers.
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr && model->GetMesh() != nullptr)
            names.push_back(model->GetMesh()->GetName());
}

const std::wstring& CROMolnia::GetSound(int index) const {
    static const std::wstring kNone;
    return index >= 0 && index < kMaxSounds ? mSounds[static_cast<size_t>(index)] : kNone;
}

qmxgame::CStaticObject3D* CROMolnia::GetModel(int index) const {
    return index >= 0 && index < kMaxModels ? mModels[static_cast<size_t>(index)] : nullptr;
}

// Outside the table the answer is 0, while an unused slot inside it gives the default of 1.
float CROMolnia::GetModelAlpha(int index) const {
    return index >= 0 && index < kMaxModels ? mModelAlpha[static_cast<size_t>(index)] : 0.0f;
}

int CROMolnia::IsMoln(int index) const {
    return index >= 0 && index < kMaxModels ? mIsMoln[static_cast<size_t>(index)] : 0;
}
