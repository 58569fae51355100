/*
 * Plays an animation by showing one of several models at a time. Frames come from a list in the
 * properties, from numbered model names, or from a separate animation file that can also bring hit
 * models. Update moves a play position between 0 and 1 according to the state and turns it into
 * mFrameIndex, which Render and HitTest then use. The object owns its frames and hit models and
 * holds the shared textures it acquired, and ReleaseFrames gives them up together before a new set
 * is loaded.
 */
#include "Objects/SimpleFrameAnim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Objects/FrameAnimTextures.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"
#include "qmxxml/XmlUpper.h"

namespace simple_frame_anim {

// Frames are point-free scene models loaded as they are stored.
constexpr uint32_t kFrameFlags = 9;

// An attribute matched exactly, as the frame lists are.
std::wstring ExactAttribute(const TiXmlElement* element, const char* name) {
    // A missing attribute and an empty one both give an empty string, so callers that must tell
    // them apart test Attribute first.
    const char* value = element->Attribute(name);
    return value != nullptr ? qmxxml::ValueUnicode(value) : std::wstring();
}

}  // namespace simple_frame_anim

CSimpleFrameAnim::CSimpleFrameAnim(qmxgame::CGameCore* gameCore) : CModelNamesEffect(gameCore) {}

CSimpleFrameAnim::~CSimpleFrameAnim() {
    CSimpleFrameAnim::Release();
}

int CSimpleFrameAnim::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                           int extra) {
    // Done before the null check, so loading without properties leaves an empty animation instead
    // of the old frames.
    ReleaseFrames();
    if (properties == nullptr)
        return 0;
    if (const TiXmlElement* frames = qmxxml::FirstChildElementUpper(properties, "Frames")) {
        LoadFrames(frames);
    } else {
        const std::wstring base = qmxxml::GetAttributeText(properties, "TemplateModelName");
        int count = qmxxml::GetAttributeInt(properties, "NumOfFrames", 0);
        if (count > kMaxTemplateFrames) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, "Source/Objects/SimpleFrameAnim",
                                __LINE__, L"CSimpleFrameAnim NumOfFrames %d cut to %d", count,
                                kMaxTemplateFrames);
            count = kMaxTemplateFrames;
        }
        const std::wstring file = modelFile != nullptr ? modelFile : L"";
        for (int i = 1; i <= count && !base.empty(); ++i) {
            wchar_t number[8];
            std::swprintf(number, 8, L"%.2d", i);
            // The number has at least two digits: a base of "Walk" gives "Walk01", "Walk02" and,
            // past 99, "Walk100". A model that fails to load is skipped, and the following frames
            // close the gap.
            auto* frame = new qmxgame::CStaticObject3D(mGameCore);
            if (frame->LoadModel(file.c_str(), (base + number).c_str(),
                                 simple_frame_anim::kFrameFlags, extra) == 0) {
                delete frame;
                continue;
            }
            AddFrame(frame, {1.0f, 1.0f, 1.0f});
        }
    }
    // Values are compared as written: "play" starts nothing.
    const std::wstring onStart = qmxxml::GetAttributeText(properties, "OnStart");
    // mStartState remembers the choice because Stop returns to it.
    if (onStart == L"Play") {
        PlayFromStart();
        mStartState = kStateForward;
    } else if (onStart == L"PlayBack") {
        PlayBackFromEnd();
        mStartState = kStateBackward;
    } else if (onStart == L"PlayLoop") {
        PlayLoopNow();
        mStartState = kStateLoop;
    } else if (onStart == L"PlayLoopUpDown") {
        PlayLoopUpDown();
        mStartState = kStateUpDown;
    } else if (!qmxxml::HasAttribute(properties, "OnStart")) {
        const int infinity = qmxxml::GetAttributeInt(properties, "Infinity", 0);
        if (infinity == 1) {
            PlayLoopNow();
            mStartState = kStateLoop;
        } else if (infinity == 2) {
            PlayLoopUpDown();
            mStartState = kStateUpDown;
        }
    }
    // The position runs from 0 to 1 whatever the number of frames, so a factor of 0.5 plays the
    // whole set in 2 units of dt.
    mSpeedFactor = qmxxml::GetAttributeFloat(properties, "SetFactorSpeed", mSpeedFactor);
    // Presence alone decides; the value is not read.
    if (qmxxml::HasAttribute(properties, "Smooth"))
        for (qmxgame::CStaticObject3D* frame : mFrames)
            frame->SetRender2D(0);
    if (qmxxml::HasAttribute(properties, "Overlay")) {
        const float overlay = qmxxml::GetAttributeFloat(properties, "Overlay", 0.0f);
        // std::clamp hands NaN back unchanged, so it has to be caught first.
        mOverlay = std::isnan(overlay) ? 0.0f : std::clamp(overlay, 0.0f, 1.0f);
    }
    Load(flags | 8);
    return 0;
}

