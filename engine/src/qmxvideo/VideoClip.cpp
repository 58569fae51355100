/*
 * Plays one video by keeping its own clock and asking the backend's clip for the picture at that
 * time. Open gets that clip through the player, Play, Pause and Stop change the state, Advance
 * moves the clock, and GetFrame decodes at wherever the clock stands. The object registers with
 * its player for its whole life, so the player's Update can drive Advance, and the player clears
 * mPlayer if it goes first.
 */
#include "qmxvideo/VideoClip.h"

#include <algorithm>
#include <cmath>

#include "qmxcore/DebugLog.h"
#include "qmxfile/FileSystem.h"
#include "qmxvideo/VideoPlayer.h"

namespace qmxvideo {

namespace {
constexpr const char* kVideoClipSource = "qmxvideo/VideoClip";
}

CVideoClip::CVideoClip(CVideoPlayer* player) : mPlayer(player) {
    if (mPlayer != nullptr) {
        mPlayer->Register(this);
        mVolumeGroup = mPlayer->GetDefaultVolumeIndex();
    }
}

CVideoClip::~CVideoClip() {
    if (mPlayer != nullptr) {
        mPlayer->Unregister(this);
    }
}

bool CVideoClip::Open(const std::wstring& name, const std::wstring& path) {
    // Closing first means a failed open leaves the clip empty and stopped, not still showing the
    // old video.
    Close();
    mName = name;
    if (mPlayer == nullptr || mPlayer->GetBackend() == nullptr) {
        VideoLog().Log(qmxcore::ELogSeverity::Error, kVideoClipSource, __LINE__,
                       L"Open video %s: no video player", path.c_str());
        return false;
    }
    std::wstring file = path;
    if (const qmxfile::CFileSystem* files = mPlayer->GetFileSystem()) {
        const std::wstring onDisk = files->FindOnDisk(path, qmxfile::FILE_TYPE_VIDEO);
        if (!onDisk.empty()) {
            file = onDisk;
        }
    }
    mClip = mPlayer->GetBackend()->OpenClip(file);
    if (mClip == nullptr) {
        VideoLog().Log(qmxcore::ELogSeverity::Error, kVideoClipSource, __LINE__,
                       L"Open video %s file %s", name.c_str(), path.c_str());
        return false;
    }
    // SetVolume does nothing without an open clip, so the group's present level has to be fetched
    // again here.
    SetVolume(mPlayer->GetVolume(mVolumeGroup));
    return true;
}

void CVideoClip::Close() {
    mClip.reset();
    mState = VIDEO_STOP;
    mTime = 0.0;
    mLoops = 0;
}

void CVideoClip::Play(float start, bool loop) {
    if (mClip == nullptr) {
        return;
    }
    const double length = GetLength();
    double at = std::isfinite(start) ? std::max(0.0, double(start)) : 0.0;
    if (length > 0.0 && at >= length) {
        // With a length of 10, a start of 23 becomes 3 when looping; otherwise it becomes 10 and
        // the next Advance stops the clip.
        at = loop ? std::fmod(at, length) : length;
    }
    mTime = at;
    mLoop = loop;
    mLoops = 0;
    mState = VIDEO_PLAY;
}

void CVideoClip::Stop() {
    mState = VIDEO_STOP;
}

void CVideoClip::Pause() {
    if (mState == VIDEO_PLAY) {
        mState = VIDEO_PAUSE;
    }
}

void CVideoClip::UnPause() {
    if (mState == VIDEO_PAUSE) {
        mState = VIDEO_PLAY;
    }
}

void CVideoClip::Advance(float dt) {
    if (mState != VIDEO_PLAY || !std::isfinite(dt) || dt <= 0.0f) {
        return;
    }
    const double length = GetLength();
    mTime += dt;
    if (mTime < length) {
        return;
    }
    if (mLoop && length > 0.0) {
        // One long step can cross several ends: length 10, time 9.5 and dt 21 give 30.5, so three
        // loops and a time of 0.5.
        mLoops += static_cast<int>(mTime / length);
        mTime = std::fmod(mTime, length);
    } else {
        mTime = length;
        mState = VIDEO_STOP;
    }
}

bool CVideoClip::GetFrame(std::vector<uint8_t>& rgba) {
    return mClip != nullptr && mClip->DecodeFrame(mTime, rgba);
}

void CVideoClip::SetVolume(float volume) {
    if (mClip != nullptr) {
        // NaN is replaced before the clamp because its comparisons are false and it would pass
        // through.
        mClip->SetVolume(std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f));
    }
}

}  // namespace qmxvideo
