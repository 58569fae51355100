#pragma once
// One clip being played: its decoder, its clock and its state. The clock moves only in
// Advance (called by the video player with the frame time), so cut-scene timing follows
// the engine's frames and stands still while the player is frozen.
#include <memory>
#include <string>
#include <vector>

#include "qmxvideo/IVideoBackend.h"

namespace qmxvideo {

class CVideoPlayer;

enum EVideoState { VIDEO_STOP = 0, VIDEO_PLAY = 1, VIDEO_PAUSE = 2 };

class CVideoClip {
public:
    // Registers with the player (which may be null: then only Advance moves it).
    explicit CVideoClip(CVideoPlayer* player);
    ~CVideoClip();
    CVideoClip(const CVideoClip&) = delete;
    CVideoClip& operator=(const CVideoClip&) = delete;

    // Opens the file through the player's backend; false (logged) when it cannot.
    bool Open(const std::wstring& name, const std::wstring& path);
    void Close();
    bool IsOpen() const { return mClip != nullptr; }

    void Play(float start, bool loop);
    void Stop();
    void Pause();
    void UnPause();
    // Moves the clock; at the end a looping clip starts over, any other stops there.
    void Advance(float dt);

    int GetState() const { return mState; }
    bool IsStopped() const { return mState == VIDEO_STOP; }
    bool IsLooping() const { return mLoop; }
    // Seconds into the clip of the picture on screen.
    float GetTimeToDisplay() const { return static_cast<float>(mTime); }
    double GetLength() const { return mClip ? mClip->GetInfo().length : 0.0; }
    int GetLoopCount() const { return mLoops; }
    const SVideoInfo* GetInfo() const { return mClip ? &mClip->GetInfo() : nullptr; }
    const std::wstring& GetName() const { return mName; }
    // The picture for the current time; false when none is available.
    bool GetFrame(std::vector<uint8_t>& rgba);
    void SetVolume(float volume);
    int GetVolumeGroup() const { return mVolumeGroup; }
    void SetVolumeGroup(int group) { mVolumeGroup = group; }

private:
    friend class CVideoPlayer;
    CVideoPlayer* mPlayer = nullptr;
    std::unique_ptr<IVideoClip> mClip;
    std::wstring mName;
    int mState = VIDEO_STOP;
    bool mLoop = false;
    double mTime = 0.0;
    int mLoops = 0;
    int mVolumeGroup = 3;
};

}  // namespace qmxvideo
