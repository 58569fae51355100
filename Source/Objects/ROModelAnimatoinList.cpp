/*
 * Shows a resting model and, after random pauses, plays one of up to ten animation clips in its
 * place. The properties Load fills a table of clips and names that share one slot number, and
 * Update counts the pause down and picks the next slot through PlayClip. The current slot, or -1
 * for none, is the state that Update, PlayClip and Render share: while it names a loaded clip,
 * Render draws that clip, otherwise the resting model. A click can start its own clip at once, and
 * Stop(2) freezes the cycle until properties are loaded again.
 */
#include "Objects/ROModelAnimatoinList.h"

#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/ModelAnimation3D.h"
#include "qmxgame/ModelAnimationStore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxmath/Mat4.h"
#include "qmxxml/XmlUpper.h"

namespace ro_model_animatoin_list {

constexpr uint32_t kSceneModelFlags = 8;
constexpr uint32_t kClipFlags = 3;

// Scales Rand() by 32767, so 0 gives 0 and 32767 gives 1.
float Unit() {
    return static_cast<float>(qmxcore::Rand()) / 32767.0f;
}

}  // namespace ro_model_animatoin_list

CROModelAnimatoinList::CROModelAnimatoinList(qmxgame::CGameCore* gameCore)
    : CModelNamesEffect(gameCore) {}

CROModelAnimatoinList::~CROModelAnimatoinList() {
    CROModelAnimatoinList::Release();
}

// Linear pick between the two limits: with mT1 1, mT2 2 and a draw of 0.25 the pause is 1.25.
float CROModelAnimatoinList::DrawPause() const {
    return mT1 + ro_model_animatoin_list::Unit() * (mT2 - mT1);
}

