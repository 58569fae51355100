/*
 * Shares time and volume among the registered clips and lends them the backend that opens their
 * files. Clips add and remove themselves from their constructor and destructor, so the list holds
 * plain pointers and owns none of them.
 */
#include "qmxvideo/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "qmxcore/DebugLog.h"
#include "qmxvideo/VideoClip.h"

namespace qmxvideo {

CVideoPlayer::CVideoPlayer(std::unique_ptr<IVideoBackend> backend) : mBackend(std::move(backend)) {}

CVideoPlayer::~CVideoPlayer() {
    // Clips outliving the player must not call back into it.
    for (CVideoClip* clip : mClips) {
        clip->mPlayer = nullptr;
    }
}

int CVideoPlayer::Init() {
    if (mBackend == nullptr) {
        VideoLog().Log(qmxcore::ELogSeverity::Error, "qmxvideo/VideoPlayer", __LINE__,
                       L"Init video: no backend");
        return -1;
    }
    return 0;
}

void CVideoPlayer::Release() {
    // Closed clips stay registered and can be opened again.
    for (CVideoClip* clip : mClips) {
        clip->Close();
    }
}

void CVideoPlayer::SetVolume(int group, float volume) {
    if (group < 0 || group >= 4) {
        return;
    }
    // The level is stored as well as passed on, because a clip opened later reads it through
    // GetVolume.
    mVolumes[group] = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    for (CVideoClip* clip : mClips) {
        if (clip->GetVolumeGroup() == group) {
            clip->SetVolume(mVolumes[group]);
        }
    }
}

float CVideoPlayer::GetVolume(int group) const {
    return group >= 0 && group < 4 ? mVolumes[group] : 0.0f;
}

void CVideoPlayer::Update(float dt) {
    // While frozen, clips keep their state and time, so they go on from the same picture.
    if (mFrozen) {
        return;
    }
    for (CVideoClip* clip : mClips) {
        clip->Advance(dt);
    }
}

void CVideoPlayer::Register(CVideoClip* clip) {
    mClips.push_back(clip);
}

void CVideoPlayer::Unregister(CVideoClip* clip) {
    std::erase(mClips, clip);
}

}  // namespace qmxvideo