// Adds to the current frames without clearing them, so callers run ReleaseFrames first. A null
// list or one without FileName adds nothing.
void CSimpleFrameAnim::LoadFrames(const TiXmlElement* frames) {
    if (frames == nullptr || frames->Attribute("FileName") == nullptr)
        return;
    const std::wstring file = simple_frame_anim::ExactAttribute(frames, "FileName");
    for (const TiXmlElement* child = frames->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (child->Attribute("ModelName") == nullptr)
            continue;
        const std::wstring name = simple_frame_anim::ExactAttribute(child, "ModelName");
        auto* frame = new qmxgame::CStaticObject3D(mGameCore);
        if (frame->LoadModel(file.c_str(), name.c_str(), simple_frame_anim::kFrameFlags, 0) == 0) {
            delete frame;
            continue;
        }
        const bool flip = child->Attribute("FlipX") != nullptr;
        if (flip)
            frame->SetScaleX(-1.0f);
        // The mirror sign is stored as the base scale too, so that a later SetScale does not undo
        // the flip.
        AddFrame(frame, {flip ? -1.0f : 1.0f, 1.0f, 1.0f});
    }
    if (frames->Attribute("Smooth") != nullptr)
        for (qmxgame::CStaticObject3D* frame : mFrames)
            frame->SetRender2D(0);
}

// Takes ownership of the frame. mFrames and mBaseScales grow together, because SetScale reads both
// with the same index.
void CSimpleFrameAnim::AddFrame(qmxgame::CStaticObject3D* frame, const qmxmath::Vec3& baseScale) {
    mFrames.push_back(frame);
    mBaseScales.push_back(baseScale);
    qmxcore::CMesh* mesh = frame->GetMesh();
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (mesh == nullptr || render == nullptr)
        return;
    for (int part = 0; part < mesh->GetSubMeshCount(); ++part) {
        for (int stage = 0; stage < 2; ++stage) {
            // Where a mesh names a texture, it is switched to one acquired through the render
            // system. If acquiring fails, the mesh keeps its own.
            const qmxcore::CTexture* own = mesh->GetSubMesh(part)->GetTexture(stage);
            if (own == nullptr || own->GetName().empty())
                continue;
            qmxcore::CTexture* shared = nullptr;
            if (AcquireFrameAnimTexture(render, own->GetName(), true, shared) < 0)
                continue;
            mesh->SetTexture(part, stage, shared);
            // One entry is stored per successful acquire, even when the same texture comes back
            // twice, so that ReleaseFrames makes one release for each.
            mSharedTextures.push_back(shared);
        }
    }
}

// HitTest looks up a hit model with the index of the visible frame, so this list needs the same
// order and length as the frame list.
void CSimpleFrameAnim::LoadHitFrames(const TiXmlElement* hitFrames) {
    if (hitFrames == nullptr || hitFrames->Attribute("FileName") == nullptr)
        return;
    const std::wstring file = simple_frame_anim::ExactAttribute(hitFrames, "FileName");
    for (const TiXmlElement* child = hitFrames->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (child->Attribute("ModelName") == nullptr)
            continue;
        const std::wstring name = simple_frame_anim::ExactAttribute(child, "ModelName");
        auto* hit = new qmxgame::CTriangleObject3D(mGameCore);
        if (hit->LoadModel(file.c_str(), name.c_str(), simple_frame_anim::kFrameFlags, 0) == 0) {
            delete hit;
            continue;
        }
        if (child->Attribute("FlipX") != nullptr)
            hit->SetScaleX(-1.0f);
        mHitFrames.push_back(hit);
    }
}

bool CSimpleFrameAnim::LoadAnimationFile(const std::wstring& file) {
    // The old animation goes before the new file is read, so a failed load leaves no frames at
    // all.
    ReleaseFrames();
    TiXmlDocument document;
    const bool read = mGameCore != nullptr && mGameCore->GetFileSystem() != nullptr
                          ? qmxxml::LoadDocument(document, file, *mGameCore->GetFileSystem())
                          : qmxxml::LoadDocument(document, file);
    const TiXmlElement* root = read ? document.RootElement() : nullptr;
    if (root == nullptr || std::string(root->Value()) != "Animation") {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Objects/SimpleFrameAnim",
                            __LINE__, L"Load %s", file.c_str());
        return false;
    }
    // Both loaders accept null, so a file may lack either list.
    LoadFrames(root->FirstChildElement("Frames"));
    LoadHitFrames(root->FirstChildElement("hitFrames"));
    // Playback starts stopped at the first frame; the old position and direction belong to the
    // previous set.
    mPlayPosition = 0.0f;
    mState = kStateStopped;
    mFrameIndex = 0;
    mUpDown = 1;
    return true;
}