int CROModelAnimatoinList::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                                int extra) {
    Release();
    // Release leaves this flag alone, so a reload has to lift an earlier Stop here.
    mStopped = 0;
    if (properties == nullptr || mGameCore == nullptr)
        return 0;
    const std::wstring sceneFile = modelFile != nullptr ? modelFile : L"";
    const int smooth = qmxxml::GetAttributeInt(properties, "Smooth", 0);
    bool placed = false;
    qmxmath::Vec3 position;
    if (const TiXmlElement* pos = qmxxml::FirstChildElementUpper(properties, "Pos")) {
        const std::wstring name = qmxxml::GetAttributeText(pos, "NameModel");
        qmxmath::Mat4 transform;
        qmxcore::CRenderSystem* render = mGameCore->GetRenderSystem();
        // The position counts only if the named model's matrix was found; otherwise placed stays
        // false and no model is moved.
        if (render != nullptr && !name.empty() &&
            render->GetMatrixTransform(L"", transform, sceneFile.c_str(), name.c_str()) >= 0) {
            position = transform.GetTranslation();
            placed = true;
        }
    }
    if (const TiXmlElement* model = qmxxml::FirstChildElementUpper(properties, "Model")) {
        // Release has just restored the defaults, so a missing attribute keeps 1 for T1 and 2 for
        // T2.
        mT1 = qmxxml::GetAttributeFloat(model, "T1", mT1);
        mT2 = qmxxml::GetAttributeFloat(model, "T2", mT2);
        mRestName = qmxxml::GetAttributeText(model, "NameModel");
        const std::wstring file = qmxxml::GetAttributeText(model, "FileModel", sceneFile);
        if (!mRestName.empty()) {
            mRest = new qmxgame::CStaticObject3D(mGameCore);
            if (mRest->LoadModel(file.c_str(), mRestName.c_str(),
                                 flags | ro_model_animatoin_list::kSceneModelFlags, extra) == 0) {
                // A rest model that fails to load leaves a null pointer, and Render then draws
                // nothing between clips.
                delete mRest;
                mRest = nullptr;
            }
        }
    }
    qmxgame::CModelAnimationStore* store = mGameCore->GetModelAnimationStore();
    for (const TiXmlElement* anim =
             qmxxml::IterateChildrenElementUpper(properties, "Anim", nullptr);
         anim != nullptr; anim = qmxxml::IterateChildrenElementUpper(properties, "Anim", anim)) {
        std::wstring name = qmxxml::GetAttributeText(anim, "Name");
        if (mClipCount >= kMaxClips) {
            // The table holds ten; the rest would overrun it.
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning,
                                "Source/Objects/ROModelAnimatoinList", __LINE__,
                                L"More than %d clips: %s left out", kMaxClips, name.c_str());
            // Going on instead of leaving the loop gives each surplus clip its own warning.
            continue;
        }
        if (name.size() > kMaxClipNameChars)
            name.resize(kMaxClipNameChars);
        // The slot is taken before the clip loads, so a failed clip keeps its name and number but
        // has a null pointer. Slots therefore follow the order of the Anim elements, and a random
        // pick may land on an empty one.
        const int slot = mClipCount++;
        mClipNames[static_cast<size_t>(slot)] = name;
        // The store reads its file first, before the clip below asks for its animation by name.
        if (qmxxml::HasAttribute(anim, "File") && store != nullptr)
            store->Load(L"Data\\Animation\\" + qmxxml::GetAttributeText(anim, "File"));
        const int click = qmxxml::GetAttributeInt(anim, "Click", 0);
        // The last Anim with a nonzero Click wins. With none, mClickClip stays 0 and a click plays
        // the first slot.
        if (click != 0) {
            mClickMode = click;
            mClickClip = slot;
        }
        auto* clip = new qmxgame::CModelAnimation3D(mGameCore);
        if (clip->LoadAnimation(name, ro_model_animatoin_list::kClipFlags, 0) == 0) {
            delete clip;
            continue;
        }
        mClips[static_cast<size_t>(slot)] = clip;
    }
    if (placed) {
        const int render2D = smooth != 0 ? 0 : 1;
        if (mRest != nullptr) {
            mRest->SetPosition3D(position);
            mRest->SetRender2D(render2D);
        }
        for (qmxgame::CModelAnimation3D* clip : mClips)
            if (clip != nullptr) {
                clip->SetPosition3D(position);
                clip->SetRender2D(render2D);
            }
    }
    return 0;
}

int CROModelAnimatoinList::Load(uint32_t flags) {
    if (mRest != nullptr) {
        mRest->Load(flags);
        return 1;
    }
    for (qmxgame::CModelAnimation3D* clip : mClips)
        if (clip != nullptr)
            clip->Load(flags);
    // The first wait is a random part of a full pause, so several such objects need not start
    // together: a pause of 1.5 and a draw of 0.5 give 0.75.
    mPauseTimer = ro_model_animatoin_list::Unit() * DrawPause();
    mCurrent = -1;
    return 1;
}

int CROModelAnimatoinList::UnLoad(uint32_t flags) {
    if (mRest != nullptr) {
        mRest->UnLoad(flags);
        return 1;
    }
    for (qmxgame::CModelAnimation3D* clip : mClips)
        if (clip != nullptr)
            clip->UnLoad(flags);
    return 1;
}

// An empty or out-of-range slot ends in -1, which brings the resting model back.
void CROModelAnimatoinList::PlayClip(int index) {
    qmxgame::CModelAnimation3D* clip = GetClip(index);
    if (clip == nullptr) {
        mCurrent = -1;
        return;
    }
    mCurrent = index;
    clip->Play(mClipNames[static_cast<size_t>(index)], true, false, 0.0f);
}

