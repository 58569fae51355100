// The cut-scene's life around its playing: load and unload of the clip, pause, stop, the
// screen offsets for the display, and the end that records the cut-scene as seen.
#include "Roliki/BaseRolik.h"

#include <algorithm>

#include "AppSetting.h"
#include "BaseRolikParts.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Player/SUserInfo.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/VideoObject3D.h"
#include "qmxsound/SoundSystem.h"

namespace {

// The clip's design size at a wide-screen factor of 1.
constexpr int kClipWidth = 1024;

qmxsound::CSoundSystem* SoundSystem(qmxgame::CGameCore* core) {
    return core != nullptr ? core->GetSoundSystem() : nullptr;
}

// A cut-scene whose description could not be read has no name to offer in the extras:
// nothing is recorded for it.
void MarkSeen(const std::wstring& name) {
    if (!name.empty() && !CurrentUser.HasRolik(name))
        CurrentUser.SeenRoliki.push_back(name);
}

}  // namespace

namespace rolik_parts {

int ClipSide(float size) {
    constexpr float kLargest = 1.0e6f;
    if (!(size > 0.0f))
        return 0;
    return static_cast<int>(std::min(size, kLargest));
}

qmxgame::CVideoObject3D* CreateVideo(CBaseRolik& rolik, int width, int height) {
    auto* video = new qmxgame::CVideoObject3D(rolik.GetGameCore());
    if (video->CreateClip(width, height, rolik.VideoName.c_str(), rolik.VideoFile.c_str(), 0) ==
        0) {
        delete video;
        return nullptr;
    }
    video->SetRender2D(0);
    return video;
}

void DeleteVideo(CBaseRolik& rolik) {
    delete rolik.Video;
    rolik.Video = nullptr;
}

}  // namespace rolik_parts

CBaseRolik::CBaseRolik(qmxgame::CGameCore* gameCore, const std::wstring& name,
                       const std::wstring& file)
    : qmxgame::CBaseObject(gameCore), File(file) {
    SetName(name);
}

CBaseRolik::~CBaseRolik() {
    rolik_parts::DeleteVideo(*this);
}

int CBaseRolik::Load(uint32_t) {
    if (Video == nullptr)
        Video =
            rolik_parts::CreateVideo(*this, kClipWidth, rolik_parts::ClipSide(kClipWidth * Ratio));
    Loaded = 1;
    return 1;
}

int CBaseRolik::UnLoad(uint32_t) {
    Loaded = 0;
    rolik_parts::DeleteVideo(*this);
    return 1;
}

int CBaseRolik::Release() {
    Subtitles.clear();
    rolik_parts::DeleteVideo(*this);
    return 0;
}

void CBaseRolik::SetAlpha(float alpha) {
    // Kept for the overlay, which fades with the clip over the level.
    qmxgame::CBaseObject::SetAlpha(alpha);
    if (Video != nullptr)
        Video->SetAlpha(alpha);
}

int CBaseRolik::Pause() {
    if (Video == nullptr)
        return 0;
    Video->Pause();
    if (qmxsound::CSoundSystem* sound = SoundSystem(mGameCore)) {
        if (!SoundName.empty())
            sound->Pause(SoundName);
        if (!MusicName.empty())
            sound->Pause(MusicName);
    }
    return 0;
}

int CBaseRolik::UnPause() {
    if (Video == nullptr)
        return 0;
    Video->UnPause();
    if (qmxsound::CSoundSystem* sound = SoundSystem(mGameCore)) {
        if (!SoundName.empty())
            sound->Resume(SoundName);
        if (!MusicName.empty())
            sound->Resume(MusicName);
    }
    return 0;
}

void CBaseRolik::StopPlayback(int stopSounds) {
    if (Video != nullptr)
        Video->Stop(0);
    qmxsound::CSoundSystem* sound = SoundSystem(mGameCore);
    if (stopSounds == 0 || sound == nullptr)
        return;
    if (!SoundName.empty())
        sound->Stop(SoundName, 1.0f);
    if (!MusicName.empty())
        sound->Stop(MusicName, 1.0f);
}

int CBaseRolik::UpdateLayout() {
    const qmxcore::CRenderSystem* render =
        mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    const float koefX = render != nullptr ? render->GetWideKoefX() : 1.0f;
    const float koefY = render != nullptr ? render->GetWideKoefY() : 1.0f;
    PrevOffsetY = OffsetY;
    OffsetY = (768.0f - std::min(960.0f, koefY * Height2D)) / 2.0f;
    PrevOffsetX = OffsetX;
    OffsetX = (1024.0f - std::min(1280.0f, koefX * Width2D)) / 2.0f;
    return 0;
}

bool CBaseRolik::IsFinished() {
    if (Video == nullptr) {
        // No description or no clip: there is nothing to wait for.
        MarkSeen(VideoName);
        return true;
    }
    if (RolikInterfaceMenu != nullptr) {
        if (!RolikInterfaceMenu->IsSkipFadeDone())
            return false;
    } else if (!Video->IsStopped() || Time <= 2.0f) {
        // Without the overlay no fade to black can end the cut-scene: it ends where the
        // fade would have begun.
        return false;
    }
    MarkSeen(VideoName);
    return true;
}