// Deletes the models first and releases the shared textures after, because the meshes of the
// frames were pointed at those textures by AddFrame.
void CSimpleFrameAnim::ReleaseFrames() {
    for (qmxgame::CStaticObject3D* frame : mFrames)
        delete frame;
    for (qmxgame::CTriangleObject3D* hit : mHitFrames)
        delete hit;
    mFrames.clear();
    mHitFrames.clear();
    mBaseScales.clear();
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    for (qmxcore::CTexture*& texture : mSharedTextures)
        ReleaseFrameAnimTexture(render, texture);
    mSharedTextures.clear();
}

int CSimpleFrameAnim::Load(uint32_t flags) {
    for (qmxgame::CStaticObject3D* frame : mFrames)
        frame->Load(flags);
    return 1;
}

int CSimpleFrameAnim::UnLoad(uint32_t flags) {
    for (qmxgame::CStaticObject3D* frame : mFrames)
        frame->UnLoad(flags);
    return 1;
}

int CSimpleFrameAnim::Render() {
    // Covers an empty list as well as an index left over from a longer one, since ReleaseFrames
    // does not reset mFrameIndex.
    if (mFrameIndex < 0 || mFrameIndex >= static_cast<int>(mFrames.size()))
        return 0;
    qmxgame::CStaticObject3D* frame = mFrames[static_cast<size_t>(mFrameIndex)];
    if (mOverlay > 0.0f)
        frame->RenderAsOverlay(mOverlay);
    else
        frame->Render();
    return 0;
}

int CSimpleFrameAnim::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    // Position is measured as a share of the whole animation, not in frames.
    const float step = dt * mSpeedFactor;
    switch (mState) {
        case kStateForward:
            mPlayPosition += step;
            if (mPlayPosition > 1.0f) {
                // Stopping exactly at 1 keeps the last frame on screen.
                mPlayPosition = 1.0f;
                mState = kStateStopped;
            }
            break;
        case kStateBackward:
            mPlayPosition -= step;
            if (mPlayPosition < 0.0f) {
                mPlayPosition = 0.0f;
                mState = kStateStopped;
            }
            break;
        case kStateLoop:
            mPlayPosition += step;
            if (mPlayPosition > 1.0f)
                mPlayPosition = 1.0f - mPlayPosition;
            break;
        case kStateUpDown:
            mPlayPosition += mUpDown == 1 ? step : -step;
            // The overshoot is reflected, so no time is lost at the turn: 1.1 becomes 0.9 going
            // down, and -0.1 becomes 0.1 going up.
            if (mPlayPosition > 1.0f) {
                mUpDown = 0;
                mPlayPosition = 2.0f - mPlayPosition;
            } else if (mPlayPosition < 0.0f) {
                mUpDown = 1;
                mPlayPosition = -mPlayPosition;
            }
            break;
        default:
            break;
    }
    // A step too long for one reflection can still land outside: 2.5 reflects to -0.5 and is held
    // at 0. NaN is caught apart because std::clamp would let it through.
    mPlayPosition = std::isnan(mPlayPosition) ? 0.0f : std::clamp(mPlayPosition, 0.0f, 1.0f);
    const int count = static_cast<int>(mFrames.size());
    // Rounds to the nearest frame: with 5 frames, position 0.5 gives 0.5 * 4 + 0.5 = 2.5, so index
    // 2. The first and last frames thus cover half the range of the others. With no frames,
    // position 1 gives -1, which Render and HitTest reject.
    mFrameIndex =
        static_cast<int>(std::floor(mPlayPosition * static_cast<float>(count - 1) + 0.5f));
    return 0;
}

int CSimpleFrameAnim::Release() {
    ReleaseFrames();
    return 0;
}

void CSimpleFrameAnim::SetAlpha(float alpha) {
    CModelNamesEffect::SetAlpha(alpha);
    for (qmxgame::CStaticObject3D* frame : mFrames)
        frame->SetAlpha(alpha);
}

// Rewinds and goes back to the state chosen at load, so an animation that loops on start goes on
// looping. A negative mStartState means none was chosen, and it stays stopped.
int CSimpleFrameAnim::Stop(int /*mode*/) {
    mPlayPosition = 0.0f;
    mState = mStartState >= 0 ? mStartState : kStateStopped;
    // A zero step recomputes mFrameIndex at once, without waiting for the next frame.
    Update(0.0f);
    return 0;
}

void CSimpleFrameAnim::UpdateTempMatrix() {
    // The base class goes first so that GetTempMatrix returns the new matrix for the frames.
    CModelNamesEffect::UpdateTempMatrix();
    for (qmxgame::CStaticObject3D* frame : mFrames)
        frame->SetWorldMatrix3D(GetTempMatrix());
}