int CROModelAnimatoinList::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (mStopped != 0)
        return 0;
    // The pause timer stands still while a clip plays, so the pause is counted from the clip's
    // end.
    if (qmxgame::CModelAnimation3D* clip = GetClip(mCurrent)) {
        clip->Update(dt, cursor);
        if (clip->IsState() == 2)
            mCurrent = -1;
        return 0;
    }
    mCurrent = -1;
    mPauseTimer -= dt;
    // The count test also guards the modulo below against division by zero.
    if (mPauseTimer >= 0.0f || mClipCount <= 0)
        return 0;
    // The new pause replaces the timer, so time overshot in this frame is dropped.
    mPauseTimer = DrawPause();
    int index = qmxcore::Rand() % mClipCount;
    // In click mode 2 the click clip is kept out of the random picks. With a single clip the loop
    // would never end, hence the test for more than one.
    if (mClickMode == 2 && mClipCount > 1)
        while (index == mClickClip)
            index = qmxcore::Rand() % mClipCount;
    PlayClip(index);
    return 0;
}

// Replaces whatever clip is current and draws a fresh pause, which starts to count once the click
// clip is over.
int CROModelAnimatoinList::PlayClickAnim() {
    mPauseTimer = DrawPause();
    // An empty slot never becomes current: Update and Render would have nothing to use.
    PlayClip(mClickClip);
    return 0;
}

int CROModelAnimatoinList::Render() {
    if (qmxgame::CModelAnimation3D* clip = GetClip(mCurrent))
        clip->Render();
    else if (mRest != nullptr)
        mRest->Render();
    return 0;
}

// Frees the models and returns every setting to the default that Load uses as its fallback. It can
// run repeatedly, since the pointers are nulled after deletion.
int CROModelAnimatoinList::Release() {
    delete mRest;
    mRest = nullptr;
    for (qmxgame::CModelAnimation3D*& clip : mClips) {
        delete clip;
        clip = nullptr;
    }
    for (std::wstring& name : mClipNames)
        name.clear();
    mRestName.clear();
    mPauseTimer = 0.0f;
    mT1 = 1.0f;
    mT2 = 2.0f;
    mClipCount = 0;
    mCurrent = -1;
    mClickMode = 0;
    mClickClip = 0;
    return 0;
}

void CROModelAnimatoinList::SetAlpha(float alpha) {
    CModelNamesEffect::SetAlpha(alpha);
    if (mRest != nullptr && mRest->GetMesh() != nullptr)
        mRest->GetMesh()->SetAlphaAll(alpha);
    for (qmxgame::CModelAnimation3D* clip : mClips)
        if (clip != nullptr)
            clip->SetAlpha(alpha);
}

// Modes other than 2 are ignored. The current slot is kept, so Render goes on drawing the halted
// clip.
int CROModelAnimatoinList::Stop(int mode) {
    if (mode != 2)
        return 0;
    mStopped = 1;
    for (qmxgame::CModelAnimation3D* clip : mClips)
        if (clip != nullptr)
            clip->Stop(0);
    return 0;
}

void CROModelAnimatoinList::UpdateTempMatrix() {
    // The base goes first, so the models receive the matrix as it stands after its update.
    CModelNamesEffect::UpdateTempMatrix();
    if (mRest != nullptr)
        mRest->SetWorldMatrix3D(GetTempMatrix());
    for (qmxgame::CModelAnimation3D* clip : mClips)
        if (clip != nullptr)
            clip->SetWorldMatrix3D(GetTempMatrix());
}

void CROModelAnimatoinList::GetModelNames(std::vector<std::wstring>& names) {
    names.clear();
    if (mRest != nullptr)
        names.push_back(mRestName);
}

// Returns null for -1 as well, which lets Update and Render pass mCurrent without a check.
qmxgame::CModelAnimation3D* CROModelAnimatoinList::GetClip(int index) const {
    return index >= 0 && index < kMaxClips ? mClips[static_cast<size_t>(index)] : nullptr;
}

const std::wstring& CROModelAnimatoinList::GetClipName(int index) const {
    // Static, so the returned reference outlives the call.
    static const std::wstring kNone;
    return index >= 0 && index < kMaxClips ? mClipNames[static_cast<size_t>(index)] : kNone;
}
