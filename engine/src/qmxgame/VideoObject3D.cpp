/*
 * Shows a video clip as a flat picture in the scene, with an optional sound beside it. CreateClip
 * opens the clip, Update copies a new frame into a texture, and Render draws that texture on two
 * triangles placed by mTemp. Starting, stopping and pausing act on the clip first and then on the
 * sound, which is known by name. Release stops both and resets the texture state, and CreateClip
 * calls it first so that a new clip begins from a clean state.
 */
#include "qmxgame/VideoObject3D.h"

#include <algorithm>
#include <cmath>

#include "ParticleEngine/ParticleDraw.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"
#include "qmxvideo/VideoPlayer.h"
#include "qmxxml/XmlUpper.h"

namespace qmxgame {

namespace {

constexpr const char* kVideoObject3DSource = "qmxgame/VideoObject3D";
constexpr int kMaxClipSide = 4096;

// Values outside 0 to 1 are clamped before scaling, so the result fits in one byte. 0.5 becomes
// 127.5 and rounds to 128.
uint32_t ToColorByte(float value) {
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Can return null, without a core or without a sound system, so callers test the result before
// use.
qmxsound::CSoundSystem* Sound(CGameCore* core) {
    return core != nullptr ? core->GetSoundSystem() : nullptr;
}

}  // namespace

CVideoObject3D::CVideoObject3D(CGameCore* gameCore) : CStaticObject3D(gameCore) {}

CVideoObject3D::~CVideoObject3D() {
    Release();
}

// Returns 1 on success and 0 on failure. Width and height set the size of the picture in the
// scene, from 1 to 4096; the texture takes its size from the video itself. The old clip is
// released even if the new one cannot be made.
int CVideoObject3D::CreateClip(int width, int height, const wchar_t* name, const wchar_t* file,
                               int /*flags*/) {
    Release();
    qmxvideo::CVideoPlayer* player = mGameCore ? mGameCore->GetVideoPlayer() : nullptr;
    const std::wstring clipName = name != nullptr ? name : L"";
    const std::wstring clipFile = file != nullptr ? file : L"";
    if (player == nullptr || width <= 0 || height <= 0 || width > kMaxClipSide ||
        height > kMaxClipSide) {
        qmxvideo::VideoLog().Log(qmxcore::ELogSeverity::Error, kVideoObject3DSource, __LINE__,
                                 L"CreateClip %s: no player or bad size %d x %d", clipName.c_str(),
                                 width, height);
        return 0;
    }
    // The clip is opened in a local pointer and moved into the member only on success, so a failed
    // open leaves the object without a clip.
    auto clip = std::make_unique<qmxvideo::CVideoClip>(player);
    if (!clip->Open(clipName, clipFile)) {
        return 0;
    }
    mClip = std::move(clip);
    mWidth = static_cast<float>(width);
    mHeight = static_cast<float>(height);
    mName = clipName;
    return 1;
}

// Returns 0 on success and -1 when the properties or the file name are missing or the clip cannot
// be created. Without a Name the file name serves as the clip's name.
int CVideoObject3D::Load(TiXmlElement* properties, const wchar_t* /*modelFile*/, uint32_t /*flags*/,
                         int /*extra*/) {
    if (properties == nullptr) {
        return -1;
    }
    const std::wstring file = qmxxml::GetAttributeText(properties, "File");
    const std::wstring name = qmxxml::GetAttributeText(properties, "Name", file);
    const int width = qmxxml::GetAttributeInt(properties, "Width", 256);
    const int height = qmxxml::GetAttributeInt(properties, "Height", 256);
    if (file.empty() || CreateClip(width, height, name.c_str(), file.c_str(), 0) == 0) {
        return -1;
    }
    // The position is remembered as well as set, because LoadTransformForMesh resets the placement
    // and needs it to put the object back.
    mRestPosition = {qmxxml::GetAttributeFloat(properties, "X", 0.0f),
                     qmxxml::GetAttributeFloat(properties, "Y", 0.0f),
                     qmxxml::GetAttributeFloat(properties, "Z", 0.0f)};
    SetPosition3D(mRestPosition);
    // The sound has to be set before Start, which reads mSound to decide what to play.
    SetSound(qmxxml::GetAttributeText(properties, "Sound"));
    if (qmxxml::GetAttributeInt(properties, "Play", 0) != 0) {
        Start(0.0f, qmxxml::GetAttributeInt(properties, "Loop", 0) != 0);
    }
    return 0;
}

// Returns 0 without a clip, and then no sound is played either. The loop flag goes to both clip
// and sound, so they repeat or end alike.
int CVideoObject3D::Start(float start, bool loop) {
    if (mClip == nullptr) {
        return 0;
    }
    mClip->Play(start, loop);
    if (!mSound.empty() && Sound(mGameCore) != nullptr) {
        if (loop) {
            Sound(mGameCore)->PlayLoop(mSound);
        } else {
            Sound(mGameCore)->Play(mSound);
        }
    }
    return 1;
}

int CVideoObject3D::Play(float start) {
    return Start(start, false);
}

int CVideoObject3D::PlayLoop(float start) {
    return Start(start, true);
}

// The clip and the sound are checked separately, so a sound still playing is stopped even when
// there is no clip.
int CVideoObject3D::Stop(int /*mode*/) {
    if (mClip != nullptr) {
        mClip->Stop();
    }
    if (!mSound.empty() && Sound(mGameCore) != nullptr && Sound(mGameCore)->IsPlaying(mSound)) {
        Sound(mGameCore)->Stop(mSound, 0.0f);
    }
    return 0;
}

int CVideoObject3D::Pause() {
    // Acts only on a running clip: pausing one that is stopped or already paused changes nothing.
    if (mClip != nullptr && mClip->GetState() == qmxvideo::VIDEO_PLAY) {
        mClip->Pause();
        if (!mSound.empty() && Sound(mGameCore) != nullptr && Sound(mGameCore)->IsPlaying(mSound)) {
            Sound(mGameCore)->Pause(mSound);
        }
    }
    return 0;
}

int CVideoObject3D::UnPause() {
    if (mClip != nullptr && mClip->GetState() == qmxvideo::VIDEO_PAUSE) {
        mClip->UnPause();
        if (!mSound.empty() && Sound(mGameCore) != nullptr && Sound(mGameCore)->IsPlaying(mSound)) {
            Sound(mGameCore)->Resume(mSound);
        }
    }
    return 0;
}

// Having no clip counts as stopped, while IsPaused gives false for it.
bool CVideoObject3D::IsStopped() const {
    return mClip == nullptr || mClip->IsStopped();
}

bool CVideoObject3D::IsPaused() const {
    return mClip != nullptr && mClip->GetState() == qmxvideo::VIDEO_PAUSE;
}

float CVideoObject3D::GetTimeToDisplay() const {
    return mClip != nullptr ? mClip->GetTimeToDisplay() : 0.0f;
}

int CVideoObject3D::Update(float /*dt*/, CMouseCursor* /*cursor*/) {
    // The player moves the clock; the object only takes the new picture.
    UploadFrame();
    return 0;
}

void CVideoObject3D::UploadFrame() {
    // An unchanged display time means this picture has already been handled, so the copy is
    // skipped. Release sets the shown time to -1, which lets a first frame at time 0 through.
    if (mClip == nullptr || mClip->GetTimeToDisplay() == mShownTime) {
        return;
    }
    mShownTime = mClip->GetTimeToDisplay();
    const qmxvideo::SVideoInfo* info = mClip->GetInfo();
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (info == nullptr || render == nullptr || !mClip->GetFrame(mFrame)) {
        return;
    }
    // Four bytes per pixel: a 320 x 240 frame needs 307200 bytes. A shorter buffer is refused,
    // because the copy below would read past its end.
    const size_t expected = size_t(info->width) * size_t(info->height) * 4;
    if (mFrame.size() < expected) {
        return;
    }
    // The texture is created when the first frame arrives, in the size of the video. A failure is
    // remembered, so creation is not tried again on every new frame; Release clears that mark.
    if (mTexture == nullptr && !mTextureFailed &&
        render->CreateTexture(info->width, info->height, qmxcore::kFormatA8R8G8B8, mTexture) < 0) {
        mTexture = nullptr;
        mTextureFailed = true;
        return;
    }
    if (mTexture == nullptr) {
        return;
    }
    int pitch = 0;
    uint32_t* pixels = mTexture->Lock(0, &pitch);
    if (pixels == nullptr) {
        return;
    }
    // Pitch is in bytes and may be larger than a row of the picture. For a width of 300 and a
    // pitch of 1280, rows start 320 pixels apart and the last 20 are left alone.
    const int rowPixels = pitch > 0 ? pitch / 4 : info->width;
    for (int y = 0; y < info->height; ++y) {
        const uint8_t* src = mFrame.data() + size_t(y) * size_t(info->width) * 4;
        uint32_t* dst = pixels + size_t(y) * size_t(rowPixels);
        for (int x = 0; x < info->width; ++x, src += 4) {
            // The frame holds red, green, blue, alpha in byte order, while the texture wants alpha
            // in the top byte. Bytes 10 20 30 FF, in hex, become FF102030.
            dst[x] = (uint32_t(src[3]) << 24) | (uint32_t(src[0]) << 16) | (uint32_t(src[1]) << 8) |
                     uint32_t(src[2]);
        }
    }
    mTexture->Unlock();
}

// The base version resets the placement, so the remembered position is set again afterwards.
int CVideoObject3D::LoadTransformForMesh() {
    CStaticObject3D::LoadTransformForMesh();
    SetPosition3D(mRestPosition);
    return 1;
}

int CVideoObject3D::Render() {
    if (!mVisible || mClip == nullptr || mGameCore == nullptr) {
        return 0;
    }
    // Half sizes centre the picture on the object's origin: 256 x 128 reaches from -128 to 128 in
    // x and from -64 to 64 in z.
    const float w = mWidth * 0.5f;
    const float h = mHeight * 0.5f;
    // White leaves the colours of the picture as they are; only the object's alpha varies.
    const uint32_t color = (ToColorByte(mAlpha) << 24) | 0x00FFFFFFu;
    // The quad lies on the x/z plane the scene is seen across; v runs down the picture.
    const float xs[4] = {-w, w, w, -w};
    const float zs[4] = {h, h, -h, -h};
    const float us[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    const float vs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    std::vector<ParticleEngine::SParticleVertex> quad;
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) {
        const qmxmath::Vec3 p{xs[i], 0.0f, zs[i]};
        const qmxmath::Mat4& m = mTemp;
        // The point is multiplied as a row vector, with the translation in row 3 of the matrix.
        // Its y is 0, so row 1 would add nothing and is left out.
        quad.push_back({p.x * m(0, 0) + p.z * m(2, 0) + m(3, 0),
                        p.x * m(0, 1) + p.z * m(2, 1) + m(3, 1),
                        p.x * m(0, 2) + p.z * m(2, 2) + m(3, 2), color, us[i], vs[i]});
    }
    bool failed = true;  // the texture is ours, nothing to load by name
    return ParticleEngine::DrawParticleQuads(mGameCore->GetRenderSystem(), L"", L"", mRender2D != 0,
                                             quad, mTexture, failed);
}

// The clip must still exist when Stop runs, so it is reset only afterwards. Calling Release again
// is harmless, since the pointers are null by then.
int CVideoObject3D::Release() {
    if (mClip != nullptr) {
        Stop(0);
    }
    mClip.reset();
    if (mTexture != nullptr && mGameCore != nullptr && mGameCore->GetRenderSystem() != nullptr) {
        mGameCore->GetRenderSystem()->ReleaseTexture(mTexture);
    }
    // Cleared even when there was no render system to take the texture back, so the next clip
    // creates its own in the right size.
    mTexture = nullptr;
    mTextureFailed = false;
    mShownTime = -1.0;
    return CStaticObject3D::Release();
}

}  // namespace qmxgame