void CSimpleFrameAnim::SetPosition3D(const qmxmath::Vec3& position) {
    for (qmxgame::CStaticObject3D* frame : mFrames)
        frame->SetPosition3D(position);
    // Hit models move along with the frames, or HitTest would test the old place.
    for (qmxgame::CTriangleObject3D* hit : mHitFrames)
        hit->SetPosition3D(position);
}

void CSimpleFrameAnim::SetPositionX3D(float x) {
    for (qmxgame::CStaticObject3D* frame : mFrames)
        frame->SetPositionX3D(x);
    for (qmxgame::CTriangleObject3D* hit : mHitFrames)
        hit->SetPositionX3D(x);
}

void CSimpleFrameAnim::SetDirection3D(const qmxmath::Vec3& direction) {
    for (qmxgame::CStaticObject3D* frame : mFrames)
        frame->SetDirection3D(direction);
}

void CSimpleFrameAnim::SetUp3D(const qmxmath::Vec3& up) {
    for (qmxgame::CStaticObject3D* frame : mFrames)
        frame->SetUp3D(up);
}

// Multiplies by the stored base scale: a mirrored frame with base x -1 and a scale of 2 gets -2
// and stays mirrored. The y component is not used.
void CSimpleFrameAnim::SetScale(const qmxmath::Vec3& scale) {
    for (size_t i = 0; i < mFrames.size(); ++i) {
        mFrames[i]->SetScaleX(scale.x * mBaseScales[i].x);
        mFrames[i]->SetScaleZ(scale.z * mBaseScales[i].z);
    }
}

void CSimpleFrameAnim::SetFrameScale(float factor) {
    SetScale({factor, 1.0f, factor});
}

qmxmath::Vec3 CSimpleFrameAnim::GetPosition3D() const {
    return mFrames.empty() ? qmxmath::Vec3{} : mFrames[0]->GetPosition3D();
}

// Reports the first frame's actual scale, so x is negative if that frame is mirrored; an empty
// animation reports 1 on each axis.
qmxmath::Vec3 CSimpleFrameAnim::GetScale() const {
    return mFrames.empty() ? qmxmath::Vec3{1.0f, 1.0f, 1.0f} : mFrames[0]->GetScale();
}

// Goes on from the current position, unlike PlayFromStart.
int CSimpleFrameAnim::Play() {
    mState = kStateForward;
    return 0;
}

int CSimpleFrameAnim::PlayLoop() {
    mState = kStateLoop;
    return 0;
}

int CSimpleFrameAnim::PlayFromStart() {
    // Repeated calls while already playing forward do nothing, so a caller may ask each frame
    // without holding the animation at 0.
    if (mState != kStateForward) {
        mState = kStateForward;
        mPlayPosition = 0.0f;
    }
    return 0;
}

int CSimpleFrameAnim::PlayBackFromEnd() {
    if (mState != kStateBackward) {
        mState = kStateBackward;
        mPlayPosition = 1.0f;
    }
    return 0;
}

int CSimpleFrameAnim::PlayLoopNow() {
    mState = kStateLoop;
    return 0;
}

// Keeps both the position and the direction in mUpDown, so playback picks up where it was.
int CSimpleFrameAnim::PlayLoopUpDown() {
    mState = kStateUpDown;
    return 0;
}

// Mode 1 jumps to the end and 2 to the start; other modes freeze the current position.
int CSimpleFrameAnim::StopAnim(int mode) {
    if (mode == 1)
        return StopAtEnd();
    if (mode == 2)
        return StopAtStart();
    mState = kStateStopped;
    return 0;
}

int CSimpleFrameAnim::StopAtStart() {
    mState = kStateStopped;
    // The visible frame follows at the next Update, which derives mFrameIndex from the position.
    mPlayPosition = 0.0f;
    return 0;
}

int CSimpleFrameAnim::StopAtEnd() {
    mState = kStateStopped;
    mPlayPosition = 1.0f;
    return 0;
}

int CSimpleFrameAnim::HitTest(const qmxmath::Vec3& point) {
    // A frame without a hit model of the same index cannot be hit.
    if (mFrameIndex < 0 || mFrameIndex >= static_cast<int>(mHitFrames.size()))
        return 0;
    return mHitFrames[static_cast<size_t>(mFrameIndex)]->PickOrthoPointY(point) ? 1 : 0;
}

// Replaces the contents of the list; names come in frame order, so positions match mFrames.
void CSimpleFrameAnim::GetModelNames(std::vector<std::wstring>& names) {
    names.clear();
    for (const qmxgame::CStaticObject3D* frame : mFrames)
        names.push_back(frame->GetNameModel());
}
